// Ranks from multiplayer points, and their achievements.
#include "game/frontend/multiplayer/MultiplayerRankUtility.h"

#include "game/bridge/VyrZuraDuzav.h"

namespace MultiplayerRankUtility {

namespace {

// Turns points into a rank from 1 to kRankCount by climbing the thresholds, and awards the
// achievement of the rank reached.
const char* const RANK_ACHIEVEMENT_IDS[kRankCount] = {"835382", "835392", "835402", "835412",
                                                      "835422", "835432", "835442", "835452",
                                                      "835462", "835472", "835482", "835492"};

}  // namespace

// One of the two factors is even, so the division is exact: rank 2 needs 1 * 20 / 2 = 10 points,
// rank 3 needs 21.
int GetMinimumThreshhold(int rank) { return (rank - 1) * (rank + 18) / 2; }

int GetRank(int points) {
  // Points below 10, negative ones included, stay at rank 1; 20 points give rank 2.
  int rank = 1;
  while (rank < kRankCount && points >= GetMinimumThreshhold(rank + 1)) ++rank;
  return rank;
}

VyrString GetRankName(int rank) { return VyrString(0, "[ID_MULTIPLAYER_RANK_%02d]", rank); }

VyrString GetRankAchievementId(int rank) {
  // Ranks count from 1 and the table from 0; a rank outside the table gives an empty id.
  return rank >= 1 && rank <= kRankCount ? VyrString(RANK_ACHIEVEMENT_IDS[rank - 1]) : VyrString();
}

void CheckRankAchievements(int points) {
  VyrZuraDuzav::EnableAchievements(true);
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::AwardAchievement(GetRankAchievementId(GetRank(points)));
  VyrZuraDuzav::EnableAchievements(false);
  VyrZuraDuzav::EnableAchievementsQueue(false);
}

}  // namespace MultiplayerRankUtility
