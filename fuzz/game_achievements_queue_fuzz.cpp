// Fuzz target: any text the store accepts, stored as the signed-out player's achievements queue with
// a valid check string, as a run that ended before sending it leaves it, then loaded and processed by
// the bridge as the production client starts in the next run. The player has not signed in: the
// client keeps an unlock in its offline table for the player it has (an id it cannot keep stays out),
// and what it did not keep waits.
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

// Starts the bridge over a production client, as a run of the game does.
void StartClient() {
  VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
  VyrZuraDuzav::Initialise("Short", "Display", "key", "secret", VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT,
                           false, VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
}

// Ends the run: the bridge's client goes first, then the client itself, so that nothing of the run
// is left to the process's exit (its statics go in no useful order).
void StopClient() {
  VyrZuraDuzav::InstallClient(nullptr);
  ZuraDuzav::shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDocumentsDirectory();
  struct RunEnd {
    ~RunEnd() { StopClient(); }
  } run_end;
  // A first run learns the signed-out player's key (the invalid user the client's start-up stores)
  // and leaves the text queued under it, with its check string, as a run that ends with the queue
  // unsent does.
  StartClient();
  const VyrString key = VyrString(ZuraDuzav::lastLoggedInUserId()) + "_aqueue";
  const VyrString text(reinterpret_cast<const char*>(data), size);
  IPhoneApplication::RemoveStoredValueForKey(key);
  IPhoneApplication::SetStoredStringForKey(key, text);
  // The store holds UTF-8 text only; other bytes never reach it as a queue. What it gives back (a
  // text may come back shorter) is the queue.
  if (!StoredValues::HasStoredValueForKey(key)) return 0;
  const VyrString held = IPhoneApplication::GetStoredStringForKey(key);
  VyrZuraDuzav::SetSecuredValue(key, held);
  StoredValues::SynchronizeStoredValues();
  // The next run's start hands the signed-out player's queue to the client.
  StopClient();
  StartClient();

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
