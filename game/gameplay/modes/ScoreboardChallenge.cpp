// ScoreboardChallenge: flames on goal streaks, restart and game over of the scoring modes.
#include "game/gameplay/modes/ScoreboardChallenge.h"

#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/world/GameWorld.h"

// Adds flames and immediate help to the base mode: GoalConverted lights the flames from the
// tracker's streak, and EndStreak, which GameOver also calls, puts them out.
ScoreboardChallenge::ScoreboardChallenge(int quote_id, const VyrString& score_key,
                                         const VyrString& leaderboard_id)
    : GameModeBase(nullptr, 1, quote_id, score_key, leaderboard_id) {}

ScoreboardChallenge::~ScoreboardChallenge() { GameModeBase::DisableFlames(); }

void ScoreboardChallenge::RestartGame() {
  GameModeBase::RestartGame();
  ShowInGameHelp();
  Tick(0.0f);
}

void ScoreboardChallenge::GoalConverted(const KickInfo& kick) {
  GameModeBase::GoalConverted(kick);
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(GetCurrentPlayer());
  const int in_a_row = record != nullptr ? record->goal_streak : 0;
  // Streaks of 3 and 6 light the flames, 4 and 5 do not. A missing record counts as 0, which the
  // first test keeps from passing as a multiple.
  if (in_a_row > 0 && in_a_row % kFlameStreak == 0 && !GetWorld().AreFlamesEnabled()) EnableFlames();
}

void ScoreboardChallenge::EndStreak() {
  DisableFlames();
  GameModeBase::EndStreak();
}

void ScoreboardChallenge::GameOver() {
  GameModeBase::GameOver();
  EndStreak();
}
