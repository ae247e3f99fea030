// GameResultsScreen: the results page of the scoring modes: final score, time played and kicks
// made, with play again and exit.
//
// Threads: main thread only.
#pragma once

#include "game/frontend/results/BaseResultsScreen.h"

class GameResultsScreen : public BaseResultsScreen {
 public:
  // The result lines around `line_y`: final score at y - 48, time played at y + 24, kicks at y + 48.
  explicit GameResultsScreen(float line_y);

  using BaseResultsScreen::SlideOn;
  // The base slide-on, then kicks as "goals/kicks", the time played and the score.
  virtual void SlideOn(int kicks, int goals, int score, float time_played, RestartableGame* mode);

  JovLabel* GetFinalScore() const { return final_score_; }
  JovLabel* GetTimePlayed() const { return time_played_; }
  JovLabel* GetKicksMade() const { return kicks_made_; }

 private:
  JovLabel* final_score_;
  JovLabel* time_played_;
  JovLabel* kicks_made_;
};
