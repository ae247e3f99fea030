// Goal tracker driven by scripted events, the fake client recording the achievements it awards:
// a kick counts once, streaks reset on a miss, the statistics follow, and the whole threshold
// table with its exclusive alternatives and the enable flag that gates only the goal awards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/common/Statistics.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/ScoredTarget.h"
#include "tests/game/gameplay/GameEventLists.h"
#include "tests/game/social_fake/BridgeWithFake.h"

namespace {

// The owner selects the record a hit counts for, and a speed above zero, such as 1.5, makes the
// target a moving one.
class TestTarget : public ScoredTarget {
 public:
  TestTarget(int player, float speed) : player_(player), speed_(speed) {}
  int GetOwningPlayer() const override { return player_; }
  float GetMovementSpeed() const override { return speed_; }

 private:
  int player_;
  float speed_;
};

class GoalTrackerTest : public BridgeWithFake {
 protected:
  // Two players give records 0 and 1. The bridge is initialised here so that awards reach the fake
  // client, whose calls the tests count.
  GoalTrackerTest() : tracker(2) {
    InitialiseBridge();
    Statistics::GetInstance().Reset();
    tracker.SetupGameEvents(lists.Record());
  }

  // `new_kick` has to come first: the tracker lets a kick be decided once, so without it a second
  // goal would be ignored.
  void Goal(int player = 0, float distance = 15.0f) {
    const KickInfo kick = KickFrom(player, distance);
    lists.new_kick(kick);
    lists.goal_converted(kick);
  }
  void Miss(int player = 0) {
    const KickInfo kick = KickFrom(player, 15.0f);
    lists.new_kick(kick);
    lists.goal_missed(kick);
  }
  // The sweet event comes on top of an ordinary goal, so the goal streak and the sweet streak both
  // grow by one.
  void SweetGoal(float distance = 15.0f) {
    Goal(0, distance);
    lists.sweet_goal_converted(KickFrom(0, distance));
  }
  // The space after the id keeps it from matching a longer id that begins with the same digits.
  int Awarded(const std::string& id) { return fake().countCalls("updateAchievement " + id + " "); }
  int AchievementCalls() { return fake().countCalls("updateAchievement "); }

  // Declared before the tracker, so the lists are destroyed after it and still exist when it
  // unsubscribes.
  GameEventLists lists;
  GoalTracker tracker;
};

}  // namespace

TEST_F(GoalTrackerTest, FirstKickScoredAwardsOnceAndCountsStatistics) {
  Goal();
  EXPECT_EQ(Awarded("357894"), 1);
  Goal();
  EXPECT_EQ(Awarded("357894"), 1);
  const GoalTrackerInfo& record = tracker.records[0];
  EXPECT_TRUE(record.converted);
  EXPECT_EQ(record.goals, 2);
  EXPECT_EQ(record.kicks, 2);
  EXPECT_EQ(record.goal_streak, 2);
  EXPECT_EQ(Statistics::GetInstance().total_converts, 2);
  EXPECT_EQ(Statistics::GetInstance().session_converts, 2);
  EXPECT_EQ(Statistics::GetInstance().longest_streak, 2);
}

TEST_F(GoalTrackerTest, FirstKickMissedThenScoredIsNotAFirstKickScored) {
  Miss();
  // The miss was kick one, which makes this goal kick two and too late for the first-kick award.
  Goal();
  EXPECT_EQ(Awarded("357894"), 0);
}

TEST_F(GoalTrackerTest, AKickCountsOnce) {
  const KickInfo kick = KickFrom(0, 15.0f);
  lists.new_kick(kick);
  lists.goal_missed(kick);
  // The miss has already decided this kick, so the goal is dropped: `goals` stays 0 and the miss
  // streak stays 1. The next `new_kick` opens the decision again.
  lists.goal_converted(kick);
  const GoalTrackerInfo& record = tracker.records[0];
  EXPECT_EQ(record.kicks, 1);
  EXPECT_EQ(record.goals, 0);
  EXPECT_EQ(record.miss_streak, 1);
  EXPECT_FALSE(record.converted);
  EXPECT_EQ(Statistics::GetInstance().total_converts, 0);
  lists.new_kick(kick);
  lists.goal_converted(kick);
  EXPECT_EQ(tracker.records[0].goals, 1);
}

TEST_F(GoalTrackerTest, FiveGoalsInARowAwardOnlyWithoutAMissAtFour) {
  // Four goals bring the streak to 4, the miss clears it and the next goal makes it 1, so five
  // goals in total award nothing. Four more reach 5, and the award comes.
  for (int i = 0; i < 4; ++i) Goal();
  Miss();
  Goal();
  EXPECT_EQ(Awarded("357834"), 0);
  EXPECT_EQ(tracker.records[0].goal_streak, 1);
  for (int i = 0; i < 4; ++i) Goal();
  EXPECT_EQ(Awarded("357834"), 1);
  EXPECT_EQ(Statistics::GetInstance().longest_streak, 5);
}

TEST_F(GoalTrackerTest, LongestConvertRoundsTheDistance) {
  Statistics::GetInstance().longest_convert = 19.0f;
  // 19.6 is stored as 20, which beats the 19 set above. 19.4 is below 20 with or without rounding.
  Goal(0, 19.6f);
  EXPECT_EQ(Statistics::GetInstance().longest_convert, 20.0f);
  Goal(0, 19.4f);  // shorter than the record: unchanged
  EXPECT_EQ(Statistics::GetInstance().longest_convert, 20.0f);
}

TEST_F(GoalTrackerTest, GoalStreakThresholds) {
  struct Case {
    int goals;
    const char* id;
  };
  // The cases share one tracker and one fake client, so each compares with its own `before` count.
  // For 10, nine goals must add nothing and the tenth exactly one call.
  for (const Case c : {Case{5, "357834"}, Case{10, "357844"}, Case{25, "357854"}, Case{50, "357864"}}) {
    SCOPED_TRACE(c.id);
    lists.restart();
    // The miss makes the streak start from 0 whatever the restart leaves, and it uses up the first
    // kick.
    Miss();
    const int before = Awarded(c.id);
    for (int i = 0; i < c.goals - 1; ++i) Goal();
    EXPECT_EQ(Awarded(c.id), before);
    Goal();
    EXPECT_EQ(Awarded(c.id), before + 1);
  }
}

TEST_F(GoalTrackerTest, OnlyGoalAwardsFollowTheEnableFlag) {
  tracker.SetAchievementsEnabled(false);
  // Five goals in a row starting with the first kick would earn both goal awards, yet neither
  // comes while the flag is off. The sweet streak passes 3 on the way and awards once, not again
  // at 4 and 5.
  for (int i = 0; i < 5; ++i) SweetGoal();
  TestTarget still(0, 0.0f);
  lists.bullseye_hit(&still);
  EXPECT_EQ(Awarded("357894"), 0);
  EXPECT_EQ(Awarded("357834"), 0);
  EXPECT_EQ(Awarded("357874"), 1);  // sweet streak 3
  EXPECT_EQ(Awarded("449744"), 1);  // bullseye streak 1
}

TEST_F(GoalTrackerTest, SweetGoalThresholdsAndLongSweetGoals) {
  struct Case {
    int sweet_goals;
    const char* id;
  };
  for (const Case c : {Case{3, "357874"}, Case{9, "357884"}, Case{21, "835342"}}) {
    SCOPED_TRACE(c.id);
    // The restart returns the sweet streak to 0, so each case needs its full number of sweet
    // goals.
    lists.restart();
    const int before = Awarded(c.id);
    for (int i = 0; i < c.sweet_goals - 1; ++i) SweetGoal();
    EXPECT_EQ(Awarded(c.id), before);
    SweetGoal();
    EXPECT_EQ(Awarded(c.id), before + 1);
  }
  lists.restart();
  // Four goals from 20.0 count as long, while 19.9 does not and is not rounded up. The one from 25
  // is the fifth and awards. The short goal in between does not reset the count, so this is a
  // total and not a streak.
  for (int i = 0; i < 4; ++i) SweetGoal(20.0f);
  SweetGoal(19.9f);
  EXPECT_EQ(Awarded("357964"), 0);
  SweetGoal(25.0f);
  EXPECT_EQ(Awarded("357964"), 1);
  EXPECT_EQ(tracker.records[0].long_sweet_goals, 5);
}

TEST_F(GoalTrackerTest, SweetStreakEndsOnAMissOrAnUnsweetGoal) {
  SweetGoal();
  SweetGoal();
  // This ends the streak at 2 but keeps the total, so the next sweet goal gives a streak of 1 and
  // a total of 3.
  lists.sweet_goal_not_converted(KickFrom(0, 15.0f));
  SweetGoal();
  EXPECT_EQ(tracker.records[0].sweet_streak, 1);
  EXPECT_EQ(tracker.records[0].sweet_goals, 3);
  Miss();
  EXPECT_EQ(tracker.records[0].sweet_streak, 0);
  EXPECT_FALSE(tracker.records[0].sweet);
  EXPECT_EQ(Statistics::GetInstance().total_sweet_spots, 3);
}

TEST_F(GoalTrackerTest, BullseyeAndTargetThresholdsAreExclusiveAlternatives) {
  TestTarget still(0, 0.0f);
  // A first bullseye awards its streak of 1 even when the target streak reaches 3 with it.
  lists.target_hit(&still);
  lists.target_hit(&still);
  // A bullseye also lengthens the target streak, here from 2 to 3, but one hit makes just one of
  // the two awards.
  lists.bullseye_hit(&still);
  EXPECT_EQ(Awarded("449744"), 1);
  EXPECT_EQ(Awarded("449724"), 0);

  struct Case {
    int hits;
    const char* id;
  };
  for (const Case c : {Case{3, "449724"}, Case{10, "449734"}, Case{20, "449764"}, Case{30, "449784"}}) {
    SCOPED_TRACE(c.id);
    // Killing the bullseye streak clears the target streak too, so each case counts its hits from
    // 0.
    lists.kill_bullseye_streak(0);
    const int before = Awarded(c.id);
    for (int i = 0; i < c.hits - 1; ++i) lists.target_hit(&still);
    EXPECT_EQ(Awarded(c.id), before);
    lists.target_hit(&still);
    EXPECT_EQ(Awarded(c.id), before + 1);
  }
  lists.kill_bullseye_streak(0);
  for (int i = 0; i < 4; ++i) lists.bullseye_hit(&still);
  EXPECT_EQ(Awarded("449754"), 0);
  lists.bullseye_hit(&still);
  EXPECT_EQ(Awarded("449754"), 1);
  EXPECT_EQ(Statistics::GetInstance().longest_bullseye_streak, 5);
  // The 30 comes from the last case above. The five bullseyes that followed a kill brought the
  // target streak only to 5.
  EXPECT_EQ(Statistics::GetInstance().longest_target_streak, 30);
}

TEST_F(GoalTrackerTest, MovingBullseyeStreakNeedsMovingTargets) {
  TestTarget moving(0, 1.5f);
  TestTarget still(0, 0.0f);
  lists.bullseye_hit(&moving);
  lists.bullseye_hit(&moving);
  // A bullseye on a still target drops the moving streak from 2 to 0, so three more moving ones
  // are needed for the award.
  lists.bullseye_hit(&still);
  EXPECT_EQ(tracker.records[0].moving_bullseye_streak, 0);
  for (int i = 0; i < 2; ++i) lists.bullseye_hit(&moving);
  EXPECT_EQ(Awarded("449794"), 0);
  lists.bullseye_hit(&moving);
  EXPECT_EQ(Awarded("449794"), 1);
  // A plain hit ends both bullseye streaks even though this target moves.
  lists.target_hit(&moving);
  EXPECT_EQ(tracker.records[0].moving_bullseye_streak, 0);
  EXPECT_EQ(tracker.records[0].bullseye_streak, 0);
}

TEST_F(GoalTrackerTest, TargetsCountForTheirOwnerAndStatistics) {
  TestTarget second_players(1, 0.0f);
  lists.target_hit(&second_players);
  lists.bullseye_hit(&second_players);
  EXPECT_EQ(tracker.records[0].targets_hit, 0);
  // A bullseye counts as a target hit as well, so one plain hit and one bullseye make 2 hits and 1
  // bullseye.
  EXPECT_EQ(tracker.records[1].targets_hit, 2);
  EXPECT_EQ(tracker.records[1].bullseyes, 1);
  EXPECT_TRUE(tracker.records[1].bullseye);
  EXPECT_EQ(Statistics::GetInstance().num_targets_hit, 2);
  EXPECT_EQ(Statistics::GetInstance().num_bullseyes_hit, 1);
  // Owner 7 lies outside the two records. This hit and the null target after it must leave record
  // 1 at 2.
  TestTarget nobodys(7, 0.0f);
  lists.target_hit(&nobodys);  // logged and ignored, statistics still count the hit
  lists.bullseye_hit(nullptr);
  EXPECT_EQ(tracker.records[1].targets_hit, 2);
}

TEST_F(GoalTrackerTest, KillStreaksAndResetKeepWhatTheyShould) {
  Goal();
  lists.sweet_goal_converted(KickFrom(0, 15.0f));
  // Killing a streak clears the goal and sweet streaks but leaves totals such as `goals` as they
  // were.
  lists.kill_streak(0);
  EXPECT_EQ(tracker.records[0].goal_streak, 0);
  EXPECT_EQ(tracker.records[0].sweet_streak, 0);
  EXPECT_EQ(tracker.records[0].goals, 1);
  TestTarget moving(0, 2.0f);
  lists.bullseye_hit(&moving);
  lists.kill_bullseye_streak(0);
  EXPECT_EQ(tracker.records[0].target_streak, 0);
  EXPECT_EQ(tracker.records[0].bullseye_streak, 0);
  EXPECT_EQ(tracker.records[0].moving_bullseye_streak, 0);
  EXPECT_EQ(tracker.records[0].bullseyes, 1);

  lists.restart();
  const GoalTrackerInfo& record = tracker.records[0];
  // `converted` was set by the goal above and outlives the restart, unlike the sweet and bullseye
  // flags.
  EXPECT_TRUE(record.converted);
  EXPECT_FALSE(record.sweet);
  EXPECT_FALSE(record.bullseye);
  // These are counts that do not go below zero, so a sum of 0 means each of them was reset.
  EXPECT_EQ(record.goals + record.kicks + record.bullseyes + record.targets_hit + record.sweet_goals, 0);
  // Reset also forgets that the kick was decided.
  lists.goal_converted(KickFrom(0, 15.0f));
  EXPECT_EQ(tracker.records[0].goals, 1);
}
