// Classic played from construction to results: the first level's spot, goals, sweet goals and
// lives, the help queue, game over, the stored best and the leaderboard.
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "game/gameplay/modes/Classic.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {

// A ball crossing by the top right corner.
constexpr VyrVector3 kTopCorner{3.5f, 2.4f, 0.0f};
// A ball crossing in the middle of the goal.
constexpr VyrVector3 kMiddle{0.0f, 1.0f, 0.0f};

class ClassicTest : public ModeFixture {
 protected:
  // The cast is unchecked and dereferences mode_, so call this only after Start<Classic>().
  Classic& classic() { return static_cast<Classic&>(*mode_); }
};

}  // namespace

TEST_F(ClassicTest, TheFirstKickScoresOneFromTheFirstLevelsSpot) {
  Start<Classic>();
  ASSERT_TRUE(WaitForBall());
  const VyrVector3 spot = World().GetBall().kick_position;
  EXPECT_FLOAT_EQ(spot.x, 1.0f);
  EXPECT_FLOAT_EQ(spot.z, 12.0f);
  EXPECT_EQ(classic().GetLoadedLevel(), 0);
  // The game opens with no spare life, so a miss on the first kick would already end it.
  EXPECT_EQ(classic().GetLives(), 0);

  ASSERT_TRUE(KickExample(0));
  EXPECT_EQ(Count("event GoalConverted"), 1);
  EXPECT_EQ(Record().goals, 1);
  EXPECT_EQ(mode_->GetScoreInfo(0)->score, 1);
  EXPECT_EQ(mode_->GetMultiplier(), 1);
  EXPECT_EQ(mode_->GetHUD().GetLayout().GetWidgets().score_label->GetText(), VyrString("1"));
  EXPECT_EQ(classic().GetKickCounter(), 1);
  EXPECT_GE(runner->FrameOf("event ScoreChanged 1"), 0);
}

TEST_F(ClassicTest, ASweetGoalAddsALifeUpToThreeWithItsPopup) {
  Start<Classic>();
  for (int goal = 1; goal <= 4; ++goal) {
    SCOPED_TRACE(goal);
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kTopCorner);
    // Lives run 1, 2, 3, 3 over the four goals.
    EXPECT_EQ(classic().GetLives(), std::min(goal, Classic::kMaxLives));
    if (goal <= Classic::kMaxLives) {
      EXPECT_EQ(VisiblePopup(), Classic::kLifeGainedPopup);
    }
    runner->Play("", 1);
  }
  EXPECT_EQ(Count("event SweetGoalConverted"), 4);
  // The event carries the new count and then the old one. The fourth sweet goal is still counted
  // as sweet but must not announce a fourth life.
  EXPECT_EQ(Count("event LivesChanged 3 2"), 1);
  EXPECT_EQ(Count("event LivesChanged 4"), 0);
  ASSERT_TRUE(WaitForBall());
  // A goal away from the corner is reported as not sweet, yet it costs no life.
  ScoreAt(kMiddle);
  EXPECT_EQ(Count("event SweetGoalNotConverted"), 1);
  EXPECT_EQ(classic().GetLives(), Classic::kMaxLives);
}

TEST_F(ClassicTest, AMissWithOneLifeLeftWarnsAndOneWithMoreShowsAMissedPopup) {
  Start<Classic>();
  ASSERT_TRUE(WaitForBall());
  ScoreAt(kTopCorner);
  ASSERT_TRUE(WaitForBall());
  ScoreAt(kTopCorner);
  ASSERT_EQ(classic().GetLives(), 2);
  // The popup for the gained life must be gone first, or the check after the miss could read that
  // one.
  ASSERT_TRUE(WaitForPopupsToClear());
  ASSERT_TRUE(WaitForBall());
  Miss();
  // The missed popup may be any one of a block of consecutive ids, so the test accepts the range
  // rather than one value.
  EXPECT_GE(VisiblePopup(), GameModeBase::kMissedPopupFirst);
  EXPECT_LT(VisiblePopup(), GameModeBase::kMissedPopupFirst + GameModeBase::kMissedPopupCount);
  EXPECT_EQ(classic().GetLives(), 1);

  ASSERT_TRUE(WaitForPopupsToClear());
  ASSERT_TRUE(KickWide("event GoalMissed"));
  EXPECT_EQ(VisiblePopup(), Classic::kLastLifePopup);
  EXPECT_EQ(classic().GetLives(), 0);
  // Two goals and two misses make four finished kicks. Reaching 0 lives does not end the game;
  // only a miss that takes the count to -1 does.
  ASSERT_TRUE(RunUntil([this] { return Count(kKickFinished) == 4; }));
  EXPECT_FALSE(mode_->HasGameEnded());
}

TEST_F(ClassicTest, TheFirstThreeKicksEachQueueAHelpMessage) {
  Start<Classic>();
  // A copy, because the queue itself shrinks as the kicks are set up.
  const std::vector<int> shuffled = classic().GetHelpQueue();
  ASSERT_EQ(shuffled.size(), 4u) << "the set-up at the restart took the first";
  for (int kick = 1; kick <= 3; ++kick) {
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kMiddle);
  }
  // Five messages exist; one was gone after the restart and two more have been taken by the third
  // goal, which leaves 2.
  EXPECT_EQ(classic().GetHelpQueue().size(), 2u);
  // The order is shuffled, so the messages are checked for membership and not by position.
  const std::vector<int> all = {7, 8, 9, 11, 14};
  for (const int message : shuffled) EXPECT_NE(std::find(all.begin(), all.end(), message), all.end());
}

// Lives go 0 after the plain goal, 1 after the corner goal, 0 after the first miss and -1 after
// the second. That makes four kicks, two goals and one sweet spot, the figures checked on the
// results screen and in the record.
TEST_F(ClassicTest, AMissWithNoLifeEndsTheGameAndTheResultsSlideOn) {
  Start<Classic>();
  ASSERT_TRUE(KickExample(0));
  ASSERT_TRUE(WaitForBall());
  ScoreAt(kTopCorner);
  ASSERT_TRUE(KickWide());
  ASSERT_EQ(classic().GetLives(), 0);
  EXPECT_FALSE(mode_->HasGameEnded());
  ASSERT_TRUE(KickWide());
  EXPECT_EQ(classic().GetLives(), -1);
  EXPECT_EQ(Count("event LivesChanged -1 0"), 1);
  EXPECT_TRUE(mode_->HasGameEnded());
  // Game over came after the next kick was set up.
  const std::size_t out = IndexOf("event LivesChanged -1 0");
  // The searches below start from this entry, so it must have been found.
  ASSERT_LT(out, runner->Log().size());
  EXPECT_LT(IndexOf("event NewKick", out), IndexOf("event GameOver", out));
  const SweetSpotResultsScreen& results = classic().GetResultsScreen();
  EXPECT_TRUE(results.IsOnScreen());
  EXPECT_EQ(results.GetSweetSpots()->GetText(), VyrString("1"));
  EXPECT_EQ(Record().kicks, 4);
  EXPECT_EQ(Record().goals, 2);
  // The results hold the game: no further kick is taken while they show.
  const int kicks = Count("event NewKick");
  // Two seconds of frames without touches, long enough for a wrongly started kick to show up in
  // the count.
  runner->Play("", 120);
  EXPECT_EQ(Count("event NewKick"), kicks);
}

TEST_F(ClassicTest, TheBestIsStoredWithItsCheckStringAndReadBackValid) {
  Start<Classic>();
  ASSERT_TRUE(KickExample(0));
  // No life was earned by the first goal, so this single miss ends the game with a score of 1.
  ASSERT_TRUE(KickWide());
  ASSERT_TRUE(mode_->HasGameEnded());
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("classic_high_score"), 1);
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("classic_high_score", "1"), VyrZuraDuzav::kSecuredMatch);
  EXPECT_FALSE(IPhoneApplication::GetStoredStringForKey("last_arcade_death").empty());
  EXPECT_EQ(SocialCount("setHighScore 1 340083"), 1);

  // The log is cleared so that the load line searched for below comes from the second start, which
  // reads back the best stored by the first game.
  GameTestContext::ClearLog();
  Start<Classic>();
  EXPECT_EQ(mode_->GetScoreInfo(0)->starting_best, 1);
  EXPECT_EQ(SocialCount("setHighScore"), 1) << "the finished game is not submitted again when it goes";
  const std::vector<std::string>& log = GameTestContext::log();
  EXPECT_NE(
      std::find_if(log.begin(), log.end(),
                   [](const std::string& line) {
                     return line.find("NSUserDefaults: classic_high_score: load = 1, validation_state = 1") !=
                            std::string::npos;
                   }),
      log.end());
}

TEST_F(ClassicTest, AGameLeftMidwaySubmitsItsScoreOnce) {
  Start<Classic>();
  ASSERT_TRUE(KickExample(0));
  // The game has not ended here, so stopping it is what stores and submits the score; a finished
  // game has already done both.
  Stop();
  EXPECT_EQ(SocialCount("setHighScore 1 340083"), 1);
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("classic_high_score"), 1);
}

TEST_F(ClassicTest, AScoreOfAHundredAwardsTheScoreAchievement) {
  struct Case {
    int score;
    int awarded;
  };
  for (const Case c : {Case{99, 0}, Case{100, 1}}) {
    SCOPED_TRACE(c.score);
    // Moves the starting point for SocialCount past the earlier calls, so each case counts only
    // its own submissions and awards.
    social_baseline_ = GameTestContext::Get().social().calls().size();
    Start<Classic>();
    // The points are added directly to a fresh game, which puts the two cases at 99 and 100, on
    // either side of the threshold.
    mode_->AddScore(c.score);
    mode_->GameOver();
    EXPECT_EQ(SocialCount("updateAchievement 357944"), c.awarded);
    EXPECT_EQ(SocialCount("setHighScore " + std::to_string(c.score) + " 340083"), 1);
  }
}

TEST_F(ClassicTest, TheSameSeedAndTouchesGiveTheSameLog) {
  std::vector<std::string> logs[2];
  for (std::vector<std::string>& log : logs) {
    // The first run stores a best score. Without forgetting it, the second run would start from
    // different progress and its log could differ.
    ForgetStoredProgress();
    Start<Classic>();
    ASSERT_TRUE(KickExample(0));
    ASSERT_TRUE(KickWide());
    ASSERT_TRUE(mode_->HasGameEnded());
    runner->Play("", 30);
    // Copied out before the next pass starts a new game.
    log = runner->Log();
  }
  EXPECT_EQ(logs[0], logs[1]);
  // Two empty or nearly empty logs would also be equal, so the length shows that the games really
  // played.
  EXPECT_GT(logs[0].size(), 20u);
}
