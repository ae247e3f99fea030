// Classic: levels, lives, help and the end of the game.
#include "game/gameplay/modes/Classic.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/RandomShuffle.h"
#include "game/gameplay/world/GameWorld.h"

// The level set needs its name and size before PreloadLevels, and RestartGame comes last because
// it sets up the first kick from that set. The restart has to be called from this constructor or
// later: a virtual call made in the base constructor would not reach Classic's overrides.
Classic::Classic(int quote_id)
    : GameModeBase(nullptr, 1, quote_id, VyrString(kScoreKey), VyrString(kLeaderboard)) {
  GetHUD().ShowClassic(true);
  level_set_.SetName(LevelInfo::kSuddenDeath);
  level_set_.SetNumLevels(kLevelCount);
  GetWorld().PreloadLevels(level_set_);
  SubscribeIfPresent(GetGameEvents().world.kick_finished, this, &Classic::CheckGameOver);
  RestartGame();
}

Classic::~Classic() {
  UnsubscribeIfPresent(GetGameEvents().world.kick_finished, this, &Classic::CheckGameOver);
}

void Classic::RestartGame() {
  levels_.Forget();
  time_played_ = 0.0f;
  help_queue_ = {7, 8, 9, 11, 14};
  RandomShuffle(help_queue_);
  kick_counter_ = 0;
  last_life_warning_shown_ = false;
  // Set directly, without the event, because the base restart already sets up a kick and runs a
  // frame. SetNumLives afterwards announces the 0 once the restart event has gone out.
  lives_ = 0;
  GameModeBase::RestartGame();
  SetNumLives(0);
}

void Classic::SetNumLives(int lives) {
  // The event is raised while lives_ still holds the old count, so listeners get both: going from
  // 2 to 3 sends (3, 2).
  NumLivesChanged(LivesInfo{lives, lives_});
  lives_ = lives;
}

void Classic::SetupNewKick() {
  life_gained_ = false;
  // The counter rises only on goals, so after a miss the same level is still loaded and needs just
  // its obstacles put back.
  if (kick_counter_ == levels_.GetLoadedLevel()) {
    GetWorld().ResetObstacles();
  } else {
    SetupLevel(kick_counter_);
  }
  PlaceBallAtLevelSpot();
  // Counters 0, 1 and 2 show help. Replays after a miss count as well and each takes a message,
  // until the five queued ones run out.
  if (kick_counter_ <= kHelpKicks) ShowInGameHelp();
}

void Classic::SetupLevel(int index) { levels_.SetupLevel(index, level_set_, GetWorld()); }

void Classic::LoadHandMadeLevel(int level) { GetWorld().LoadLevel(level_set_, level); }

void Classic::GenerateLevel() { levels_.GenerateLevel(kick_counter_, GetWorld()); }

void Classic::ShowInGameHelp() {
  if (help_queue_.empty()) return;
  const int message = help_queue_.back();
  help_queue_.pop_back();
  GetHelp().DismissAllMessages();
  GetHelp().SetMessageAsShown(message, false);
  GetHelp().AddPendingMessage(message);
}

void Classic::GoalConverted(const KickInfo& kick) {
  GameModeBase::GoalConverted(kick);
  // The call stands left of the && so that the sweet goal events go out even when the lives are
  // already at the maximum.
  if (RaiseSweetGoalEvent(kick) && lives_ < kMaxLives) {
    SetNumLives(lives_ + 1);
    life_gained_ = true;
    last_life_warning_shown_ = false;
  }
  ++kick_counter_;
}

void Classic::GoalMissed(const KickInfo& kick) {
  DisableFlames();
  // lives_ is still the count before this miss: 0 here means the player is now out, 1 means the
  // next miss ends the game. Those two cases end the streak themselves instead of calling the
  // base, which would put up a random miss message as well.
  if (lives_ == 0) {
    EndStreak();
    GetHUD().SetFeedbackMessage(kOutPopup);
  } else if (lives_ == 1 && !last_life_warning_shown_) {
    EndStreak();
    GetHUD().SetFeedbackMessage(kLastLifePopup);
    last_life_warning_shown_ = true;
  } else {
    GameModeBase::GoalMissed(kick);
  }
  SetNumLives(lives_ - 1);
}

void Classic::CheckGameOver(const GoalTrackerInfo& info) {
  // Relies on GoalMissed having already taken the count from 0 to -1 for this kick.
  if (!info.converted && lives_ == -1) GameOver();
}

FeedbackMessageInfo Classic::GetFeedbackMessageInfo(const GoalTrackerInfo& info) {
  FeedbackMessageInfo message = GameModeBase::GetFeedbackMessageInfo(info);
  // life_gained_ lasts only until SetupNewKick clears it, so the message has to be built before
  // the next kick is set up.
  if (info.sweet && life_gained_) message.forced_popup = kLifeGainedPopup;
  return message;
}

int Classic::InternalTick(UpdateTime& time) { return TickBehindResults(results_, time); }

void Classic::CountPlayTime(float seconds) {
  Statistics::GetInstance().seconds_sudden_death += seconds;
  time_played_ += seconds;
}

void Classic::Draw(float width, float height) {
  GameModeBase::Draw(width, height);
  if (results_.IsOnScreen()) results_.Draw();
}

void Classic::GameOver() {
  level_set_.SaveLevelName(kLastDeathKey, level_set_.GetCurrentLevel());
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(0);
  // Without a record for player 0 the results screen shows zero kicks and goals.
  const GoalTrackerInfo totals = record != nullptr ? *record : GoalTrackerInfo{};
  results_.SlideOn(totals.kicks, totals.goals, PlayerZeroScore().score, time_played_, totals.sweet_goals,
                   this);
  GameModeBase::GameOver();
}
