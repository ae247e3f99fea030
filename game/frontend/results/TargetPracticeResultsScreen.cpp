// TargetPracticeResultsScreen: target practice's figures.
#include "game/frontend/results/TargetPracticeResultsScreen.h"

// Lays six figures on the shared page and fills them in at slide-on, working out the accuracy from
// kicks and hits. The score stands apart at 168, and the other lines follow 24 units apart from
// 216 to 312.
TargetPracticeResultsScreen::TargetPracticeResultsScreen() {
  InitCommonElements("rm_heading", "pm_exit", true);
  InitQuoteScreen();
  final_score_ = InitResultLine("[ID_RESULTS_FINAL_SCORE]", "zubfs", "zubresnuml", 168.0f);
  time_played_ = InitResultLine("[ID_RESULTS_TIME_PLAYED]", "zubnfo", "zubresnum", 216.0f);
  target_accuracy_ = InitResultLine("[ID_RESULTS_TARGET_ACCURACY]", "zubnfo", "zubresnum", 240.0f);
  kicks_made_ = InitResultLine("[ID_RESULTS_KICKS_MADE]", "zubnfo", "zubresnum", 264.0f);
  bullseyes_ = InitResultLine("[ID_RESULTS_NUM_BULLSEYES]", "zubnfo", "zubresnum", 288.0f);
  targets_ = InitResultLine("[ID_RESULTS_NUM_TARGETS]", "zubnfo", "zubresnum", 312.0f);
  DeactivatePage();
}

void TargetPracticeResultsScreen::SlideOn(int kicks, int targets_hit, int bullseyes, int score,
                                          float time_played, RestartableGame* mode) {
  BaseResultsScreen::SlideOn(mode);
  SetLabelText(kicks_made_, VyrString(0, "%d", kicks));
  SetLabelText(time_played_, FormatTimePlayed(time_played));
  SetLabelText(final_score_, VyrString(0, "%d", score));
  SetLabelText(targets_, VyrString(0, "%d", targets_hit));
  SetLabelText(bullseyes_, VyrString(0, "%d", bullseyes));
  // The test for kicks avoids a division by zero. Five hits in seven kicks give 500 / 7 =
  // 71.428..., shown as 71.43%; more hits than kicks would show over 100%, as nothing caps the
  // value.
  const float accuracy =
      kicks > 0 ? static_cast<float>(targets_hit) * 100.0f / static_cast<float>(kicks) : 0.0f;
  SetLabelText(target_accuracy_, VyrString(0, "%.2f%%", static_cast<double>(accuracy)));
}
