// The leaderboard screen's lines, from the local records.
#include "platform/gk/LeaderboardViewController.h"

#include <map>

#include "platform/gk/GameCenterRecords.h"
#include "platform/gk/LocalPlayer.h"

namespace gk {

// Makes one pass over the reported scores, keeping a pointer to the local player's highest in each
// category, then formats them in category order. The pointers refer into the shared records, which
// must not change meanwhile.
std::vector<std::string> LeaderboardViewController::recordLines() const {
  std::map<std::string, const Score*> highest;
  const std::string& localPlayer = LocalPlayer::localPlayer().playerID();
  for (const Score& score : GameCenterRecords::shared().reportedScores()) {
    if (score.playerID() != localPlayer) continue;
    const Score*& kept = highest[score.category()];
    // A new category starts with null; on a tie the earlier score stays.
    if (kept == nullptr || score.value() > kept->value()) kept = &score;
  }
  std::vector<std::string> lines;
  for (const auto& [category, score] : highest) lines.push_back(category + ": " + score->formattedValue());
  return lines;
}

}  // namespace gk
