// ZDDeviceIdentifier: made once, then read from the user defaults.
#include "social/core/device/ZDDeviceIdentifier.h"

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/objects/UUID.h"

// Returns the identifier in the user defaults if it is not empty; otherwise makes a UUID, stores
// it under the same key and returns it.
std::string ZDDeviceIdentifier::uniqueIdentifier() {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  std::optional<std::string> kept = defaults.stringForKey(kStoredKey);
  if (kept && !kept->empty()) return *kept;
  std::string made = ns::UUID().UUIDString();
  defaults.setObject(made, kStoredKey);
  return made;
}
