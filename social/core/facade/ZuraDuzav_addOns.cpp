// The facade's add-on registry and the fan-out of its events to the add-ons.
#include <vector>

#include "social/core/facade/ZuraDuzav.h"

namespace {

// The registered add-ons in registration order; created on the first registration.
std::vector<ZDAddOn*>& addOnClasses() {
  // A function-local static exists from the first call on, so registering does not depend on the
  // order in which source files are initialised.
  static std::vector<ZDAddOn*> sAddOnClasses;
  return sAddOnClasses;
}

}  // namespace

void ZuraDuzav::registerAddOn(ZDAddOn& addOn) {
  std::vector<ZDAddOn*>& addOns = addOnClasses();
  if (addOns.capacity() == 0) addOns.reserve(1);
  // Only the address is kept, so an add-on must stay alive until it is unregistered. Registering
  // one twice makes it hear each event twice.
  addOns.push_back(&addOn);
}

void ZuraDuzav::unregisterAddOn(ZDAddOn& addOn) {
  std::vector<ZDAddOn*>& addOns = addOnClasses();
  // Removes every entry for the add-on, so one call undoes repeated registrations.
  std::erase(addOns, &addOn);
}

void ZuraDuzav::setDefaultAddOnSettings(ZDSettings& settings) {
  // An add-on must not register or unregister from inside this or the other fan-out calls:
  // changing the vector invalidates the running loop.
  for (ZDAddOn* addOn : addOnClasses()) addOn->defaultSettings(settings);
}

void ZuraDuzav::initializeAddOns(const ns::Dictionary& settings) {
  for (ZDAddOn* addOn : addOnClasses()) addOn->initializeAddOn(settings);
}

void ZuraDuzav::shutdownAddOns() {
  for (ZDAddOn* addOn : addOnClasses()) addOn->shutdownAddOn();
}

void ZuraDuzav::notifyAddOnsUserLoggedIn() {
  for (ZDAddOn* addOn : addOnClasses()) addOn->userLoggedIn();
}

void ZuraDuzav::notifyAddOnsUserLoggedOut() {
  for (ZDAddOn* addOn : addOnClasses()) addOn->userLoggedOut();
}

void ZuraDuzav::loadAddOnSettings(ZDSettings& settings, const ns::Dictionary& reader) {
  for (ZDAddOn* addOn : addOnClasses()) addOn->loadSettings(settings, reader);
}

bool ZuraDuzav::allowAddOnsToRespondToPushNotification(const ns::Dictionary& notification,
                                                       bool duringApplicationLaunch) {
  for (ZDAddOn* addOn : addOnClasses()) {
    // Registration order is priority: if the second of three add-ons answers true, the third is
    // not asked.
    if (addOn->respondToPushNotification(notification, duringApplicationLaunch)) return true;
  }
  return false;
}
