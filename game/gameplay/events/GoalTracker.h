// GoalTracker: each player's running record of a game (goals, misses, streaks, sweet-spot goals,
// target hits), kept from the game events. It adds to the stored statistics and awards achievements
// through the bridge when a count reaches its threshold (on the kick that makes it equal). The mode
// owns it; the records are public so the mode can pass a player's record on after each kick.
//
// Subscriptions: SetupGameEvents subscribes ten handlers and keeps a copy of the lists; the
// destructor removes exactly those, so the lists must outlive the tracker. Main thread.
#pragma once

#include <vector>

#include "game/gameplay/events/GameEvents.h"
#include "game/gameplay/events/GoalTrackerInfo.h"

class GoalTracker {
 public:
  // playerCount records, achievements enabled, all counters zero.
  explicit GoalTracker(int playerCount);
  virtual ~GoalTracker();
  GoalTracker(const GoalTracker&) = delete;
  GoalTracker& operator=(const GoalTracker&) = delete;

  void SetupGameEvents(const GameEvents& events);

  void NewKick(const KickInfo& kick);
  // A kick counts once: a goal or miss after the result is decided changes nothing.
  void GoalConverted(const KickInfo& kick);
  void GoalMissed(const KickInfo& kick);
  void SweetGoalConverted(const KickInfo& kick);
  void SweetGoalNotConverted(const KickInfo& kick);
  void TargetHit(ScoredTarget* target);
  void BullseyeHit(ScoredTarget* target);
  void KillStreak(int player);
  void KillBullseyeStreak(int player);
  // Zeroes every counter and the sweet and bullseye flags; `converted` keeps its value.
  void Reset();

  // Gates the goal achievements only.
  void SetAchievementsEnabled(bool enabled) { achievements_enabled = enabled; }

  int GetPlayerCount() const { return static_cast<int>(records.size()); }
  // Null for a player number outside the game.
  GoalTrackerInfo* GetRecord(int player);
  // Whether the current kick has its goal or miss counted.
  bool IsResultDecided() const { return result_decided; }

  std::vector<GoalTrackerInfo> records;

 private:
  void CheckGoalAchievements(int player);
  void CheckSweetGoalAchievements(int player);
  void CheckBullseyeAchievements(int player);
  void Subscribe(bool add);

  bool result_decided = false;
  bool achievements_enabled = true;
  GameEvents events;
  bool subscribed = false;
};
