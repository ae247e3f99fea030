// TargetPracticeResultsScreen: target practice's results page: score, time played, target
// accuracy, kicks, bullseyes and targets.
//
// Threads: main thread only.
#pragma once

#include "game/frontend/results/BaseResultsScreen.h"

class TargetPracticeResultsScreen : public BaseResultsScreen {
 public:
  TargetPracticeResultsScreen();

  using BaseResultsScreen::SlideOn;
  // The base slide-on and the figures; the accuracy is targets hit per kick in percent, 0 with no
  // kicks.
  virtual void SlideOn(int kicks, int targets_hit, int bullseyes, int score, float time_played,
                       RestartableGame* mode);

  JovLabel* GetFinalScore() const { return final_score_; }
  JovLabel* GetTimePlayed() const { return time_played_; }
  JovLabel* GetTargetAccuracy() const { return target_accuracy_; }
  JovLabel* GetKicksMade() const { return kicks_made_; }
  JovLabel* GetBullseyes() const { return bullseyes_; }
  JovLabel* GetTargets() const { return targets_; }

 private:
  JovLabel* final_score_;
  JovLabel* time_played_;
  JovLabel* target_accuracy_;
  JovLabel* kicks_made_;
  JovLabel* bullseyes_;
  JovLabel* targets_;
};
