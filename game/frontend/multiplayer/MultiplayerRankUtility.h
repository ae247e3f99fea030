// MultiplayerRankUtility: turns a player's multiplayer points into one of 12 ranks, the rank's name
// (a string-table id) and the rank's achievement, awarded through the bridge's achievements queue.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

namespace MultiplayerRankUtility {

constexpr int kRankCount = 12;

// Points needed for a rank: (rank - 1) x (rank + 18) / 2, so 0, 10, 21, ... 165 for ranks 1 to 12.
int GetMinimumThreshhold(int rank);
// The highest rank from 1 to 12 whose threshold the points reach; 1 for negative points.
int GetRank(int points);
// "[ID_MULTIPLAYER_RANK_%02d]" of the rank.
VyrString GetRankName(int rank);
// The social service's achievement id of a rank from 1 to 12; empty otherwise.
VyrString GetRankAchievementId(int rank);
// Queues the achievement of the points' rank: achievements and their queue are switched on for the
// award and off again afterwards.
void CheckRankAchievements(int points);

}  // namespace MultiplayerRankUtility
