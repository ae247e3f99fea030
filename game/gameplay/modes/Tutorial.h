// Tutorial: the walk through the six levels of the "tutorial" set (screen 5), one stage per level,
// each opened by its help message and a demonstration gesture. A stage is repeated until its goal
// is scored as it requires: stage 2 takes only a sweet goal, stage 3 only a goal that struck a
// blocker (its flames lit); the others take any goal. After stage 5 the next set-up ends the
// tutorial, awards its achievement and slides the results screen on. Achievements are held back
// from construction until then.
//
// Threads: main thread only, with the GL context current.
#pragma once

#include "game/frontend/results/TutorialResultsScreen.h"
#include "game/gameplay/modes/GameModeBase.h"

class Tutorial : public GameModeBase {
 public:
  static constexpr int kStageCount = 6;
  static constexpr int kSweetGoalStage = 2;
  static constexpr int kBlockerStage = 3;
  static constexpr int kBlockerTeam = 1;
  static constexpr POPUP_MESSAGE_INDEX kMissedPopup = 9;
  static constexpr POPUP_MESSAGE_INDEX kOtherMissedPopup = 10;
  static constexpr const char* kAchievement = "357924";

  explicit Tutorial(int quote_id);

  void Draw(float width, float height) override;
  int InternalTick(UpdateTime& time) override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  void RestartGame() override;
  // Nothing while a rejected goal's miss message stands.
  void SetFeedbackMessage(const GoalTrackerInfo& info) override;
  void GoalMissed(const KickInfo& kick) override;
  void GoalConverted(const KickInfo& kick) override;
  void GameOver() override;

  // The stage's indicators and flames.
  void LevelSpecificSetupNewKick(int stage);
  // Whether the goal meets the stage's requirement; a rejected goal counts as a miss.
  bool LevelSpecificGoalConverted(const KickInfo& kick, int stage);
  static POPUP_MESSAGE_INDEX GetMissedMessage(int stage);

  int GetStage() const { return stage_; }
  bool IsStageRejected() const { return stage_rejected_; }
  TutorialResultsScreen& GetResultsScreen() { return results_; }

 private:
  int stage_ = 0;
  bool stage_rejected_ = false;
  TutorialResultsScreen results_;
};
