// Time attack and skill shot played from construction and Initialise to their results: the clock,
// its bonuses, a goal in flight at 0 s, the pulse and the beeps, message 27, interruptions, the
// achievements (queued while the modes run) and the best.
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/gameplay/modes/SkillShotMode.h"
#include "game/gameplay/modes/TimeAttack.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {

constexpr float kTimedFrame = 1.0f / 60.0f;

// The modes with their clock within a test's reach.
template <typename Mode>
class Clocked : public Mode {
 public:
  using Mode::Mode;
  using TimedChallenge::AddTimeBonus;
  using TimedChallenge::RestartClock;
};
using ClockedTimeAttack = Clocked<TimeAttack>;
using ClockedSkillShot = Clocked<SkillShotMode>;

class TimedModesTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // The queue is reached through static calls and outlives a mode, so it is emptied to keep
    // achievements from before this test out of the counts.
    DrainAchievementsQueue();
  }
  void TearDown() override {
    // The background flag is static as well. Resetting it here restores it even when a failed
    // assertion leaves a test early.
    IPhoneApplication::SetApplicationInBackground(false);
    ModeFixture::TearDown();
  }
  // The cast is unchecked, so it is valid only after Start has made a mode derived from
  // TimedChallenge.
  TimedChallenge& timed() { return static_cast<TimedChallenge&>(*mode_); }
  // Plays the clock out in long frames with the ball at rest (no drawing, no touches).
  void PlayOutTheClock() {
    while (!mode_->HasGameEnded()) mode_->Tick(1.0f);
  }
  // Clears the help bubble the restart queued, so that the clock runs.
  bool ClearHelp() {
    // The dismissal is repeated on each poll, so a bubble that appears during the wait is removed
    // too. Waiting for the ball as well means that a test can kick or score straight afterwards.
    return RunUntil([this] {
      mode_->GetHelp().DismissAllMessages();
      return !mode_->GetHelp().MessageOnScreen() && World().IsBallPlaced();
    });
  }
};

}  // namespace

TEST_F(TimedModesTest, TheClockStartsAtTwoMinutesAndStandsWhileAHelpBubbleShows) {
  Start<ClockedTimeAttack>();
  EXPECT_FLOAT_EQ(timed().GetTimeLeft(), TimeAttack::kStartTime);
  ASSERT_TRUE(RunUntil([this] { return mode_->GetHelp().MessageOnScreen(); }));
  const float shown_at = timed().GetTimeLeft();
  runner->Play("", 60);
  // The bubble must still be up after the 60 frames, or the standing clock would prove nothing.
  ASSERT_TRUE(mode_->GetHelp().MessageOnScreen());
  EXPECT_FLOAT_EQ(timed().GetTimeLeft(), shown_at);
  ASSERT_TRUE(ClearHelp());
  const float running_from = timed().GetTimeLeft();
  runner->Play("", 60);
  EXPECT_NEAR(running_from - timed().GetTimeLeft(), 1.0f, 1e-3f);
  // Without a bonus, time played and time left always add up to the starting time.
  EXPECT_NEAR(timed().GetTimePlayed() + timed().GetTimeLeft(), TimeAttack::kStartTime, 1e-3f);
}

TEST_F(TimedModesTest, AGoalWithLittleTimeLeftAddsOneSecondOrThreeWhenSweet) {
  struct Case {
    VyrVector3 crossing;
    float bonus;
  };
  for (const Case& c : {Case{kGoalMiddle, 1.0f}, Case{kGoalTopCorner, 3.0f}}) {
    SCOPED_TRACE(c.bonus);
    auto& mode = Start<ClockedTimeAttack>();
    ASSERT_TRUE(ClearHelp());
    mode.RestartClock(0.4f);
    ScoreAt(c.crossing);
    // The exact comparison holds because no clock time passes inside ScoreAt: 0.4 becomes 1.4 for
    // the middle and 3.4 for the corner.
    EXPECT_FLOAT_EQ(mode.GetTimeLeft(), 0.4f + c.bonus);
    EXPECT_EQ(mode.GetLevelCounter(), 1);
  }
}

TEST_F(TimedModesTest, AGoalInFlightAtZeroScoresAndTheClockRestartsFromZeroPlusItsBonus) {
  auto& mode = Start<ClockedTimeAttack>();
  ASSERT_TRUE(ClearHelp());
  ASSERT_TRUE(KickExample(0, "event BallKicked"));
  // The clock is cut to six frames only after the kick, so it reaches zero while the ball is in
  // the air.
  mode.RestartClock(0.1f);
  ASSERT_TRUE(RunUntil([this] { return Count("event GoalConverted") == 1; }));
  EXPECT_FALSE(mode.HasGameEnded());
  EXPECT_EQ(mode.GetScoreInfo(0)->score, 1);
  // The example kick may or may not be sweet, so the expected bonus is taken from the event that
  // was logged.
  const float bonus = Count("event SweetGoalConverted") == 1 ? 3.0f : 1.0f;
  EXPECT_NEAR(mode.GetTimeLeft(), bonus, kTimedFrame + 1e-4f) << "from 0, not from the overshoot";
  // Time played counts from the restart: 0.1 s down to zero, plus whatever part of the bonus has
  // already run. With a bonus of 3 and 2.99 left that is 0.11.
  EXPECT_NEAR(mode.GetTimePlayed(), 0.1f + (bonus - mode.GetTimeLeft()), 1e-4f);
}

TEST_F(TimedModesTest, TheGameEndsOnlyOnceTheBallIsPlacedAndTimePlayedLosesTheOvershoot) {
  auto& mode = Start<ClockedTimeAttack>();
  ASSERT_TRUE(ClearHelp());
  ASSERT_TRUE(KickWide("event BallKicked"));
  mode.RestartClock(0.1f);
  // The clock runs on below zero while the wide ball is in play, which gives an overshoot large
  // enough to notice in the time played.
  ASSERT_TRUE(RunUntil([&mode] { return mode.GetTimeLeft() < -0.5f; }));
  EXPECT_FALSE(mode.HasGameEnded()) << "the kick is still on";
  ASSERT_TRUE(RunUntil([this] { return mode_->HasGameEnded(); }));
  EXPECT_TRUE(World().IsBallPlaced());
  // With the overshoot left in, this would be more than 0.6.
  EXPECT_NEAR(mode.GetTimePlayed(), 0.1f, 1e-4f);
  EXPECT_TRUE(mode.GetResultsScreen()->IsOnScreen());
  EXPECT_EQ(Count("event GameOver"), 1);
}

TEST_F(TimedModesTest, TheTimerPulsesFromBelowTenUntilAboveFifteen) {
  auto& mode = Start<ClockedTimeAttack>();
  ASSERT_TRUE(ClearHelp());
  mode.RestartClock(12.0f);
  runner->Play("", 1);
  EXPECT_FALSE(mode.IsTimerPulsing()) << "between 10 and 15 without pulsing before";
  // Two frames take 10.01 to about 9.98, just under the limit that starts the pulse.
  mode.RestartClock(10.01f);
  runner->Play("", 2);
  EXPECT_TRUE(mode.IsTimerPulsing());
  const bool pulsing_after[] = {true, false};  // at about 13 and 16 s
  // Each corner goal adds 3 s. The first lands between 10 and 15, where the pulse carries on
  // because it was already running, although 12 s did not start it above. The second passes 15 and
  // stops it.
  for (const bool pulsing : pulsing_after) {
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kGoalTopCorner);
    runner->Play("", 1);
    EXPECT_EQ(mode.IsTimerPulsing(), pulsing) << mode.GetTimeLeft();
  }
}

TEST_F(TimedModesTest, BelowFiveSecondsTheTimerBeepsEachSecondWhileTheClockRuns) {
  auto& mode = Start<ClockedTimeAttack>();
  runner->WatchSound("SOUND_TIMER_COUNTDOWN");
  ASSERT_TRUE(ClearHelp());
  mode.RestartClock(4.5f);
  // These 2.5 s bring the clock from 4.5 to about 2.0, long enough for two beeps.
  runner->Play("", 150);
  EXPECT_EQ(Count("sound SOUND_TIMER_COUNTDOWN"), 2);
  mode.GetPauseMenu().ButtonReleased(PauseMenu::kOpen);
  // Three seconds would empty the clock if it ran, so the 2.0 still left below shows that the menu
  // holds it.
  runner->Play("", 180);
  EXPECT_EQ(Count("sound SOUND_TIMER_COUNTDOWN"), 2) << "a paused clock stays silent";
  EXPECT_NEAR(mode.GetTimeLeft(), 2.0f, 0.05f);
}

TEST_F(TimedModesTest, TheFirstMissBelowFifteenSecondsShowsMessageTwentySevenThenMissedPopups) {
  auto& mode = Start<ClockedTimeAttack>();
  ASSERT_TRUE(ClearHelp());
  mode.RestartClock(14.0f);
  Miss();
  EXPECT_EQ(VisiblePopup(), TimedChallenge::kEarlyMessage);
  // The message has to go first, or VisiblePopup would still report it after the second miss.
  ASSERT_TRUE(WaitForPopupsToClear());
  ASSERT_TRUE(WaitForBall());
  // No goal has added time, so the clock is still below 15 s. The different popup therefore shows
  // that the early message comes only once.
  Miss();
  EXPECT_GE(VisiblePopup(), GameModeBase::kMissedPopupFirst);
  EXPECT_LT(VisiblePopup(), GameModeBase::kMissedPopupFirst + GameModeBase::kMissedPopupCount);
}

TEST_F(TimedModesTest, TheTimerHidesDuringAGloryShot) {
  Start<TimeAttack>();
  ASSERT_TRUE(WaitForBall());
  const JovObject* timer = mode_->GetHUD().GetLayout().GetWidgets().time_group;
  EXPECT_TRUE(timer->IsVisible());
  // The camera event is fired by hand, on and then off, to check that the timer also comes back.
  for (const bool glory : {true, false}) {
    (*mode_->GetGameEvents().world.glory_camera_enabled)(GloryCameraInfo{glory});
    EXPECT_EQ(timer->IsVisible(), !glory);
  }
}

TEST_F(TimedModesTest, ANewNoticeOrTheBackgroundOpensThePauseMenu) {
  Start<TimeAttack>();
  runner->Play("", 2);
  ASSERT_FALSE(mode_->GetPauseMenu().IsOpen());
  GameTestContext::Get().social().fireNotificationWillShow();
  runner->Play("", 1);
  EXPECT_TRUE(mode_->GetPauseMenu().IsOpen());

  // A new mode starts with its menu closed, so the second trigger is tested apart from the first.
  Start<TimeAttack>();
  runner->Play("", 2);
  IPhoneApplication::SetApplicationInBackground(true);
  runner->Play("", 1);
  EXPECT_TRUE(mode_->GetPauseMenu().IsOpen());
}

// The closing slide still holds the game, and the menu cannot open again while it runs: a notice
// that comes then pauses the game once the menu has closed.
TEST_F(TimedModesTest, ANoticeArrivingWhileThePauseMenuClosesPausesOnceItHasClosed) {
  Start<TimeAttack>();
  PauseMenu& menu = mode_->GetPauseMenu();
  runner->Play("", 2);
  menu.ButtonReleased(PauseMenu::kOpen);
  runner->Play("", 40);
  menu.ButtonReleased(PauseMenu::kResume);
  runner->Play("", 2);
  // The notice has to arrive in the middle of the slide, so the test stops here if the menu has
  // already closed.
  ASSERT_TRUE(menu.IsClosing());
  GameTestContext::Get().social().fireNotificationWillShow();
  ASSERT_TRUE(RunUntil([&menu] { return !menu.IsClosing(); }));
  // Reopening takes one more frame after the slide has ended.
  runner->Play("", 1);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_FALSE(menu.IsClosing());
}

TEST_F(TimedModesTest, MoreThanFourMinutesOfPlayAwardTheTimeAchievementThroughTheQueue) {
  auto& mode = Start<ClockedTimeAttack>();
  ASSERT_TRUE(ClearHelp());
  // The bonus is chosen so that starting time and bonus add up to one second more than the
  // threshold, and the clock is then played to its end.
  mode.AddTimeBonus(TimeAttack::kPlayTimeThreshold - TimeAttack::kStartTime + 1.0f, 0);
  PlayOutTheClock();
  EXPECT_GT(mode.GetTimePlayed(), TimeAttack::kPlayTimeThreshold);
  EXPECT_EQ(SocialCount("updateAchievement 357984"), 0) << "queued while the mode runs";
  // The update reaches the social service only when the queue is processed, so the count goes from
  // 0 to 1 across this call.
  VyrZuraDuzav::ProcessAchievementsQueue();
  EXPECT_EQ(SocialCount("updateAchievement 357984"), 1);
}

TEST_F(TimedModesTest, TheBestGoesUnderItsKeyAndToTheLeaderboard) {
  Start<ClockedTimeAttack>();
  ASSERT_TRUE(ClearHelp());
  for (int goal = 0; goal < 2; ++goal) {
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kGoalMiddle);
  }
  // Replaces the time left, bonuses included, so that the game ends after a long tick or two with
  // the score at 2.
  static_cast<ClockedTimeAttack&>(*mode_).RestartClock(1.0f);
  PlayOutTheClock();
  EXPECT_EQ(SocialCount("setHighScore 2 340093"), 1);
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("timeattack_high_score"), 2);
  // The best is also kept in a secured form, which is checked against the score as text and must
  // agree with the plain integer above.
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("timeattack_high_score", "2"), VyrZuraDuzav::kSecuredMatch);
}

TEST_F(TimedModesTest, SkillShotScoresOnlySweetGoalsWhileEveryGoalBuysASecond) {
  auto& mode = Start<ClockedSkillShot>();
  EXPECT_FLOAT_EQ(mode.GetTimeLeft(), SkillShotMode::kStartTime);
  ASSERT_TRUE(ClearHelp());
  mode.RestartClock(30.0f);
  ScoreAt(kGoalMiddle);
  EXPECT_EQ(mode.GetScoreInfo(0)->score, 0);
  EXPECT_FLOAT_EQ(mode.GetTimeLeft(), 31.0f);
  ASSERT_TRUE(WaitForBall());
  // The clock ran while the ball was being placed, so the bonus is measured from a fresh reading
  // and not from 31.
  const float before = mode.GetTimeLeft();
  ScoreAt(kGoalTopCorner);
  EXPECT_EQ(mode.GetScoreInfo(0)->score, 1);
  EXPECT_FLOAT_EQ(mode.GetTimeLeft(), before + 3.0f);
}

TEST_F(TimedModesTest, SkillShotRelightsFlamesLostDuringTheKickAndAwardsIt) {
  auto& mode = Start<ClockedSkillShot>();
  ASSERT_TRUE(ClearHelp());
  // Three goals in a row light the flames, which the assertion below confirms before they are put
  // out.
  for (int goal = 0; goal < 3; ++goal) {
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kGoalMiddle);
  }
  ASSERT_TRUE(WaitForBall());
  ASSERT_TRUE(mode.WereFlamesLitAtKick());
  // Puts the flames out after their state at the kick has been recorded. The sweet goal has to go
  // by that record, not by the current state, to light them again.
  World().DisableFlames();
  ScoreAt(kGoalTopCorner);
  EXPECT_TRUE(World().AreFlamesEnabled());
  VyrZuraDuzav::ProcessAchievementsQueue();
  EXPECT_EQ(SocialCount("updateAchievement 835322"), 1);
}

TEST_F(TimedModesTest, SkillShotAwardsTwoMinutesOfPlayButNeverTheTimeAttackAchievement) {
  auto& mode = Start<ClockedSkillShot>();
  ASSERT_TRUE(ClearHelp());
  // Adding the whole time attack threshold to this mode's own starting time puts the total above
  // it. The missing time attack award below is then due to the mode and not to too short a game.
  mode.AddTimeBonus(TimeAttack::kPlayTimeThreshold, 0);
  PlayOutTheClock();
  ASSERT_GT(mode.GetTimePlayed(), TimeAttack::kPlayTimeThreshold);
  VyrZuraDuzav::ProcessAchievementsQueue();
  EXPECT_EQ(SocialCount("updateAchievement 835352"), 1);
  EXPECT_EQ(SocialCount("updateAchievement 357984"), 0);
  EXPECT_TRUE(mode.GetResultsScreen()->IsOnScreen());
}

TEST_F(TimedModesTest, SkillShotsRareMissedPopupIsThirtyThree) {
  auto& mode = Start<SkillShotMode>();
  for (unsigned seed = 1; seed < 400; ++seed) {
    VyrMath::SeedRand(seed);
    const int draw = VyrMath::RandInt(10);
    // Seeding again makes ShowMissedPopup repeat the draw just taken, provided that RandInt(10) is
    // its first use of the generator. A draw of 4 must show popup 11, the draws 0 to 8 cover 7 to
    // 15, and 9 gives the rare one.
    VyrMath::SeedRand(seed);
    mode.ShowMissedPopup();
    EXPECT_EQ(VisiblePopup(), draw == 9 ? SkillShotMode::kRareMissedPopup : 7 + draw);
    // Removed so that the next seed's popup is the one on screen.
    mode.GetHUD().RemoveCurrentFeedbackMessage();
  }
}

TEST_F(TimedModesTest, SkillShotsBestGoesToItsLeaderboard) {
  auto& mode = Start<ClockedSkillShot>();
  ASSERT_TRUE(ClearHelp());
  ScoreAt(kGoalTopCorner);
  // Set after the goal, this overrides its bonus and leaves less than one long tick.
  mode.RestartClock(0.5f);
  PlayOutTheClock();
  EXPECT_EQ(SocialCount("setHighScore 1 654594"), 1);
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("skillshot_high_score"), 1);
}

TEST_F(TimedModesTest, TheSameSeedAndTouchesGiveTheSameLog) {
  std::vector<std::string> logs[2];
  for (std::vector<std::string>& log : logs) {
    // A best stored by the first run could change what the second one logs, so both start without
    // progress.
    ForgetStoredProgress();
    auto& mode = Start<ClockedTimeAttack>();
    ASSERT_TRUE(ClearHelp());
    ASSERT_TRUE(KickExample(0));
    ASSERT_TRUE(KickWide("event BallKicked"));
    mode.RestartClock(0.2f);
    ASSERT_TRUE(RunUntil([this] { return mode_->HasGameEnded(); }));
    runner->Play("", 30);
    log = runner->Log();
  }
  EXPECT_EQ(logs[0], logs[1]);
  // Two empty logs would be equal too, so the run must also have logged a fair number of lines.
  EXPECT_GT(logs[0].size(), 20u);
}
