// SweetSpotResultsScreen: the scoring modes' results page with a line of sweet-spot goals.
//
// Threads: main thread only.
#pragma once

#include "game/frontend/results/GameResultsScreen.h"

class SweetSpotResultsScreen : public GameResultsScreen {
 public:
  SweetSpotResultsScreen();

  using GameResultsScreen::SlideOn;
  // The game screen's slide-on, then the sweet spots.
  virtual void SlideOn(int kicks, int goals, int score, float time_played, int sweet_spots,
                       RestartableGame* mode);

  JovLabel* GetSweetSpots() const { return sweet_spots_; }

 private:
  JovLabel* sweet_spots_;
};
