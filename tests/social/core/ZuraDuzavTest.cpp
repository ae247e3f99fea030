// The facade's identity, its add-on registry and its answers to the foundation's upward calls.
#include <gtest/gtest.h>

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"

namespace {

// An add-on that moves the service to another address while a test switches it on. The registry
// only grows, so the add-on stays registered and inert for the other tests.
class RelocatingAddOn final : public ZDAddOn {
 public:
  void defaultSettings(ZDSettings& settings) override {
    ++calls;
    if (active) settings.setSetting("https://staging.example/", "server-url");
  }
  bool active = false;
  int calls = 0;
};

RelocatingAddOn& relocatingAddOn() {
  static RelocatingAddOn addOn;
  static bool registered = (ZuraDuzav::registerAddOn(addOn), true);
  (void)registered;
  return addOn;
}

TEST(ZuraDuzav, VersionAndSessionBeforeStartUp) {
  EXPECT_EQ(ZuraDuzav::versionNumber(), 11022010u);
  EXPECT_EQ(ZuraDuzav::sharedInstance(), nullptr);
  EXPECT_EQ(ZuraDuzav::sessionId(), "0");
}

TEST(ZuraDuzav, WithNoAddOnsSettingsKeepTheirDefaults) {
  ZuraDuzav::registerFoundationHooks();
  ZDSettings::Initialize();
  std::string builtIn = ZDSettings::Instance()->getSetting("server-url").stringValue();
  ZDSettings::Shutdown();
  ZDCoreHooks::install(nullptr);
  ZDSettings::Initialize();
  EXPECT_EQ(ZDSettings::Instance()->getSetting("server-url").stringValue(), builtIn);
  ZDSettings::Shutdown();
}

TEST(ZuraDuzav, AnAddOnsDefaultServerUrlReachesTheSettings) {
  RelocatingAddOn& addOn = relocatingAddOn();
  ZuraDuzav::registerFoundationHooks();
  addOn.active = true;
  int callsBefore = addOn.calls;
  ZDSettings::Initialize();
  addOn.active = false;
  EXPECT_EQ(addOn.calls, callsBefore + 1);
  EXPECT_EQ(ZDSettings::Instance()->getSetting("server-url"), ns::Value("https://staging.example/"));
  ZDSettings::Shutdown();
  ZDCoreHooks::install(nullptr);
}

TEST(ZuraDuzav, AddOnsAreAskedInRegistrationOrder) {
  std::vector<int> order;
  class OrderedAddOn final : public ZDAddOn {
   public:
    OrderedAddOn(std::vector<int>* order, int number) : order_(order), number_(number) {}
    void defaultSettings(ZDSettings&) override {
      if (order_ != nullptr) order_->push_back(number_);
    }
    std::vector<int>* order_;
    int number_;
  };
  static OrderedAddOn first(nullptr, 1), second(nullptr, 2);
  ZuraDuzav::registerAddOn(first);
  ZuraDuzav::registerAddOn(second);
  first.order_ = second.order_ = &order;
  ZuraDuzav::registerFoundationHooks();
  ZDSettings::Initialize();
  first.order_ = second.order_ = nullptr;
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ZDSettings::Shutdown();
  ZDCoreHooks::install(nullptr);
}

TEST(ZuraDuzav, FoundationHooksAnswerForTheFacadeAndTheRequestHandles) {
  ZuraDuzav::registerFoundationHooks();
  ZDCoreHooks* hooks = ZDCoreHooks::installed();
  ASSERT_NE(hooks, nullptr);
  EXPECT_EQ(hooks->sessionId(), "0");
  EXPECT_EQ(hooks->versionNumber(), 11022010u);
  EXPECT_FALSE(hooks->isHttpPipeEnabled());

  class Thing final : public ns::Object {};
  auto module = ns::make<Thing>();
  auto request = ns::make<Thing>();
  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(request.get()), module);
  hooks->completeRequest(*request);
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(*module).empty());
  ZDCoreHooks::install(nullptr);
}

}  // namespace
