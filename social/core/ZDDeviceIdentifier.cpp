// ZDDeviceIdentifier: made once, then read from the user defaults.
#include "core/ZDDeviceIdentifier.h"

#include "ns/UUID.h"
#include "ns/UserDefaults.h"

std::string ZDDeviceIdentifier::uniqueIdentifier() {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  std::optional<std::string> kept = defaults.stringForKey(kStoredKey);
  if (kept && !kept->empty()) return *kept;
  std::string made = ns::UUID().UUIDString();
  defaults.setObject(made, kStoredKey);
  return made;
}
