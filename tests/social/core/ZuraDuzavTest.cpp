// The facade's identity, its add-on registry and its answers to the foundation's upward calls.
#include <gtest/gtest.h>

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"

namespace {

using zd_test::ScopedAddOnRegistration;

// An add-on that moves the service to another address.
class RelocatingAddOn final : public ZDAddOn {
 public:
  void defaultSettings(ZDSettings& settings) override {
    ++calls;
    settings.setSetting("https://staging.example/", "server-url");
  }
  // Shows that setting up the settings asks each add-on exactly once.
  int calls = 0;
};

TEST(ZuraDuzav, VersionAndSessionBeforeStartUp) {
  EXPECT_EQ(ZuraDuzav::versionNumber(), 11022010u);
  EXPECT_EQ(ZuraDuzav::sharedInstance(), nullptr);
  EXPECT_EQ(ZuraDuzav::sessionId(), "0");
}

TEST(ZuraDuzav, WithNoAddOnsSettingsKeepTheirDefaults) {
  ZuraDuzav::registerFoundationHooks();
  ZDSettings::Initialize();
  // Read with the hooks installed but no add-on registered; the second round reads it without
  // hooks, and both must agree.
  std::string builtIn = ZDSettings::Instance()->getSetting("server-url").stringValue();
  // The settings have to be shut down before the next Initialize(), so that the second round
  // builds them afresh.
  ZDSettings::Shutdown();
  ZDCoreHooks::install(nullptr);
  ZDSettings::Initialize();
  EXPECT_EQ(ZDSettings::Instance()->getSetting("server-url").stringValue(), builtIn);
  ZDSettings::Shutdown();
}

TEST(ZuraDuzav, AnAddOnsDefaultServerUrlReachesTheSettings) {
  RelocatingAddOn addOn;
  // Ends with the test's scope, so the local add-on does not stay registered after it is gone.
  const ScopedAddOnRegistration registration(addOn);
  ZuraDuzav::registerFoundationHooks();
  ZDSettings::Initialize();
  EXPECT_EQ(addOn.calls, 1);
  EXPECT_EQ(ZDSettings::Instance()->getSetting("server-url"), ns::Value("https://staging.example/"));
  ZDSettings::Shutdown();
  ZDCoreHooks::install(nullptr);
}

TEST(ZuraDuzav, AddOnsAreAskedInRegistrationOrder) {
  std::vector<int> order;
  class OrderedAddOn final : public ZDAddOn {
   public:
    OrderedAddOn(std::vector<int>& order, int number) : order_(order), number_(number) {}
    void defaultSettings(ZDSettings&) override { order_.push_back(number_); }
    // Refers to the vector of the test, so both add-ons write into one list and their order
    // becomes visible.
    std::vector<int>& order_;
    int number_;
  };
  OrderedAddOn first(order, 1), second(order, 2);
  // Declarators in one declaration are initialised from left to right, so "first" is registered
  // before "second".
  const ScopedAddOnRegistration firstRegistration(first), secondRegistration(second);
  ZuraDuzav::registerFoundationHooks();
  ZDSettings::Initialize();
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
  // Files a handle for the request under the module, which gives the hook something to remove.
  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(request.get()), module);
  // Completing the request through the hook must reach the handle registry and drop the module's
  // handle.
  hooks->completeRequest(*request);
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(*module).empty());
  // The hooks are process-wide, so they are taken out for the tests that follow.
  ZDCoreHooks::install(nullptr);
}

}  // namespace
