// TimedChallenge: the clock, its interruptions, message 27 and the end of a timed game.
#include "game/gameplay/modes/TimedChallenge.h"

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

// Runs a countdown on top of the scoring mode's frame. A played frame first turns an interruption
// into a press on the pause menu, then runs the base frame, charges its time to the clock if play
// is running, and last refreshes the timer. The time left then steers pulse, beeps, early message
// and game over. RestartClock has to come before play, because the clock is built standing at 0.
TimedChallenge::TimedChallenge(int quote_id, const VyrString& score_key, const VyrString& leaderboard_id)
    : ScoreboardChallenge(quote_id, score_key, leaderboard_id) {}

TimedChallenge::~TimedChallenge() = default;

void TimedChallenge::RestartClock(float seconds) {
  time_left_ = seconds;
  time_played_ = 0.0f;
  // With -1 the next frame only records the current count, so notices from before the game do not
  // pause it.
  last_notification_count_ = -1;
  resigned_active_ = false;
  early_message_given_ = false;
  pulse_ = false;
  if (results_ != nullptr) results_->ClearResults();
}

int TimedChallenge::InternalTick(UpdateTime& time) {
  if (results_ == nullptr) return PlayFrame(time);
  return TickBehindResults(*results_, time);
}

int TimedChallenge::PlayFrame(UpdateTime& time) {
  PauseOnInterruption();
  const float dt = time.components[kRealTime].scaled_time;
  const int screen = ScoreboardChallenge::PlayFrame(time);
  // Judged after the base frame, so help, a menu or results that came up during it stop the clock
  // at once.
  const bool running = !GetHelp().MessageOnScreen() && !IsPauseMenuShowing() && !AreResultsOnScreen();
  if (running) RunClock(dt);
  ShowClock(dt, running);
  return screen;
}

void TimedChallenge::ApplicationWillResignActive() {
  ScoreboardChallenge::ApplicationWillResignActive();
  resigned_active_ = true;
}

void TimedChallenge::PauseOnInterruption() {
  const int count = VyrZuraDuzav::GetNotificationCount();
  const bool new_notice = last_notification_count_ != -1 && count > last_notification_count_;
  const bool interrupted = IPhoneApplication::GetApplicationInBackground() || resigned_active_ || new_notice;
  // The closing slide cannot be opened again: an interruption waits until the menu has closed.
  if (interrupted && GetPauseMenu().IsClosing()) return;
  if (interrupted && !IsPauseMenuShowing()) GetPauseMenu().ButtonReleased(PauseMenu::kOpen);
  // The early return above skips these two updates, which keeps the interruption pending for the
  // next frame; with the menu already showing it is used up here without a second press.
  resigned_active_ = false;
  last_notification_count_ = count;
}

void TimedChallenge::RunClock(float dt) {
  TickStatistics(dt);
  time_played_ += dt;
  time_left_ -= dt;
  if (time_left_ < 0.0f && GetWorld().IsBallPlaced()) {
    // time_left_ is negative here, so adding it takes the overshoot back out: 0.01 s left and a
    // frame of 0.03 s give -0.02, and time played grows by 0.01. OnTimeUp then reads the corrected
    // figure.
    time_played_ += time_left_;
    OnTimeUp();
    GameOver();
  }
}

void TimedChallenge::ShowClock(float dt, bool running) {
  InGameHUD& hud = GetHUD();
  hud.SetTimerWidget(time_left_);
  pulse_ = time_left_ < kPulseOnBelow || (pulse_ && time_left_ <= kPulseOffAbove);
  // The countdown beeps only while the clock runs: a paused clock stays silent.
  if (time_left_ < kBeepBelow && running) {
    beep_accumulator_ += dt;
    if (beep_accumulator_ > 1.0f) {
      SoundResourcePlayer::Play("SOUND_TIMER_COUNTDOWN", false, 1.0f, 0.4f);
      // Subtracting instead of zeroing carries the remainder on (1.02 leaves 0.02), so the beeps
      // do not drift with the frame length.
      beep_accumulator_ -= 1.0f;
    }
  } else if (time_left_ >= kBeepBelow) {
    beep_accumulator_ = 0.0f;
  }
  hud.SetPulseTimer(pulse_);
}

void TimedChallenge::SettleOvershoot() {
  if (time_left_ >= 0.0f) return;
  time_played_ += time_left_;
  time_left_ = 0.0f;
}

void TimedChallenge::AddTimeBonus(float seconds, int style) {
  time_left_ += seconds;
  GetHUD().ShowTimeBonus(seconds, style);
}

FeedbackMessageInfo TimedChallenge::GetFeedbackMessageInfo(const GoalTrackerInfo& info) {
  FeedbackMessageInfo message = ScoreboardChallenge::GetFeedbackMessageInfo(info);
  if (time_left_ < kEarlyMessageBelow && !early_message_given_ && !info.converted) {
    message.forced_popup = kEarlyMessage;
    early_message_given_ = true;
  }
  return message;
}

// Relies on running before the feedback record of the same miss is built, since that sets
// early_message_given_.
void TimedChallenge::GoalMissed(const KickInfo& kick) {
  if (time_left_ < kEarlyMessageBelow && !early_message_given_) {
    EndStreak();
  } else {
    ScoreboardChallenge::GoalMissed(kick);
  }
}

void TimedChallenge::GameOver() {
  if (results_ != nullptr) {
    const GoalTrackerInfo* record = GetGoalTracker().GetRecord(0);
    SlideResultsOn(record != nullptr ? *record : GoalTrackerInfo{});
  }
  ScoreboardChallenge::GameOver();
  GetHUD().SetTimerToPulseColour();
}

void TimedChallenge::Draw(float width, float height) {
  ScoreboardChallenge::Draw(width, height);
  if (AreResultsOnScreen()) results_->Draw();
}
