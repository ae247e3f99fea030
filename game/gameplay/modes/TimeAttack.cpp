// TimeAttack: levels, the clock's bonuses, help and the results of the clock mode.
#include "game/gameplay/modes/TimeAttack.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "game/gameplay/world/GameWorld.h"

// Runs a mode against the clock in which goals buy time and move the player on to the next level.
// After construction Initialise must run, as it stores the clock settings and installs the results
// screen before restarting. GoalConverted only advances level_counter_; the following SetupNewKick
// sees that it differs from the loaded level and loads the new one. Derived modes can supply their
// own Initialise and SetClock values and keep this sequence.
TimeAttack::TimeAttack(int quote_id, const char* score_key, const char* leaderboard_id)
    : TimedChallenge(quote_id, VyrString(score_key), VyrString(leaderboard_id)) {
  VyrZuraDuzav::EnableAchievementsQueue(true);
  SubscribeIfPresent(GetGameEvents().world.glory_camera_enabled, this, &TimeAttack::OnGloryCamEnabled);
}

TimeAttack::~TimeAttack() {
  UnsubscribeIfPresent(GetGameEvents().world.glory_camera_enabled, this, &TimeAttack::OnGloryCamEnabled);
  VyrZuraDuzav::EnableAchievementsQueue(false);
}

void TimeAttack::Initialise() {
  level_set_.SetName(LevelInfo::kTimeAttack);
  level_set_.SetNumLevels(kLevelCount);
  SetClock(kStartTime, kPlayTimeThreshold);
  GetWorld().PreloadLevels(level_set_);
  GetHUD().ShowTimeAttack(true);
  sweet_spot_results_ = &InstallResultsScreen(std::make_unique<SweetSpotResultsScreen>());
  RestartGame();
}

// Only stores the values; the clock itself takes the new start time at the next RestartGame.
void TimeAttack::SetClock(float start_time, float play_time_threshold) {
  start_time_ = start_time;
  play_time_threshold_ = play_time_threshold;
}

void TimeAttack::RestartGame() {
  RestartClock(start_time_);
  // Forgetting the loaded level makes the next set-up load level 0 again, even if it was the one
  // in use.
  levels_.Forget();
  level_counter_ = 0;
  ScoreboardChallenge::RestartGame();
}

void TimeAttack::SetupNewKick() {
  // After a miss the counter is unchanged, so the same level stays and only the ball is put back.
  if (level_counter_ != levels_.GetLoadedLevel()) SetupLevel(level_counter_);
  PlaceBallAtLevelSpot();
}

void TimeAttack::GoalConverted(const KickInfo& kick) {
  ScoreboardChallenge::GoalConverted(kick);
  ++level_counter_;
  SettleOvershoot();
  const bool sweet = IsSweetGoal(BallPosition());
  // The sweet bonus replaces the plain one, so a sweet goal gains 3 seconds, not 4.
  AddTimeBonus(sweet ? kSweetGoalBonus : kGoalBonus, 0);
  if (sweet) {
    SweetGoalConverted(kick);
  } else {
    SweetGoalNotConverted(kick);
  }
}

void TimeAttack::ShowInGameHelp() {
  static constexpr HELP_MESSAGE kMessages[] = {7, 8, 9, 10, 12, 13, 15};
  // The draw's range must match the number of messages in the table.
  const HELP_MESSAGE message = kMessages[VyrMath::RandInt(7)];
  GetHelp().DismissAllMessages();
  GetHelp().SetMessageAsShown(message, false);
  GetHelp().AddPendingMessage(message);
}

void TimeAttack::OnGloryCamEnabled(const GloryCameraInfo& info) { GetHUD().ShowTimer(!info.enabled); }

void TimeAttack::TickStatistics(float seconds) { Statistics::GetInstance().seconds_time_attack += seconds; }

void TimeAttack::OnTimeUp() {
  // The threshold is twice the starting 120 s, so passing it takes more than 120 s won through
  // bonuses. A threshold of 0 or less disables the award.
  if (play_time_threshold_ > 0.0f && GetTimePlayed() > play_time_threshold_)
    VyrZuraDuzav::AwardAchievement(kPlayTimeAchievement);
}

void TimeAttack::SlideResultsOn(const GoalTrackerInfo& totals) {
  // The screen is missing when a derived mode's Initialise installs a different one, and then
  // nothing is shown here.
  if (sweet_spot_results_ == nullptr) return;
  const ScoreInfo* score = GetScoreInfo(0);
  sweet_spot_results_->SlideOn(totals.kicks, totals.goals, score != nullptr ? score->score : 0, GetTimePlayed(),
                               totals.sweet_goals, this);
}
