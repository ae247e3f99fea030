// Tutorial: stages, their requirements and the end of the walk-through.
#include "game/gameplay/modes/Tutorial.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/gameplay/events/BlockerTracker.h"
#include "game/gameplay/world/GameWorld.h"

// Leads the player through the stages with stage_ as the only progress counter: SetupNewKick loads
// and explains the current stage, an accepted goal advances the counter, and a miss or a rejected
// goal leaves it, so the next set-up repeats the stage. The constructor names and sizes the level
// set before anything loads from it, then starts through RestartGame. Results, once on screen,
// take the place of the demonstration gesture.
Tutorial::Tutorial(int quote_id) : GameModeBase(nullptr, 1, quote_id, VyrString(), VyrString()) {
  GetHUD().ShowTutorial(true);
  VyrZuraDuzav::EnableAchievements(false);
  level_set_.SetName(LevelInfo::kTutorial);
  level_set_.SetNumLevels(kStageCount);
  level_set_.glory_camera_allowed = false;
  level_set_.records_scores = false;
  GetWorld().PreloadLevels(level_set_);
  RestartGame();
}

void Tutorial::RestartGame() {
  stage_ = 0;
  GetWorld().LoadLevel(level_set_, 0);
  GameModeBase::RestartGame();
}

void Tutorial::SetupNewKick() {
  if (stage_ < kStageCount) {
    stage_rejected_ = false;
    GetWorld().LoadLevel(level_set_, stage_);
    // Stages count from 0 and their help messages from 1, so stages 0 to 5 show messages 1 to 6.
    GetHelp().AddPendingMessage(stage_ + 1);
    PlaceBallAtLevelSpot();
    LevelSpecificSetupNewKick(stage_);
    GetWorld().GetGestureDisplay().StartDemoGesture(stage_);
  } else {
    GameOver();
  }
  GetWorld().SetBlockerTeamColour(kBlockerTeam);
}

void Tutorial::LevelSpecificSetupNewKick(int stage) {
  GetWorld().GetSweetSpotIndicator().SetShown(stage == kSweetGoalStage);
  if (stage == kBlockerStage) {
    EnableFlames();
  } else {
    DisableFlames();
  }
}

void Tutorial::GoalConverted(const KickInfo& kick) {
  if (!LevelSpecificGoalConverted(kick, stage_)) {
    GetWorld().SetKickHold(true);
    // Set after GoalMissed has put up its popup, this keeps SetFeedbackMessage from replacing it
    // until the next set-up clears the flag.
    stage_rejected_ = true;
    return;
  }
  GameModeBase::GoalConverted(kick);
  // Advanced after the base call, which still sees the stage just scored. From stage 5 it becomes
  // 6, and the next SetupNewKick takes the game-over branch.
  ++stage_;
}

bool Tutorial::LevelSpecificGoalConverted(const KickInfo& kick, int stage) {
  bool accepted = true;
  if (stage == kSweetGoalStage) {
    accepted = IsSweetGoal(BallPosition());
    if (accepted) SweetGoalConverted(kick);
  } else if (stage == kBlockerStage) {
    accepted = GetWorld().GetBlockerTracker().GetHitsThisKick() > 0;
  }
  // The miss ends the streak and shows its popup here, so the caller only has to hold the kick and
  // skip the base scoring.
  if (!accepted) GoalMissed(kick);
  return accepted;
}

void Tutorial::GoalMissed(const KickInfo& /*kick*/) {
  EndStreak();
  GetHUD().SetFeedbackMessage(GetMissedMessage(stage_));
}

POPUP_MESSAGE_INDEX Tutorial::GetMissedMessage(int stage) {
  if (stage == kSweetGoalStage || stage == kBlockerStage) return kMissedPopup;
  return VyrMath::RandInt(2) == 1 ? kOtherMissedPopup : kMissedPopup;
}

void Tutorial::SetFeedbackMessage(const GoalTrackerInfo& info) {
  if (!stage_rejected_) GameModeBase::SetFeedbackMessage(info);
}

int Tutorial::InternalTick(UpdateTime& time) { return TickBehindResults(results_, time); }

void Tutorial::Draw(float width, float height) {
  GameModeBase::Draw(width, height);
  if (results_.IsOnScreen()) {
    results_.Draw();
  } else if (!GetPauseMenu().IsOpen()) {
    GetWorld().GetCamera().SetOrthographicProjection();
    GetWorld().GetGestureDisplay().DrawDemoGesture(stage_, GetWorld().GetTickInfo().dt);
  }
}

void Tutorial::GameOver() {
  // Achievements have been off since construction, so they are switched on before the award below.
  VyrZuraDuzav::EnableAchievements(true);
  VyrZuraDuzav::AwardAchievement(kAchievement);
  results_.SlideOn(this);
  GameModeBase::GameOver();
}
