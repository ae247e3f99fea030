// ScoreTracker: each player's score in a game, the best score and whether the last addition passed
// it. Score additions arrive through the score-increase event; the mode reads the entries for the
// HUD and results.
//
// Subscriptions: the constructor subscribes four handlers on the lists it is given (kept as a
// copy); the destructor removes exactly those, so the lists must outlive the tracker. Main thread.
#pragma once

#include <vector>

#include "game/gameplay/events/GameEvents.h"
#include "game/gameplay/events/ScoreInfo.h"

class ScoreTracker {
 public:
  ScoreTracker(int playerCount, const GameEvents& events);
  ~ScoreTracker();
  ScoreTracker(const ScoreTracker&) = delete;
  ScoreTracker& operator=(const ScoreTracker&) = delete;

  // score += points × multiplier; the passed flags tell whether this addition crossed the bests.
  void IncreaseScore(const ScoreAdditionInfo& info);
  // The best stored for the mode: starting best and best both take it.
  void SetHighScore(int player, int best);
  // A best stored at the end of a game: the games that follow compare against it (the best is raised
  // to it when lower; the flags stay).
  void StoredBestRaised(int player, int best);
  void NewKick(const KickInfo& kick);
  void GoalMissed(const KickInfo& kick);
  // Scores and flags to zero; the bests stay.
  void Reset();

  int GetPlayerCount() const { return static_cast<int>(entries.size()); }
  // Null for a player number outside the game.
  const ScoreInfo* GetEntry(int player) const;

 private:
  ScoreInfo* Entry(int player);

  std::vector<ScoreInfo> entries;
  GameEvents events;
};
