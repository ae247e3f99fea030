// Fuzz target: any text the store accepts, stored as a user's achievements queue with a valid check string,
// then loaded and processed by the bridge at login over the production client, started afresh for each
// input as a new run of the game would. The player has not signed in: the client keeps an unlock in its
// offline table for the player it has (an id it cannot keep stays out), and what it did not keep waits.
// Afterwards the queue must hold, in order, the text's non-empty lines whose unlock the table lacks,
// and the stored queue exactly them, signed (or nothing, with no check string, when there are none).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "fuzz/FuzzDocuments.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "game/frontend/common/StoredValues.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/achievements/ZDAchievementService.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// The pieces of the text between its newlines that are not empty and whose unlock the user's
// offline table does not hold.
std::vector<VyrString> WaitingLines(const VyrString& text, const std::string& user) {
  std::vector<VyrString> lines;
  std::istringstream in{std::string(text.data(), text.size())};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && ZDAchievementService::getPercentComplete(line, user) < 100.0)
      lines.emplace_back(line.c_str(), line.size());
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDocumentsDirectory();
  // Each input is a whole run: the bridge's client goes first, then the client itself, so that
  // nothing of the run is left to the process's exit (its statics go in no useful order).
  struct RunEnd {
    ~RunEnd() {
      VyrZuraDuzav::InstallClient(nullptr);
      ZuraDuzav::shutdown();
    }
  } run_end;
  VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
  VyrZuraDuzav::Initialise("Short", "Display", "key", "secret", VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT,
                           false, VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
  // The production client's user before any login: the invalid user its start-up stores.
  const VyrString key = VyrString(ZuraDuzav::lastLoggedInUserId()) + "_aqueue";
  const VyrString text(reinterpret_cast<const char*>(data), size);
  IPhoneApplication::RemoveStoredValueForKey(key);
  IPhoneApplication::SetStoredStringForKey(key, text);
  // The store holds UTF-8 text only; other bytes never reach it as a queue. What it gives back (a
  // text may come back shorter) is the queue.
  if (!StoredValues::HasStoredValueForKey(key)) return 0;
  const VyrString held = IPhoneApplication::GetStoredStringForKey(key);
  VyrZuraDuzav::SetSecuredValue(key, held);
  VyrZuraDuzav::LoadAchievementsQueue();

  const std::vector<VyrString> lines = WaitingLines(held, ZuraDuzav::lastLoggedInUserId());
  const auto& queue = VyrZuraDuzav::GetAchievementsQueue();
  Check(queue.size() == lines.size());
  VyrString stored;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(queue[i].achievement_id == lines[i] && queue[i].sending == 0);
    stored += lines[i] + "\n";
  }
  if (lines.empty()) {
    Check(!StoredValues::HasStoredValueForKey(key) && !StoredValues::HasStoredValueForKey(key + "_key"));
  } else {
    Check(IPhoneApplication::GetStoredStringForKey(key) == stored);
    Check(VyrZuraDuzav::ValidateSecuredValue(key, stored) == VyrZuraDuzav::kSecuredMatch);
  }
  return 0;
}
