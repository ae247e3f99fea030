// GoalTrackerInfo: one player's running record of a game (goals, misses, streaks, sweet-spot goals,
// target hits), owned by the goal tracker and passed with the tracker-info and kick-finished events.
// Every field starts at zero.
#pragma once

#include <cstdint>

struct GoalTrackerInfo {
  bool converted = false;
  bool sweet = false;
  bool bullseye = false;
  int32_t goal_streak = 0;
  int32_t miss_streak = 0;
  int32_t kicks = 0;
  int32_t goals = 0;
  int32_t sweet_goals = 0;
  int32_t sweet_streak = 0;
  int32_t long_sweet_goals = 0;  // sweet goals kicked from 20 m or more
  int32_t bullseye_streak = 0;
  int32_t target_streak = 0;
  int32_t moving_bullseye_streak = 0;
  int32_t targets_hit = 0;
  int32_t bullseyes = 0;
};
