// HorseResultsScreen: the head-to-head results page: both players' names and goals, the round,
// and the winner's ball and banner (red for result 0, blue for 1, the draw ones otherwise), with
// play again and exit.
//
// Threads: main thread only.
#pragma once

#include <array>

#include "game/frontend/results/BaseResultsScreen.h"

class HorseResultsScreen : public BaseResultsScreen {
 public:
  enum Result : int { kRedWins = 0, kBlueWins = 1 };

  HorseResultsScreen();

  using BaseResultsScreen::SlideOn;
  // The base slide-on, then "<name> Goals" and the goals of each player, the round, and the images
  // of `result` (any value but 0 and 1 is a draw).
  virtual void SlideOn(int result, int round, const VyrString& first_name, int first_goals,
                       const VyrString& second_name, int second_goals, RestartableGame* mode);

  JovLabel* GetFirstName() const { return first_name_; }
  JovLabel* GetFirstGoals() const { return first_goals_; }
  JovLabel* GetSecondName() const { return second_name_; }
  JovLabel* GetSecondGoals() const { return second_goals_; }
  JovLabel* GetRound() const { return round_; }
  // Red, blue and draw, in that order.
  JovObject* GetBall(int index) const { return balls_[static_cast<std::size_t>(index)]; }
  JovObject* GetWinnerBanner(int index) const { return winner_banners_[static_cast<std::size_t>(index)]; }

 private:
  JovLabel* AddRotatedLabel(const VyrString& text, const VyrVector3& alignment, const VyrVector3& position);

  JovLabel* first_name_;
  JovLabel* first_goals_;
  JovLabel* second_name_;
  JovLabel* second_goals_;
  JovLabel* round_;
  std::array<JovObject*, 3> balls_{};
  std::array<JovObject*, 3> winner_banners_{};
};
