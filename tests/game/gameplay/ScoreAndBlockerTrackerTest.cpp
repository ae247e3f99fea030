// Score tracker (additions against the best and the starting best, reset, new kicks) and blocker
// tracker (hits per kick, the statistic and its two achievements), driven through the event lists.
#include <gtest/gtest.h>

#include "game/frontend/common/Statistics.h"
#include "game/gameplay/events/BlockerTracker.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "tests/game/gameplay/GameEventLists.h"
#include "tests/game/social_fake/BridgeWithFake.h"

namespace {

class ScoreTrackerTest : public ::testing::Test {
 protected:
  ScoreTrackerTest() : tracker(2, lists.Record()) {}
  // The score grows by points times multiplier, so Add(10, 2) is worth 20.
  void Add(int points, int multiplier, int player = 0) {
    lists.score_increase(ScoreAdditionInfo{player, points, multiplier});
  }
  // GetEntry returns null for an unknown player, so this may be used just for players 0 and 1.
  const ScoreInfo& Entry(int player = 0) const { return *tracker.GetEntry(player); }

  // Must stay above `tracker`: members are built in declaration order, and the tracker's
  // initialiser already calls Record on the lists.
  GameEventLists lists;
  ScoreTracker tracker;
};

}  // namespace

TEST_F(ScoreTrackerTest, PassingTheBestSetsBothFlagsOnceAndRaisesIt) {
  tracker.SetHighScore(0, 100);
  Add(90, 1);
  EXPECT_FALSE(Entry().passed_best);
  // 90 + 10 * 2 = 110 passes the best of 100, which then rises to 110 while the starting best
  // stays at 100.
  Add(10, 2);
  EXPECT_EQ(Entry().score, 110);
  EXPECT_EQ(Entry().best, 110);
  EXPECT_TRUE(Entry().passed_best);
  EXPECT_TRUE(Entry().passed_starting_best);
  Add(5, 1);
  EXPECT_EQ(Entry().best, 115);
  EXPECT_FALSE(Entry().passed_starting_best);  // the old score was already past it
  EXPECT_TRUE(Entry().passed_best);            // the best moves with the score
  EXPECT_EQ(Entry().starting_best, 100);
}

TEST_F(ScoreTrackerTest, LandingOnTheBestDoesNotPassIt) {
  tracker.SetHighScore(0, 50);
  // 25 * 2 lands exactly on 50, and passing takes a score strictly above the best.
  Add(25, 2);
  EXPECT_EQ(Entry().score, 50);
  EXPECT_FALSE(Entry().passed_best);
  EXPECT_FALSE(Entry().passed_starting_best);
  EXPECT_EQ(Entry().best, 50);
}

TEST_F(ScoreTrackerTest, ResetKeepsTheBestForTheNextGame) {
  tracker.SetHighScore(0, 20);
  Add(30, 1);
  lists.restart();
  EXPECT_EQ(Entry().score, 0);
  EXPECT_EQ(Entry().best, 30);
  EXPECT_FALSE(Entry().passed_best);
  // 25 is below the best of 30 carried over from the first game but above the starting best of 20,
  // so the two flags differ.
  Add(25, 1);
  EXPECT_FALSE(Entry().passed_best);  // compared against the raised best
  EXPECT_TRUE(Entry().passed_starting_best);
}

TEST_F(ScoreTrackerTest, NewKickClearsPassedStartingBestOfItsPlayerOnly) {
  Add(10, 1, 0);
  Add(10, 1, 1);
  // The kick belongs to player 0, so player 1 keeps the flag, and `passed_best` survives for both.
  lists.new_kick(KickFrom(0, 12.0f));
  EXPECT_FALSE(Entry(0).passed_starting_best);
  EXPECT_TRUE(Entry(0).passed_best);
  EXPECT_TRUE(Entry(1).passed_starting_best);
}

TEST_F(ScoreTrackerTest, SetHighScoreBelowTheScoreCountsAsPassed) {
  Add(40, 1);
  // The score of 40 is compared at once and sets both flags, but the best is stored as the given
  // 30 and not raised to 40.
  tracker.SetHighScore(0, 30);
  EXPECT_TRUE(Entry().passed_best);
  EXPECT_TRUE(Entry().passed_starting_best);
  EXPECT_EQ(Entry().best, 30);
  Add(1, 1, 5);  // no such player: logged, nothing changes
  EXPECT_EQ(tracker.GetEntry(5), nullptr);
}

class BlockerTrackerTest : public BridgeWithFake {
 protected:
  BlockerTrackerTest() {
    InitialiseBridge();
    Statistics::GetInstance().Reset();
    tracker.SetupGameEvents(lists.Record());
  }
  GameEventLists lists;
  BlockerTracker tracker;
};

TEST_F(BlockerTrackerTest, TwoHitsInOneKickAwardOnce) {
  lists.new_kick(KickFrom(0, 20.0f));
  lists.obstacle_hit();
  EXPECT_EQ(fake().countCalls("updateAchievement 357934 "), 0);
  // The award comes when the count for this kick reaches 2, and the third hit does not repeat it.
  // The statistic counts all three.
  lists.obstacle_hit();
  lists.obstacle_hit();
  EXPECT_EQ(fake().countCalls("updateAchievement 357934 "), 1);
  EXPECT_EQ(Statistics::GetInstance().num_blockers_struck, 3);
  lists.new_kick(KickFrom(0, 20.0f));
  EXPECT_EQ(tracker.GetHitsThisKick(), 0);
  // The new kick put the count back to 0, so this hit makes it 1, too few for an award.
  lists.obstacle_hit();
  EXPECT_EQ(fake().countCalls("updateAchievement 357934 "), 1);
}

TEST_F(BlockerTrackerTest, HundredthBlockerStruckAwards) {
  // Starting from 98, the hits give 99, 100 and 101, and just the one reaching 100 awards. A new
  // kick before each hit keeps the count per kick at 1, so the award for two hits stays out of it.
  Statistics::GetInstance().num_blockers_struck = 98;
  lists.new_kick(KickFrom(0, 20.0f));
  lists.obstacle_hit();
  EXPECT_EQ(fake().countCalls("updateAchievement 357974 "), 0);
  lists.new_kick(KickFrom(0, 20.0f));
  lists.obstacle_hit();
  EXPECT_EQ(fake().countCalls("updateAchievement 357974 "), 1);
  lists.new_kick(KickFrom(0, 20.0f));
  lists.obstacle_hit();
  EXPECT_EQ(fake().countCalls("updateAchievement 357974 "), 1);
}
