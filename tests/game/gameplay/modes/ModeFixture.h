// ModeFixture: a game mode played as the current screen by the scenario runner on the game test
// context (loopback sound, the bridge initialised so achievements and scores reach the fake social
// client). The runner's log also gets the mode's own events ("event ScoreChanged 1", "event
// LivesChanged 1 0", "event GameOver", "event Restart") and the screens the mode asks for
// ("screen 7"). Every test starts from the context's seed with the modes' stored values removed.
//
// Kicks go in as touch scripts (a demonstration swipe, or a swipe that leaves the ball's column);
// the kick outcomes a swipe cannot aim at (a top corner, a blocker strike) are raised on the
// world's event lists exactly as the world raises them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCore/math/VyrMath.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/modes/GameModeBase.h"
#include "game/gameplay/world/GameWorld.h"
#include "tests/game/context/ScenarioRunner.h"

class ModeEventRecorder;

class ModeFixture : public ::testing::Test {
 protected:
  static constexpr int kFrameLimit = 900;
  static constexpr const char* kKickFinished = "event KickFinished";

  ModeFixture();
  ~ModeFixture() override;

  void SetUp() override;
  void TearDown() override;

  // Builds the mode at the context's seed (and initialises it, as the view controller does, when
  // it has an Initialise) and hosts it. `arguments` go before the quote id (0).
  template <typename Mode, typename... Arguments>
  Mode& Start(Arguments&&... arguments) {
    Stop();
    VyrMath::SeedRand(GameTestContext::kSeed);
    auto mode = std::make_unique<Mode>(std::forward<Arguments>(arguments)..., 0);
    Mode& started = *mode;
    mode_ = std::move(mode);
    if constexpr (requires { started.Initialise(); }) started.Initialise();
    Host();
    return started;
  }
  // Takes the runner down, then the mode.
  void Stop();
  // Removes the modes' stored values (bests, the last lost level, the reminder count).
  static void ForgetStoredProgress();
  // Sends what earlier cases left in the bridge's achievements queue, and counts social calls from
  // here on.
  void DrainAchievementsQueue();

  // Frames until the ball waits for a kick; whether it came to.
  bool WaitForBall();
  // Waits for the ball, swipes demonstration kick `index` and plays until the log gains a line
  // starting with `until` (by default, until the kick has finished).
  bool KickExample(int index, const std::string& until = kKickFinished);
  // The same with a swipe up and off to the right: a miss.
  bool KickWide(const std::string& until = kKickFinished);
  // Frames until no popup shows.
  bool WaitForPopupsToClear();
  // Where a shot crosses the goal line: the middle of the goal, and high in its corner.
  static constexpr VyrVector3 kGoalMiddle{0.0f, 1.0f, 0.0f};
  static constexpr VyrVector3 kGoalTopCorner{3.5f, 2.4f, 0.0f};
  // The world's goal or miss with the ball crossing at `crossing`, its tracker record and the kick's
  // end, raised as the world raises them.
  void ScoreAt(const VyrVector3& crossing);
  void Miss();

  bool RunUntil(const std::function<bool()>& done) { return runner->RunUntil(done, kFrameLimit); }
  int Count(const std::string& prefix) const { return static_cast<int>(runner->Lines(prefix).size()); }
  // Calls of the fake social client since the test began that start with `prefix`.
  int SocialCount(const std::string& prefix) const;
  GameWorld& World() { return mode_->GetWorld(); }
  GoalTrackerInfo Record() { return *mode_->GetGoalTracker().GetRecord(0); }
  // The popup the HUD shows, or InGameHUD::kNoVisiblePopup.
  int VisiblePopup();

  // The log line index of the first line at or after `from` that holds `text`; the log's size if none.
  std::size_t IndexOf(const std::string& text, std::size_t from = 0) const;

  std::unique_ptr<GameModeBase> mode_;
  std::unique_ptr<ScenarioRunner> runner;
  std::unique_ptr<ModeEventRecorder> recorder_;
  std::size_t social_baseline_ = 0;

 private:
  void Host();
  bool KickWith(const std::string& script, const std::string& until);
};
