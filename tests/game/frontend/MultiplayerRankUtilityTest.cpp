// Ranks from multiplayer points, and the rank achievement queued through the bridge.
#include <gtest/gtest.h>

#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/multiplayer/MultiplayerRankUtility.h"
#include "tests/game/social_fake/FakeSocialClient.h"
#include "tests/game/social_fake/ScopedDocuments.h"

namespace {

// Checks the rank for points on both sides of several thresholds, then the achievement that goes
// with a rank. The second test puts a fake client behind the bridge, initialises it, and reads the
// bridge's queue to see what was awarded. The bridge outlives the test, so the fake is taken out
// again at the end.
TEST(MultiplayerRankUtilityTest, RankOfPoints) {
  // Negative points still give rank 1, 20 is the last value of rank 2 and 21 the first of rank 3.
  // Rank 12 starts at 165 and is still the answer at 100000.
  const struct {
    int points;
    int rank;
  } cases[] = {{-5, 1},   {0, 1},    {9, 1},    {10, 2},   {20, 2},     {21, 3},
               {144, 10}, {145, 11}, {164, 11}, {165, 12}, {100000, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(MultiplayerRankUtility::GetRank(c.points), c.rank);
  }
  EXPECT_EQ(MultiplayerRankUtility::GetMinimumThreshhold(12), 165);
  EXPECT_EQ(MultiplayerRankUtility::GetRankName(3), VyrString("[ID_MULTIPLAYER_RANK_03]"));
}

TEST(MultiplayerRankUtilityTest, RankAchievementIsQueuedAndTheFlagsSwitchedOff) {
  ScopedDocuments documents;
  auto owned = std::make_unique<FakeSocialClient>();
  // Taken before the move below, which leaves the pointer empty; the bridge then owns the fake.
  FakeSocialClient& fake = *owned;
  fake.userId = "7";
  VyrZuraDuzav::InstallClient(std::move(owned));
  VyrZuraDuzav::Initialise("Short", "Name", "key", "secret", VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT,
                           true, VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);

  // 145 is the lowest score of rank 11.
  MultiplayerRankUtility::CheckRankAchievements(145);
  ASSERT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue()[0].achievement_id, VyrString("835482"));
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue()[0].user_id, VyrString("7"));
  EXPECT_EQ(fake.countCalls("updateAchievement"), 0);

  VyrZuraDuzav::AwardAchievement("1");  // achievements are off again
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(fake.countCalls("updateAchievement"), 0);
  VyrZuraDuzav::InstallClient(nullptr);
}

}  // namespace
