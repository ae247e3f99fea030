// Fuzz target: any text the store accepts, stored as a user's achievements queue with a valid check string,
// then loaded and processed by the bridge at login over the production client. Afterwards both stored entries
// must be gone, and nothing may stay queued for the user.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzDocuments.h"
#include "IPhoneApp/IPhoneApplication.h"
#include "bridge/VyrZuraDuzav.h"
#include "bridge/zdclient/ZuraDuzavSocialClient.h"
#include "core/ZuraDuzav.h"
#include "frontend/StoredValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    FuzzDocumentsDirectory();
    VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
    VyrZuraDuzav::Initialise("Short", "Display", "key", "secret", VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT,
                             false, VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
    return true;
  }();
  (void)initialised;
  // The production client's user before any login: the invalid user its start-up stores.
  static const VyrString key = VyrString(ZuraDuzav::lastLoggedInUserId()) + "_aqueue";
  const VyrString text(reinterpret_cast<const char*>(data), size);
  IPhoneApplication::SetStoredStringForKey(key, text);
  // The store holds UTF-8 text only; other bytes never reach it as a queue.
  if (!StoredValues::HasStoredValueForKey(key)) return 0;
  VyrZuraDuzav::SetSecuredValue(key, text);
  VyrZuraDuzav::LoadAchievementsQueue();
  if (StoredValues::HasStoredValueForKey(key) || StoredValues::HasStoredValueForKey(key + "_key")) abort();
  if (!VyrZuraDuzav::GetAchievementsQueue().empty()) abort();
  return 0;
}
