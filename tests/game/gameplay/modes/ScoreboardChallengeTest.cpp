// The scoring modes' base: flames on every third goal in a row, out on a miss and at game over.
#include "game/gameplay/modes/ScoreboardChallenge.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {


// The base as it stands, restarted once built.
class ScoreboardMode : public ScoreboardChallenge {
 public:
  explicit ScoreboardMode(int quote_id) : ScoreboardChallenge(quote_id, VyrString(), VyrString()) {
    RestartGame();
  }
};

using ScoreboardChallengeTest = ModeFixture;

}  // namespace

TEST_F(ScoreboardChallengeTest, EveryThirdGoalInARowLightsTheFlamesAndAMissPutsThemOut) {
  Start<ScoreboardMode>();
  const bool lit_after[] = {false, false, true, true, true, true};
  for (int goal = 0; goal < 6; ++goal) {
    SCOPED_TRACE(goal + 1);
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kGoalMiddle);
    EXPECT_EQ(World().AreFlamesEnabled(), lit_after[goal]);
  }
  EXPECT_EQ(mode_->GetFlameStreaks(), 1) << "the sixth goal finds them lit";
  ASSERT_TRUE(WaitForBall());
  Miss();
  EXPECT_FALSE(World().AreFlamesEnabled());
  for (int goal = 0; goal < 3; ++goal) {
    ASSERT_TRUE(WaitForBall());
    ScoreAt(kGoalMiddle);
  }
  EXPECT_TRUE(World().AreFlamesEnabled());
  EXPECT_EQ(mode_->GetFlameStreaks(), 2);
  mode_->GameOver();
  EXPECT_FALSE(World().AreFlamesEnabled());
  EXPECT_EQ(mode_->GetMultiplier(), 1);
}
