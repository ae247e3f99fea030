// The facade's identity, add-on registry and foundation hooks.
#include "core/ZuraDuzav.h"

#include <vector>

#include "core/ZDSystemVersion.h"
#include "foundation/common/ZDCoreHooks.h"
#include "ns/URLConnection.h"
#include "services/ZDRequestHandlesForModule.h"
#include "ui/Screen.h"

namespace {

ZuraDuzav* gInstance = nullptr;

// The registered add-ons in registration order; created on the first registration.
std::vector<ZDAddOn*>& addOnClasses() {
  static std::vector<ZDAddOn*> sAddOnClasses;
  return sAddOnClasses;
}

class FacadeFoundationHooks final : public ZDCoreHooks {
 public:
  void setDefaultAddOnSettings(ZDSettings& settings) override {
    ZuraDuzav::setDefaultAddOnSettings(settings);
  }
  std::string sessionId() override { return ZuraDuzav::sessionId(); }
  unsigned versionNumber() override { return ZuraDuzav::versionNumber(); }
  // Without a presence service's shared instance the pipe is never enabled, so signed requests go
  // out directly and wrapUrlConnection is not asked; should it be, the connection simply starts.
  bool isHttpPipeEnabled() override { return false; }
  void wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest&, ns::Object&,
                         ns::URLConnectionDelegate&) override {
    connection.start();
  }
  void completeRequest(const ns::Object& request) override {
    ZDRequestHandlesForModule::completeRequest(request);
  }
};

}  // namespace

ZuraDuzav* ZuraDuzav::sharedInstance() { return gInstance; }

std::string ZuraDuzav::sessionId() { return gInstance != nullptr ? gInstance->mSessionId : "0"; }

void ZuraDuzav::registerAddOn(ZDAddOn& addOn) {
  std::vector<ZDAddOn*>& addOns = addOnClasses();
  if (addOns.capacity() == 0) addOns.reserve(1);
  addOns.push_back(&addOn);
}

void ZuraDuzav::setDefaultAddOnSettings(ZDSettings& settings) {
  for (ZDAddOn* addOn : addOnClasses()) addOn->defaultSettings(settings);
}

void ZuraDuzav::registerFoundationHooks() {
  static FacadeFoundationHooks hooks;
  ZDCoreHooks::install(&hooks);
}

bool ZuraDuzav::isTargetAndSystemVersionThreeOh() { return is3PointOhSystemVersion(); }

bool ZuraDuzav::isLargeScreen() {
  ui::Rect bounds = ui::Screen::mainScreen().bounds();
  return bounds.origin.x + bounds.size.width >= 768.0;
}
