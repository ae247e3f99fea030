// TimedChallenge: the clock of the timed scoring modes (time attack, skill shot, target practice).
// The clock runs down while play runs (no help bubble, no pause menu, no results); when it is out
// and the ball stands placed (no kick in flight) the game is over and the results slide on. A goal
// of a kick still in flight at 0 s counts, and its time bonus goes onto a clock of 0. The timer
// pulses from below 10 s until it is above 15 s again and beeps each second below 5 s while it
// runs. The first miss below 15 s shows message 27 in place of a missed popup. A new notice from
// the social platform, the application in the background, or a resign-active since the last frame
// (the application may be active again before the next frame runs) opens the pause menu; one that
// comes while the menu slides closed opens it once it has closed.
//
// The subclass sets the start time (RestartClock), owns the figures of its results screen
// (SlideResultsOn) and counts its play time (TickStatistics). Threads: main thread only.
#pragma once

#include <memory>

#include "game/frontend/results/BaseResultsScreen.h"
#include "game/gameplay/modes/ScoreboardChallenge.h"

class TimedChallenge : public ScoreboardChallenge {
 public:
  static constexpr float kEarlyMessageBelow = 15.0f;
  static constexpr float kPulseOnBelow = 10.0f;
  static constexpr float kPulseOffAbove = 15.0f;
  static constexpr float kBeepBelow = 5.0f;
  static constexpr POPUP_MESSAGE_INDEX kEarlyMessage = 27;

  ~TimedChallenge() override;

  // The base draw, then the results while they are on screen.
  void Draw(float width, float height) override;
  // The crowd stops; the next frame opens the pause menu.
  void ApplicationWillResignActive() override;
  // The results tick; while they show (and time runs) play stands and their choice is returned.
  int InternalTick(UpdateTime& time) override;
  // The base record; the first miss below 15 s forces message 27.
  FeedbackMessageInfo GetFeedbackMessageInfo(const GoalTrackerInfo& info) override;
  // Below 15 s, before message 27 was given, only the streak ends (27 follows).
  void GoalMissed(const KickInfo& kick) override;
  // The results slide on, the scoring game over, and the timer turns to its pulse colour.
  void GameOver() override;
  // Seconds of running clock, added to the mode's play-time statistic.
  virtual void TickStatistics(float /*seconds*/) {}

  float GetTimeLeft() const { return time_left_; }
  float GetTimePlayed() const { return time_played_; }
  bool IsTimerPulsing() const { return pulse_; }
  bool WasEarlyMessageGiven() const { return early_message_given_; }
  // Null until the subclass installs its screen.
  BaseResultsScreen* GetResultsScreen() const { return results_.get(); }

 protected:
  TimedChallenge(int quote_id, const VyrString& score_key, const VyrString& leaderboard_id);

  // The clock's frame: interruptions, the base frame, the clock, the timer.
  int PlayFrame(UpdateTime& time) override;
  // Called once time is up with the ball placed, before the game is over.
  virtual void OnTimeUp() {}
  // The figures of the game on the subclass's screen.
  virtual void SlideResultsOn(const GoalTrackerInfo& totals) = 0;

  // A new game's clock: `seconds` left, none played, no notice count or resign-active seen, no
  // message 27, no pulse.
  void RestartClock(float seconds);
  // A clock run out while the ball flew: the overshoot leaves time played, and the clock stands at 0.
  void SettleOvershoot();
  // Adds `seconds` to the clock and shows the bonus (the HUD's label style `style`).
  void AddTimeBonus(float seconds, int style);
  // Installs the results screen; the typed screen stays the caller's to fill.
  template <typename Screen>
  Screen& InstallResultsScreen(std::unique_ptr<Screen> screen) {
    Screen& installed = *screen;
    results_ = std::move(screen);
    return installed;
  }

 private:
  bool AreResultsOnScreen() const { return results_ != nullptr && results_->IsOnScreen(); }
  // A new notice or the background opens the pause menu.
  void PauseOnInterruption();
  // One frame of running clock; the game ends when time is up with the ball placed.
  void RunClock(float dt);
  // The timer's text, pulse and beeps; `running` when the clock ran this frame.
  void ShowClock(float dt, bool running);

  float time_left_ = 0.0f;
  float time_played_ = 0.0f;
  int last_notification_count_ = -1;
  bool resigned_active_ = false;
  bool pulse_ = false;
  bool early_message_given_ = false;
  float beep_accumulator_ = 0.0f;
  std::unique_ptr<BaseResultsScreen> results_;
};
