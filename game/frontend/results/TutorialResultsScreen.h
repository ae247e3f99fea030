// TutorialResultsScreen: the page at the end of the tutorial: a "tutorial over" text and a next
// button that leaves for the main menu; no banner and no play again.
//
// Threads: main thread only.
#pragma once

#include "game/frontend/results/BaseResultsScreen.h"

class TutorialResultsScreen : public BaseResultsScreen {
 public:
  static constexpr float kSlideDelay = 0.2f;

  TutorialResultsScreen();

  // The page slides in after 0.2 s; the banner stays hidden.
  void SlideOn(RestartableGame* mode) override;
};
