// SkillShotMode: sweet-goal scoring, the relit flames and the skill-shot results.
#include "game/gameplay/modes/SkillShotMode.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

// Runs a clock mode in which a sweet goal adds a point and a plain one adds none, on top of
// TimeAttack's kick and goal sequence. Initialise replaces the base set-up entirely and has to
// come before play, since it sets the clock and installs the results screen. SetupNewKick notes
// whether the flames burn, and SweetGoalConverted compares that note with their state after the
// goal.
SkillShotMode::SkillShotMode(int quote_id) : TimeAttack(quote_id, kScoreKey, kLeaderboard) {}

void SkillShotMode::Initialise() {
  GetHUD().ShowSkillShot(true);
  level_set_.SetName(LevelInfo::kSuddenDeath);
  level_set_.SetNumLevels(kLevelCount);
  level_set_.glory_camera_allowed = false;
  level_set_.records_scores = true;
  // A threshold of -1 turns off the base's play-time award, because OnTimeUp needs one above 0.
  // The call must precede RestartGame, which restarts the clock from the stored start time.
  SetClock(kStartTime, -1.0f);
  GetWorld().PreloadLevels(level_set_);
  game_results_ = &InstallResultsScreen(std::make_unique<GameResultsScreen>(kResultsLineY));
  RestartGame();
}

void SkillShotMode::SetupNewKick() {
  TimeAttack::SetupNewKick();
  flames_at_kick_ = GetWorld().AreFlamesEnabled();
}

void SkillShotMode::SweetGoalConverted(const KickInfo& kick) {
  TimeAttack::SweetGoalConverted(kick);
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(GetCurrentPlayer());
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "SkillShotMode::SweetGoalConverted %d",
              record != nullptr ? record->sweet_goals : 0);
  // Flames that were already out when the kick was set up are not relit here and bring no award.
  if (flames_at_kick_ && !GetWorld().AreFlamesEnabled()) {
    EnableFlames();
    VyrZuraDuzav::AwardAchievement(kRelitAchievement);
  }
  SoundResourcePlayer::Play("SOUND_POINT_SCORED", false, 1.0f, 0.4f);
  AddScore(1);
}

void SkillShotMode::ShowMissedPopup() {
  const int draw = VyrMath::RandInt(10);
  GetHUD().SetFeedbackMessage(draw == 9 ? kRareMissedPopup : kMissedPopupFirst + draw);
}

void SkillShotMode::GameOver() {
  if (GetTimePlayed() >= kPlayTimeAwarded) VyrZuraDuzav::AwardAchievement(kPlayTimeAchievement);
  TimeAttack::GameOver();
}

void SkillShotMode::TickStatistics(float seconds) { Statistics::GetInstance().seconds_skill_shot += seconds; }

void SkillShotMode::SlideResultsOn(const GoalTrackerInfo& totals) {
  // The pointer stays null until Initialise has installed the screen.
  if (game_results_ != nullptr)
    game_results_->SlideOn(totals.kicks, totals.goals, totals.sweet_goals, GetTimePlayed(), this);
}
