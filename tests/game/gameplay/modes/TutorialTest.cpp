// The tutorial's stages: any goal in the first two, only a sweet goal in stage 2, only a goal
// through a blocker in stage 3, and the end after stage 5 with its achievement.
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/gameplay/modes/Tutorial.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {


class TutorialTest : public ModeFixture {
 protected:
  Tutorial& tutorial() { return static_cast<Tutorial&>(*mode_); }
  // Plays the ball into the goal at `crossing`, after a blocker strike when `struck`.
  void Goal(const VyrVector3& crossing, bool struck = false) {
    ASSERT_TRUE(WaitForBall());
    // The strike is reported through the mode's own event, so no ball has to hit a blocker. It
    // must come before the goal that it is to count for.
    if (struck) (*mode_->GetGameEvents().world.obstacle_hit)();
    ScoreAt(crossing);
  }
  void ReachStage(int stage) {
    // Plays whatever goal the current stage accepts: the top corner for the sweet stage, a struck
    // blocker for the blocker stage, the middle otherwise.
    while (tutorial().GetStage() < stage) {
      const int before = tutorial().GetStage();
      Goal(before == Tutorial::kSweetGoalStage ? kGoalTopCorner : kGoalMiddle,
           before == Tutorial::kBlockerStage);
      // Each goal must advance exactly one stage. Leaving here on a failure also keeps the loop
      // from running forever on a stage that rejects its goal.
      ASSERT_EQ(tutorial().GetStage(), before + 1);
    }
  }
};

}  // namespace

TEST_F(TutorialTest, TheFirstStagesTakeAnyGoalAndAMissShowsNineOrTen) {
  Start<Tutorial>();
  ASSERT_TRUE(KickExample(0));
  EXPECT_EQ(tutorial().GetStage(), 1);
  ASSERT_TRUE(WaitForBall());
  Miss();
  EXPECT_EQ(tutorial().GetStage(), 1);
  EXPECT_TRUE(VisiblePopup() == 9 || VisiblePopup() == 10) << VisiblePopup();
}

TEST_F(TutorialTest, StageTwoTakesOnlyASweetGoal) {
  Start<Tutorial>();
  ReachStage(2);
  ASSERT_TRUE(WaitForBall());
  EXPECT_TRUE(World().GetSweetSpotIndicator().IsShown());
  Goal(kGoalMiddle);
  EXPECT_EQ(tutorial().GetStage(), 2);
  EXPECT_EQ(VisiblePopup(), Tutorial::kMissedPopup);
  // The 2 comes from the goals that passed stages 0 and 1.
  EXPECT_EQ(mode_->GetScoreInfo(0)->score, 2) << "a rejected goal scores nothing";
  Goal(kGoalTopCorner);
  EXPECT_EQ(tutorial().GetStage(), 3);
}

TEST_F(TutorialTest, StageThreeTakesOnlyAGoalThatStruckABlocker) {
  Start<Tutorial>();
  ReachStage(3);
  ASSERT_TRUE(WaitForBall());
  EXPECT_TRUE(World().AreFlamesEnabled());
  Goal(kGoalMiddle);
  EXPECT_EQ(tutorial().GetStage(), 3);
  EXPECT_EQ(VisiblePopup(), Tutorial::kMissedPopup);
  // The crossing is the same as in the rejected goal, so only the strike makes the difference.
  Goal(kGoalMiddle, true);
  EXPECT_EQ(tutorial().GetStage(), 4);
}

TEST_F(TutorialTest, AfterStageFiveTheNextSetUpEndsTheTutorialAndAwardsItsAchievement) {
  Start<Tutorial>();
  ReachStage(5);
  // Without an id this matches updates of any achievement.
  EXPECT_EQ(SocialCount("updateAchievement"), 0) << "achievements are held back";
  // Read while the sixth kick is already set up, so any further set-up would raise the count.
  const int kicks = Count("event NewKick");
  Goal(kGoalMiddle);
  EXPECT_EQ(tutorial().GetStage(), 6);
  EXPECT_EQ(Count("event NewKick"), kicks) << "no seventh kick";
  EXPECT_EQ(Count("event GameOver"), 1);
  // The queue is not processed by the test here, unlike in the timed modes: the ending itself
  // sends the award.
  EXPECT_EQ(SocialCount("updateAchievement 357924"), 1);
  EXPECT_TRUE(tutorial().GetResultsScreen().IsOnScreen());
  // Another second shows that no late kick follows the end.
  runner->Play("", 60);
  EXPECT_EQ(Count("event NewKick"), kicks);
}
