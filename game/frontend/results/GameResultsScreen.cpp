// GameResultsScreen: the scoring modes' figures.
#include "game/frontend/results/GameResultsScreen.h"

// Adds score, time and kick lines to the shared page and fills them in when the page slides on. No
// line is placed at line_y itself, which leaves a gap that a subclass can use.
GameResultsScreen::GameResultsScreen(float line_y) {
  InitCommonElements("rm_heading", "pm_exit", true);
  InitQuoteScreen();
  final_score_ = InitResultLine("[ID_RESULTS_FINAL_SCORE]", "zubfs", "zubresnuml", line_y - 48.0f);
  time_played_ = InitResultLine("[ID_RESULTS_TIME_PLAYED]", "zubnfo", "zubresnum", line_y + 24.0f);
  kicks_made_ = InitResultLine("[ID_RESULTS_KICKS_MADE]", "zubnfo", "zubresnum", line_y + 48.0f);
  DeactivatePage();
}

// The base call comes first, but the banner's 2.2 s delay means the labels are set before the page
// moves.
void GameResultsScreen::SlideOn(int kicks, int goals, int score, float time_played, RestartableGame* mode) {
  BaseResultsScreen::SlideOn(mode);
  SetLabelText(kicks_made_, VyrString(0, "%d/%d", goals, kicks));
  SetLabelText(time_played_, FormatTimePlayed(time_played));
  SetLabelText(final_score_, VyrString(0, "%d", score));
}
