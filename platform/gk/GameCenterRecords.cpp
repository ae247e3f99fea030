// The store behind the Game Center records.
#include "platform/gk/GameCenterRecords.h"

#include <algorithm>

#include "platform/gk/LocalPlayer.h"
#include "platform/gk/StoredRecords.h"

namespace gk {

// Holds one process-wide set of scores, achievements, scripted lists, aliases and errors. Reports
// always change memory, and are also passed to StoredRecords once keepInStoredValues() has been
// called. That call merges earlier records into what memory already holds.
GameCenterRecords& GameCenterRecords::shared() {
  static GameCenterRecords records;
  return records;
}

void GameCenterRecords::keepInStoredValues() {
  // A second merge would append the kept scores again as duplicates.
  if (keptInStoredValues_) return;
  keptInStoredValues_ = true;
  const std::string& player = LocalPlayer::localPlayer().playerID();
  for (const Score& score : StoredRecords::bestScores(player)) reportedScores_.push_back(score);
  for (const auto& [identifier, percent] : StoredRecords::achievements(player)) {
    // A missing identifier starts at 0, so the kept percentage wins unless this run already
    // reached a higher one.
    double& known = achievements_[identifier];
    known = std::max(known, percent);
  }
}

void GameCenterRecords::recordReportedScore(const Score& score) {
  reportedScores_.push_back(score);
  if (keptInStoredValues_) StoredRecords::keepScore(score);
}

void GameCenterRecords::recordAchievement(const std::string& identifier, double percentComplete) {
  double& stored = achievements_[identifier];
  stored = std::max(stored, percentComplete);
  // Writes the merged value, not the reported one: with 80 stored, a report of 50 keeps 80 in both
  // places.
  if (keptInStoredValues_) StoredRecords::keepAchievement(LocalPlayer::localPlayer().playerID(), identifier, stored);
}

void GameCenterRecords::setScores(const std::string& category, int timeScope, std::vector<Score> scores) {
  scoreLists_[{category, timeScope}] = std::move(scores);
}

std::vector<Score> GameCenterRecords::scoresFor(const std::string& category, int timeScope) const {
  const auto found = scoreLists_.find({category, timeScope});
  return found != scoreLists_.end() ? found->second : std::vector<Score>();
}

std::optional<std::string> GameCenterRecords::aliasOf(const std::string& playerID) const {
  const LocalPlayer& local = LocalPlayer::localPlayer();
  // Checked first, so an alias set for the local player's identifier never replaces its own.
  if (playerID == local.playerID()) return local.alias();
  const auto found = aliases_.find(playerID);
  if (found == aliases_.end()) return std::nullopt;
  return found->second;
}

// Also clears keptInStoredValues_, so later reports stay in memory until keepInStoredValues() is
// called again.
void GameCenterRecords::reset() { *this = GameCenterRecords(); }

}  // namespace gk
