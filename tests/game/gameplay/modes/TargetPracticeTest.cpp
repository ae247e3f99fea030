// Target practice played from construction to its results: the targets of each level, scoring a
// kick through targets, the streak bonuses, the statistics, the help and the results.
#include <GLES/gl.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/modes/TargetPractice.h"
#include "tests/game/context/GoldenImage.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {

// A point inside the goal, low beside a post. It is 1.8 m or more from the spots where the streak
// tests hang their targets, so a shot there is a plain goal worth 1 point.
constexpr VyrVector3 kAside{3.7f, 0.3f, 0.0f};

// Makes RestartClock public, so a test can cut the remaining time short instead of playing it out.
// The inherited constructors let Start build it like the mode itself.
class ClockedTargetPractice : public TargetPractice {
 public:
  using TargetPractice::TargetPractice;
  using TimedChallenge::RestartClock;
};

// Tests fix the three targets with Hang, send the ball to a chosen point with Kick and compare the
// points and seconds gained. Help is cleared first, because the ball has to be waiting before it
// can be kicked.
class TargetPracticeTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // Achievements queued by earlier tests are sent now, so they cannot turn up later among this
    // test's social calls.
    DrainAchievementsQueue();
  }
  // The cast is unchecked, so tests here must start ClockedTargetPractice and not the plain mode.
  ClockedTargetPractice& practice() { return static_cast<ClockedTargetPractice&>(*mode_); }
  Target& target(int index) { return *practice().GetTargets()[static_cast<std::size_t>(index)]; }
  // Hangs target `index` still at (x, y).
  void Hang(int index, float x, float y) {
    target(index).position = VyrVector3(x, y, 0.0f);
    // A zero direction and a zero speed stop whatever movement the level gave the target.
    target(index).SetMoveAttributes(VyrRect<float>(1.928f, 0.61f, -3.1475f, 3.1475f), VyrVector3::ZERO, 0.0f);
  }
  // The ball into the goal at `crossing` once it waits; the score and clock that kick added.
  void Kick(const VyrVector3& crossing, int& points, float& seconds) {
    // ASSERT can only return from a void function, which is why the results go out through
    // references.
    ASSERT_TRUE(WaitForBall());
    const int score = mode_->GetScoreInfo(0)->score;
    // The clock is read on both sides of ScoreAt with no frame between, so the difference is the
    // bonus alone.
    const float left = practice().GetTimeLeft();
    ScoreAt(crossing);
    points = mode_->GetScoreInfo(0)->score - score;
    seconds = practice().GetTimeLeft() - left;
  }
  bool ClearHelp() {
    return RunUntil([this] {
      // Dismissed anew on every frame, so a message that appears while the ball is being placed
      // goes too.
      mode_->GetHelp().DismissAllMessages();
      return !mode_->GetHelp().MessageOnScreen() && World().IsBallPlaced();
    });
  }
};

}  // namespace

TEST_F(TargetPracticeTest, TargetSizesAndSpeedsFollowTheLevel) {
  auto& mode = Start<ClockedTargetPractice>();
  struct Case {
    int level;
    float radii[3];
    bool first_moves;
    bool others_move;
  };
  // Levels 1 to 3 keep everything still, and at 4 the first target begins to move. Higher levels
  // shrink the boards instead: the 0.9 one is gone by level 20, and at 60 all three are 0.5. The
  // first target can be still again at a later level, as level 20 shows.
  const Case cases[] = {
      {1, {0.9f, 0.7f, 0.5f}, false, false},  {2, {0.9f, 0.7f, 0.5f}, false, false},
      {3, {0.9f, 0.7f, 0.5f}, false, false},  {4, {0.9f, 0.7f, 0.5f}, true, false},
      {20, {0.7f, 0.7f, 0.5f}, false, false}, {40, {0.7f, 0.5f, 0.5f}, true, false},
      {60, {0.5f, 0.5f, 0.5f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    mode.SetupLevel(c.level);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(target(i).GetRadius(), c.radii[i]);
      EXPECT_TRUE(target(i).IsEnabled());
    }
    EXPECT_EQ(target(0).GetMovementSpeed() > 0.0f, c.first_moves);
    EXPECT_EQ(target(1).GetMovementSpeed() > 0.0f, c.others_move);
  }
  // The value goes with the size. After level 60 the first target has radius 0.5 and is worth 30,
  // where the 0.9 board of level 1 is worth 10.
  EXPECT_EQ(target(0).value, 30);
}

TEST_F(TargetPracticeTest, EveryTargetHangsInTheGoalMouthEvenWhenNoFreeSpotIsFound) {
  auto& mode = Start<ClockedTargetPractice>();
  // Cleared so that the search at the end sees only messages from the levels set up here.
  GameTestContext::ClearLog();
  for (int level = 1; level <= 2000; ++level) {
    mode.SetupLevel(level);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << "level " << level << " target " << i);
      EXPECT_GE(target(i).position.y, TargetPractice::kPlacementLow);
      EXPECT_LE(target(i).position.y, TargetPractice::kPlacementHigh);
      EXPECT_GE(target(i).position.x, TargetPractice::kPlacementLeft);
      EXPECT_LE(target(i).position.x, TargetPractice::kPlacementRight);
    }
  }
  const std::vector<std::string>& log = GameTestContext::log();
  // Proves that the fallback placement was really used. If no level ran out of spots, the bounds
  // above would only have tested the ordinary search.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("no free spot") != std::string::npos;
  })) << "some level ran out of free spots";
}

TEST_F(TargetPracticeTest, EachTargetIsDrawnInTheGoalMouth) {
  Start<ClockedTargetPractice>();
  ASSERT_TRUE(ClearHelp());
  Hang(0, -2.0f, 1.0f);
  Hang(1, 0.0f, 1.5f);
  Hang(2, 2.0f, 1.0f);
  // One frame carries the new positions over to the models before anything is drawn.
  runner->Play("", 1);
  auto draw = [this] {
    glViewport(0, 0, golden_image::kWidth, golden_image::kHeight);
    World().Draw(golden_image::kWidth, golden_image::kHeight);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return golden_image::ReadFramebuffer();
  };
  // This one picture is the reference for all three differences and is also compared with the
  // stored image.
  const std::vector<uint8_t> frame = draw();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(target(i).model, nullptr);
    // The frame without this target: a board at least a few dozen pixels across goes missing.
    target(i).model->SetScale(VyrVector3::ZERO);
    EXPECT_GT(golden_image::CountDiffering(frame, draw()), 200);
    // A tick of no time restores the model without moving the target. Left at zero scale, it would
    // also be missing from the next picture, and the difference would no longer belong to one
    // target.
    target(i).Tick(0.0f);
  }
  golden_image::ExpectMatches(std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/world/target_practice.png",
                              frame, "GOLDENS_UPDATE", TEST_BINARY_DIR);
}

TEST_F(TargetPracticeTest, AKickThroughTwoTargetsScoresBothWithBothTimeBonuses) {
  Start<ClockedTargetPractice>();
  ASSERT_TRUE(ClearHelp());
  Hang(0, -1.0f, 1.2f);
  Hang(1, 0.75f, 1.2f);
  Hang(2, 2.8f, 1.8f);
  int points = 0;
  float seconds = 0.0f;
  // The ball's centre is outside both boards: 1.0 from a radius of 0.9 and 0.75 from a radius of
  // 0.7. Both still count, so the ball's own size is part of the hit.
  Kick(VyrVector3(0.0f, 1.2f, 0.0f), points, seconds);
  // One point for the goal plus the two targets' values. The 2 seconds are one for each target,
  // and this single kick raises the hit streak by two.
  EXPECT_EQ(points, 1 + 10 + 20);
  EXPECT_FLOAT_EQ(seconds, 2.0f);
  EXPECT_EQ(practice().GetHitStreak(), 2);
  EXPECT_FALSE(target(0).IsEnabled());
  EXPECT_FALSE(target(1).IsEnabled());
  EXPECT_EQ(Record().targets_hit, 2);
  // Only a lower bound, because the statistics object is shared and may hold time from earlier
  // tests.
  EXPECT_FLOAT_EQ(Statistics::GetInstance().bullseye_bonus_time_accrued >= 2.0f, true);
}

TEST_F(TargetPracticeTest, AThirdBullseyeInARowEarnsEightyAndThreeSecondsMoreWithMessageThirty) {
  Start<ClockedTargetPractice>();
  ASSERT_TRUE(ClearHelp());
  Hang(0, -2.0f, 1.0f);
  Hang(1, 0.0f, 1.5f);
  Hang(2, 2.0f, 1.0f);
  struct Expected {
    int points;
    float seconds;
    int popup;
  };
  // A bullseye doubles the target's value, so 10, 20 and 30 give 20, 40 and 60, each with the
  // goal's 1 point on top. The third in a row adds 80 points and 3 seconds, making 141 points and
  // 6 seconds.
  const Expected expected[] = {{1 + 20, 3.0f, TargetPractice::kBullseyePopup},
                               {1 + 40, 3.0f, TargetPractice::kBullseyePopup},
                               {1 + 60 + 80, 6.0f, TargetPractice::kBullseyeStreakPopup}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    int points = 0;
    float seconds = 0.0f;
    // Aiming at the target's own position is a dead centre hit, which makes it a bullseye.
    Kick(target(i).position, points, seconds);
    EXPECT_EQ(points, expected[i].points);
    EXPECT_NEAR(seconds, expected[i].seconds, 1e-4f);
    EXPECT_EQ(VisiblePopup(), expected[i].popup);
    // The popup has to be gone before the next kick, so that the next check cannot read this one.
    ASSERT_TRUE(WaitForPopupsToClear());
  }
  EXPECT_EQ(Record().bullseyes, 3);
  EXPECT_EQ(practice().GetLevelCounter(), 2) << "the cleared level gave way to the next";
}

TEST_F(TargetPracticeTest, AKickThatScoresNoTargetEndsTheStreaks) {
  Start<ClockedTargetPractice>();
  ASSERT_TRUE(ClearHelp());
  Hang(0, -2.0f, 1.0f);
  Hang(1, 0.0f, 1.5f);
  Hang(2, 2.0f, 1.0f);
  int points = 0;
  float seconds = 0.0f;
  Kick(target(0).position, points, seconds);
  ASSERT_EQ(practice().GetBullseyeStreak(), 1);
  // This kick is still a goal. It shows that hitting no target is enough to end both streaks, even
  // without a miss.
  Kick(kAside, points, seconds);
  EXPECT_EQ(points, 1);
  EXPECT_FLOAT_EQ(seconds, 0.0f);
  EXPECT_EQ(practice().GetHitStreak(), 0);
  EXPECT_EQ(practice().GetBullseyeStreak(), 0);
  EXPECT_EQ(Record().bullseye_streak, 0);
}

TEST_F(TargetPracticeTest, TheFastestTargetAndTheTriadTimeGoToTheStatistics) {
  Statistics& statistics = Statistics::GetInstance();
  // The statistics outlive a test, so both records are cleared. A stored time of 0 counts as no
  // record yet, since otherwise no real time could ever be shorter.
  statistics.speed_of_fastest_target_hit = 0.0f;
  statistics.shortest_time_to_clear_targets = 0.0f;
  Start<ClockedTargetPractice>();
  ASSERT_TRUE(ClearHelp());
  Hang(0, -2.0f, 1.0f);
  Hang(1, 0.0f, 1.5f);
  Hang(2, 2.0f, 1.0f);
  // A speed with a zero direction: the target stays where it hangs but still counts as moving at
  // 1.5.
  target(1).SetMoveAttributes(target(1).GetMoveRectangle(), VyrVector3::ZERO, 1.5f);
  // The clearing time runs from the kick, so this comes before the frames are played. Thirty
  // frames at 60 a second make the 0.5 expected below, and the tolerance of 0.05 is three more
  // frames.
  practice().BallKicked();
  runner->Play("", 30);
  int points = 0;
  float seconds = 0.0f;
  for (int i = 0; i < 3; ++i) Kick(target(i).position, points, seconds);
  EXPECT_FLOAT_EQ(statistics.speed_of_fastest_target_hit, 1.5f);
  EXPECT_NEAR(statistics.shortest_time_to_clear_targets, 0.5f, 0.05f);
  EXPECT_GT(statistics.shortest_time_to_clear_targets, 0.0f);
}

TEST_F(TargetPracticeTest, HelpShowsSixteenThenSeventeenAndEighteenOnly) {
  auto& mode = Start<ClockedTargetPractice>();
  EXPECT_EQ(mode.GetHelpShown(), std::vector<int>{16});
  // Four misses for two remaining messages, which shows that the later kicks bring no more help.
  for (int kick = 0; kick < 4; ++kick) {
    ASSERT_TRUE(WaitForBall());
    Miss();
  }
  const std::vector<int>& shown = mode.GetHelpShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], 16);
  // The order of 17 and 18 is left open by comparing sets. Together with the size of 3, this means
  // that each was shown exactly once.
  EXPECT_EQ(std::set<int>(shown.begin() + 1, shown.end()), (std::set<int>{17, 18}));
}

TEST_F(TargetPracticeTest, TheResultsShowTheAccuracyAndTheBestGoesToTheLeaderboard) {
  Start<ClockedTargetPractice>();
  ASSERT_TRUE(ClearHelp());
  Hang(0, -1.0f, 1.2f);
  Hang(1, 0.75f, 1.2f);
  int points = 0;
  float seconds = 0.0f;
  // The first kick hits both hung targets for 1 + 10 + 20 = 31, and the second adds 1 for a plain
  // goal, giving the 32 that is reported and stored. Two targets over two kicks make the 100
  // percent, although one of the kicks hit nothing.
  Kick(VyrVector3(0.0f, 1.2f, 0.0f), points, seconds);
  Kick(kAside, points, seconds);
  ASSERT_TRUE(ClearHelp());
  // Leaves 0.2 seconds, so the game ends by its own clock within the frame limit.
  practice().RestartClock(0.2f);
  ASSERT_TRUE(RunUntil([this] { return mode_->HasGameEnded(); }));
  const TargetPracticeResultsScreen& results = practice().GetTargetResults();
  EXPECT_TRUE(results.IsOnScreen());
  EXPECT_EQ(results.GetTargetAccuracy()->GetText(), VyrString("100.00%"));
  EXPECT_EQ(results.GetTargets()->GetText(), VyrString("2"));
  EXPECT_EQ(SocialCount("setHighScore 32 398873"), 1);
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("targetpractice_high_score"), 32);
}

TEST_F(TargetPracticeTest, AchievementsWaitInTheQueueWhileTheModeRuns) {
  Start<ClockedTargetPractice>();
  VyrZuraDuzav::AwardAchievement("449744");
  // SetUp leaves the queue switched off, so it is the running mode that holds the achievement
  // back. It goes out only when the queue is processed.
  EXPECT_EQ(SocialCount("updateAchievement 449744"), 0);
  VyrZuraDuzav::ProcessAchievementsQueue();
  EXPECT_EQ(SocialCount("updateAchievement 449744"), 1);
}

TEST_F(TargetPracticeTest, TheSameSeedAndTouchesGiveTheSameLog) {
  std::vector<std::string> logs[2];
  std::vector<int> help[2];
  for (int run = 0; run < 2; ++run) {
    // The first run stores its best score, and the second must not start with it. Start seeds the
    // generator again by itself.
    ForgetStoredProgress();
    auto& mode = Start<ClockedTargetPractice>();
    ASSERT_TRUE(ClearHelp());
    ASSERT_TRUE(KickExample(0));
    ASSERT_TRUE(KickWide());
    ASSERT_TRUE(ClearHelp());
    mode.RestartClock(0.2f);
    ASSERT_TRUE(RunUntil([this] { return mode_->HasGameEnded(); }));
    runner->Play("", 30);
    // Copied, because the next Start destroys this runner and the mode.
    logs[run] = runner->Log();
    help[run] = mode.GetHelpShown();
  }
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_EQ(help[0], help[1]);
  // Two empty or very short logs would also be equal, so this makes sure there was something to
  // compare.
  EXPECT_GT(logs[0].size(), 20u);
}
