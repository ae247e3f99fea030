// Practice: the replayed kick after a miss, the accuracy-driven blocker difficulty, the feature
// reminder across runs, and the toolbar's blocker level and last lost level.
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/modes/Practice.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {

// Plays Practice through swipes, raised goals and toolbar button releases, then compares what the
// world and the mode report before and after. Stored values are cleared once per test, not per
// start. Starting the mode again within a test therefore acts as a new run with the same storage,
// which the reminder test uses.
class PracticeTest : public ModeFixture {
 protected:
  // The cast is unchecked, so it is valid only after Start<Practice>.
  Practice& practice() { return static_cast<Practice&>(*mode_); }
  // The help message up, or the first one queued.
  int FirstHelp() {
    // A message on screen takes precedence. The front of the queue is used when nothing shows yet,
    // so a test can ask right after Start without playing frames.
    InGameHelp& help = mode_->GetHelp();
    if (help.MessageOnScreen()) return help.GetMessageOnScreen();
    return help.GetPendingMessages().empty() ? InGameHelp::kNoMessage : help.GetPendingMessages().front();
  }
  std::vector<const GameObject*> Blockers() {
    std::vector<const GameObject*> blockers;
    for (int i = 0; i < World().GetNumObjects(); ++i) {
      if (World().GetObject(i)->type == LevelGenerator::kBlockerType)
        blockers.push_back(World().GetObject(i));
    }
    return blockers;
  }
};

}  // namespace

TEST_F(PracticeTest, AMissReplaysTheSameSpotAndWindAndAGoalDoesNot) {
  Start<Practice>();
  ASSERT_TRUE(WaitForBall());
  // Taken by value, because the world's kick info has moved on to the next kick by the time
  // KickWide returns.
  const KickInfo missed = World().GetKickInfo();
  ASSERT_TRUE(KickWide());
  ASSERT_EQ(Count("event GoalMissed"), 1);
  const KickInfo replayed = World().GetKickInfo();
  EXPECT_EQ(replayed.position, missed.position);
  EXPECT_EQ(replayed.wind, missed.wind);

  ASSERT_TRUE(WaitForBall());
  ScoreAt(VyrVector3(0.0f, 1.0f, 0.0f));
  // Read right after the goal, with no frame in between: the next kick is set up while the kick's
  // end is being handled.
  EXPECT_NE(World().GetKickInfo().position, replayed.position);
  EXPECT_FALSE(practice().IsRetryPending());
}

TEST_F(PracticeTest, TheBlockerDifficultyFollowsAccuracyAndExactlySeventyFivePercentLowersIt) {
  Practice& mode = Start<Practice>();
  struct Case {
    int kicks;
    int goals;
    float after;  // from 5
  };
  // The bar is strictly above 75 percent. 3 of 4 is exactly 75 and lowers the difficulty by 0.5,
  // while 4 of 5 is 80 and raises it by 0.5. No kicks at all counts as a rise, and 1 of 4 lowers
  // it by the same 0.5 as 3 of 4, so the step does not depend on how far off the accuracy is.
  const Case cases[] = {{4, 3, 4.5f}, {5, 4, 5.5f}, {0, 0, 5.5f}, {4, 1, 4.5f}};
  for (const Case& c : cases) {
    // These two calls bring the difficulty back to 5 whether the case before left it at 4.5 or
    // 5.5.
    mode.IncreaseDifficulty(0);
    mode.IncreaseDifficulty(2);
    ASSERT_FLOAT_EQ(mode.GetBlockerDifficulty(), 5.0f);
    GoalTrackerInfo info;
    info.kicks = c.kicks;
    info.goals = c.goals;
    mode.OnAccuracyChanged(info);
    EXPECT_FLOAT_EQ(mode.GetBlockerDifficulty(), c.after) << c.goals << " of " << c.kicks;
  }
  // Never below 4.
  mode.IncreaseDifficulty(-10);
  EXPECT_FLOAT_EQ(mode.GetBlockerDifficulty(), 4.0f);
}

TEST_F(PracticeTest, TheFeatureReminderShowsAtMostTwiceAcrossRuns) {
  // Message 19 is the reminder. The first two runs show it and raise the stored count to 2. The
  // third and fourth show 20 instead and leave the count as it is.
  const int expected[] = {19, 19, 20, 20};
  for (const int help : expected) {
    Start<Practice>();
    EXPECT_EQ(FirstHelp(), help);
  }
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey(Practice::kReminderCountKey), 2);
}

TEST_F(PracticeTest, ToolbarShuffleBuildsABlockerLevelWithItsModels) {
  Start<Practice>();
  ASSERT_TRUE(WaitForBall());
  // The release is handled within this call. The level, its blockers and the ball spot are all
  // checked without playing another frame.
  World().ButtonReleased(Practice::kShuffleButton);
  EXPECT_EQ(practice().GetLevelKind(), Practice::kBlockerLevel);
  const std::vector<const GameObject*> blockers = Blockers();
  ASSERT_FALSE(blockers.empty());
  for (const GameObject* blocker : blockers) EXPECT_NE(blocker->model, nullptr);
  const VyrVector3 spot = practice().GetGenerator().GetBallPosition();
  EXPECT_FLOAT_EQ(World().GetBall().kick_position.x, spot.x);
  EXPECT_FLOAT_EQ(World().GetBall().kick_position.z, spot.z);
  EXPECT_EQ(World().GetKickInfo().wind, VyrVector3::ZERO);
}

TEST_F(PracticeTest, ToolbarRetryLoadsTheLastLostLevel) {
  LevelInfo suddendeath(LevelInfo::kSuddenDeath);
  // Stands in for a lost sudden death game by storing level 7 under the key that the retry button
  // reads.
  suddendeath.SaveLevelName(Practice::kLastDeathKey, 7);
  Start<Practice>();
  ASSERT_TRUE(WaitForBall());
  World().ButtonReleased(Practice::kRetryButton);
  EXPECT_EQ(practice().GetLevelKind(), Practice::kLastDeathLevel);
  // This level is loaded and not generated, so the expected spot comes from its own ball position
  // object and not from the generator.
  const GameObject* spot = World().GetFirstGameObjectOfType(LevelGenerator::kBallPositionType);
  ASSERT_NE(spot, nullptr);
  EXPECT_FLOAT_EQ(World().GetBall().kick_position.x, spot->position.x);
  EXPECT_FLOAT_EQ(World().GetBall().kick_position.z, spot->position.z);
  // The level stays after a miss, and its blockers carry their models.
  ASSERT_TRUE(KickWide());
  // Comparing the pointers shows that the very same object is still there, so the level was not
  // loaded again.
  EXPECT_EQ(World().GetFirstGameObjectOfType(LevelGenerator::kBallPositionType), spot);
  for (const GameObject* blocker : Blockers()) EXPECT_NE(blocker->model, nullptr);
}
