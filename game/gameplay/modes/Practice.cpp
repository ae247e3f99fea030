// Practice: its levels, the replayed kick, the accuracy-driven difficulty and the help.
#include "game/gameplay/modes/Practice.h"

#include <algorithm>

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

// Runs free practice on one of three kinds of level and adapts the blocker difficulty to the
// player's accuracy. World events drive it: a new kick is saved for a possible replay, and a
// tracker update counts towards the help and moves the difficulty. The toolbar buttons load
// another level and then call SetupNewKick, which places the ball from the saved kick, the level's
// own spot or the base's placement. A miss sets retry_, which the next SetupNewKick uses up.
Practice::Practice(int quote_id) : GameModeBase(nullptr, 1, quote_id, VyrString(), VyrString()) {
  level_set_.SetName(LevelInfo::kPractice);
  level_set_.SetNumLevels(kLevelCount);
  level_set_.glory_camera_allowed = false;
  level_set_.records_scores = false;
  GetWorld().SetObstacleEventsEnabled(false);
  GetWorld().GetSweetSpotIndicator().SetShown(true);
  GetGoalTracker().SetAchievementsEnabled(false);
  GetHUD().AddPracticeToolbar(&GetWorld());
  GetWorld().PreloadLevels(level_set_);
  Subscribe(true);
  GetHUD().ShowPractice(true);
  blocker_difficulty_ = kMinBlockerDifficulty;
  GetWorld().LoadLevel(level_set_, 0);
  RestartGame();
  // The restart's tracker broadcast is no kick: the first kick's help is the first help.
  help_counter_ = 0;
  SetupNewKick();
}

Practice::~Practice() {
  DisableFlames();
  // The world's events hold this object, so they must let go of it before it is destroyed.
  Subscribe(false);
}

void Practice::Subscribe(bool add) {
  const GameEvents events = GetGameEvents();
  if (add) {
    SubscribeIfPresent(events.world.new_kick, this, &Practice::SavePositionAndWind);
    SubscribeIfPresent(events.world.tracker_info, this, &Practice::OnAccuracyChanged);
  } else {
    UnsubscribeIfPresent(events.world.new_kick, this, &Practice::SavePositionAndWind);
    UnsubscribeIfPresent(events.world.tracker_info, this, &Practice::OnAccuracyChanged);
  }
}

// Runs again before each goalie kick that is not a replay, which also restores these ranges.
void Practice::GenerateGoalieLevel() {
  level_kind_ = kGoalieLevel;
  GetWorld().LoadLevel(level_set_, 0);
  placement_spread_ = VyrVector3(25.0f, 0.0f, 50.0f);
  placement_minimum_ = VyrVector3(0.0f, 0.0f, 12.0f);
  wind_minimum_ = 0;
  wind_range_ = 12;
}

void Practice::GenerateBlockerLevel() {
  level_kind_ = kBlockerLevel;
  // The objects read the list inside last_death_level_, so they must be gone before the level is
  // freed.
  GetWorld().ClearLevelObjects();
  last_death_level_.reset();
  // A changed difficulty shows up here, at the next shuffle, and not in the level being played.
  generator_.SetDifficulty(blocker_difficulty_);
  generator_.Generate(GetWorld());
}

void Practice::LoadLastDeathLevel() {
  level_kind_ = kLastDeathLevel;
  // Cleared first for the same reason: the assignment below replaces a level that the present
  // objects may still read.
  GetWorld().ClearLevelObjects();
  last_death_level_ = LevelInfo::LoadLevelName(kLastDeathKey);
  GetWorld().LoadLevel(*last_death_level_);
}

void Practice::SetupNewKick() {
  // A pending replay comes before the level kind: no level is loaded, the obstacles go back and
  // the saved position and wind are used again.
  if (retry_) {
    GetWorld().ResetObstacles();
    SetupNewKick(saved_kick_.position, saved_kick_.wind);
    retry_ = false;
  } else if (level_kind_ == kGoalieLevel) {
    GenerateGoalieLevel();
    GameModeBase::SetupNewKick();
  } else if (const GameObject* spot =
                 GetWorld().GetFirstGameObjectOfType(LevelGenerator::kBallPositionType)) {
    // Generated and stored levels carry their own ball position and are played without wind.
    SetupNewKick(spot->position, VyrVector3::ZERO);
  } else {
    GameModeBase::SetupNewKick();
  }
  if (level_kind_ == kGoalieLevel && help_counter_ < kHelpMessages) ShowInGameHelp();
  GetWorld().SetBlockerTeamColour(kBlockerTeam);
}

void Practice::SavePositionAndWind(const KickInfo& kick) { saved_kick_ = kick; }

void Practice::EndStreak() {
  retry_ = true;
  GameModeBase::EndStreak();
  DisableFlames();
}

// Does not call the base version, as the difficulty here follows accuracy and not single goals.
// Flames light at streaks of 3, 6, 9 unless they already burn.
void Practice::GoalConverted(const KickInfo& kick) {
  IncreaseScore();
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(kick.player);
  const int streak = record != nullptr ? record->goal_streak : 0;
  if (streak > 0 && streak % 3 == 0 && !GetWorld().AreFlamesEnabled()) EnableFlames();
  RaiseSweetGoalEvent(kick);
}

void Practice::OnAccuracyChanged(const GoalTrackerInfo& info) {
  ++help_counter_;
  // The ratio must be above 0.75: 3 goals in 4 kicks lower the difficulty, 4 in 5 raise it. No
  // kicks counts as accurate, which also avoids a division by zero.
  const bool accurate =
      info.kicks == 0 || static_cast<float>(info.goals) / static_cast<float>(info.kicks) > kAccuracyToClimb;
  IncreaseDifficulty(accurate ? 1 : -1);
}

void Practice::IncreaseDifficulty(int steps) {
  if (steps == 0) {
    blocker_difficulty_ = kMinBlockerDifficulty;
  } else {
    // The floor holds on the way down: 4.0 less one step would be 3.5 and stays 4.0. There is no
    // upper limit here.
    blocker_difficulty_ =
        std::max(blocker_difficulty_ + kDifficultyStep * static_cast<float>(steps), kMinBlockerDifficulty);
  }
}

void Practice::ResetDifficulty() {
  GameModeBase::ResetDifficulty();
  blocker_difficulty_ = kMinBlockerDifficulty;
  GenerateGoalieLevel();
}

void Practice::RestartGame() {
  GameModeBase::RestartGame();
  // Only the kind is set; the goalie level itself is loaded by the next SetupNewKick.
  level_kind_ = kGoalieLevel;
}

void Practice::GameOver() {
  SaveProgress();
  RestartGame();
  // Cleared after the restart, whose tracker broadcast would otherwise count as a first kick.
  help_counter_ = 0;
}

void Practice::ButtonPressed(int /*id*/) { SoundResourcePlayer::Play("SOUND_MENU_CLICK", false, 1.0f, 1.0f); }

void Practice::ButtonReleased(int id) {
  if (id == kShuffleButton) {
    GenerateBlockerLevel();
  } else if (id == kRetryButton) {
    LoadLastDeathLevel();
  } else {
    // Other buttons leave the present kick alone.
    return;
  }
  SetupNewKick();
}

void Practice::CountPlayTime(float seconds) { Statistics::GetInstance().seconds_practice += seconds; }

void Practice::ShowInGameHelp() {
  if (help_counter_ > 2) return;
  const int message = PickHelpMessage(help_counter_);
  GetHelp().DismissAllMessages();
  GetHelp().SetMessageAsShown(message, false);
  GetHelp().AddPendingMessage(message);
}

// While the stored count is 0 or 1, the first help is the reminder and raises the count. From 2
// on, n moves up by one, so helps 0 and 1 give 20 and 21, and help 2 becomes 3 and draws from the
// later list.
int Practice::PickHelpMessage(int n) {
  const int reminders = IPhoneApplication::GetStoredIntForKey(kReminderCountKey);
  if (reminders > 1) {
    ++n;
  } else if (n == 0) {
    IPhoneApplication::SetStoredIntForKey(kReminderCountKey, reminders + 1);
    return 19;
  }
  static constexpr int kFirstHelps[] = {19, 20, 21};
  static constexpr int kLaterHelps[] = {8, 9, 10, 15};
  if (n < 3) return kFirstHelps[n];
  return kLaterHelps[VyrMath::RandInt(4)];
}
