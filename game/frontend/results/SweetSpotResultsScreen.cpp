// SweetSpotResultsScreen: the sweet-spot line.
#include "game/frontend/results/SweetSpotResultsScreen.h"

namespace {
// Puts one more line into the gap the scoring page leaves at its centre height: with 251, the
// inherited lines sit at 203, 275 and 299.
constexpr float kLineY = 251.0f;
}

SweetSpotResultsScreen::SweetSpotResultsScreen() : GameResultsScreen(kLineY) {
  sweet_spots_ = InitResultLine("[ID_RESULTS_NUM_SWEET_SPOTS]", "zubnfo", "zubresnum", kLineY);
  // Repeated because this line was added after the base constructor had deactivated the page.
  DeactivatePage();
}

void SweetSpotResultsScreen::SlideOn(int kicks, int goals, int score, float time_played, int sweet_spots,
                                     RestartableGame* mode) {
  GameResultsScreen::SlideOn(kicks, goals, score, time_played, mode);
  SetLabelText(sweet_spots_, VyrString(0, "%d", sweet_spots));
}
