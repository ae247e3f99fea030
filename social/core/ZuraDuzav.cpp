// The facade's identity, add-on registry and foundation hooks.
#include "core/ZuraDuzav.h"

#include <vector>

#include "foundation/common/ZDCoreHooks.h"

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
