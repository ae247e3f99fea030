// The mode base: placement and wind after a reset, the difficulty ladder, multipliers, sweet goals,
// the pause menu's back button and a ready match, and the frame timer's modes.
#include <cmath>

#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/menus/PauseMenu.h"
#include "tests/game/gameplay/modes/ModeFixture.h"
#include "tests/game/gameplay/modes/PlainMode.h"

using GameModeBaseTest = ModeFixture;

// Each pass resets the difficulty before setting up a kick, so all twelve kicks are first-level
// ones. The side is drawn at random, but Start seeds the generator, so the number of kicks on the
// left is the same on every run. The two bounds on it prove that both sides came up.
TEST_F(GameModeBaseTest, AfterAResetTheBallStandsOneMetreToASideTwelveOutWithoutWind) {
  PlainMode& mode = Start<PlainMode>();
  int left = 0;
  for (int kick = 0; kick < 12; ++kick) {
    mode.ResetDifficulty();
    mode.SetupNewKick();
    const VyrVector3 spot = World().GetBall().kick_position;
    EXPECT_FLOAT_EQ(std::fabs(spot.x), 1.0f);
    EXPECT_FLOAT_EQ(spot.z, 12.0f);
    EXPECT_EQ(World().GetKickInfo().wind, VyrVector3::ZERO);
    left += spot.x < 0.0f;
  }
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 12);
}

// Seeding again before the second call makes both calls draw the same random numbers, so the
// position is the only thing that differs between the two winds. The side spot uses x = 16
// exactly, which pins that the boundary itself already gets the halved wind.
TEST_F(GameModeBaseTest, TheWindBlowsSidewaysAndIsHalvedBeyondSixteenMetresToTheSide) {
  PlainMode& mode = Start<PlainMode>();
  mode.IncreaseDifficulty(20);
  ASSERT_EQ(mode.GetWindRange(), 20);
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    VyrMath::SeedRand(seed);
    const VyrVector3 middle = mode.GetWindRestrictedRandom(VyrVector3(0.0f, 0.0f, 20.0f));
    VyrMath::SeedRand(seed);
    const VyrVector3 side = mode.GetWindRestrictedRandom(VyrVector3(16.0f, 0.0f, 20.0f));
    EXPECT_NEAR(side.Magnitude(), middle.Magnitude() / 2.0f, 1e-5f);
    // 12 / 3.6 is about 3.33, the strongest wind allowed at this range for a ball in the middle.
    EXPECT_LE(middle.Magnitude(), 12.0f / 3.6f + 1e-5f);
    EXPECT_NEAR(middle.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(middle.y, 0.0f);
    // 1.5707964 is a quarter turn in radians. Taking the absolute value accepts wind from the left
    // or the right.
    EXPECT_FLOAT_EQ(std::fabs(mode.GetWindAngle()), 1.5707964f);
  }
}

// The event count shows two rules at once. Asking for 15 raises the event with the capped 10, not
// with 15, and asking for 10 afterwards raises it again although the multiplier does not change.
TEST_F(GameModeBaseTest, TheMultiplierIsCappedAtTen) {
  PlainMode& mode = Start<PlainMode>();
  for (const auto& [asked, kept] : {std::pair{15, 10}, std::pair{10, 10}, std::pair{3, 3}, std::pair{1, 1}}) {
    mode.SetMultiplier(asked);
    EXPECT_EQ(mode.GetMultiplier(), kept) << asked;
  }
  EXPECT_EQ(Count("event Multiplier 10"), 2);
}

TEST_F(GameModeBaseTest, SweetGoalsAreByThePostsUnderTheBarOrNearACorner) {
  PlainMode& mode = Start<PlainMode>();
  struct Case {
    VyrVector3 crossing;
    bool sweet;
  };
  // Rows that share a coordinate bracket an edge. At height 1.0, x = 3.3 is sweet and 2.7 is not,
  // so the post's padding starts between them. In the middle, height 2.1 is sweet and 1.0 is not,
  // which does the same for the bar. Keep such pairs together when the padding changes.
  const Case cases[] = {
      {{3.3f, 1.0f, 0.0f}, true},   // inside the posts' padding
      {{0.0f, 2.1f, 0.0f}, true},   // under the bar's padding
      {{-3.0f, 0.3f, 0.0f}, true},  // within 1 m of a bottom corner
      {{3.0f, 2.0f, 0.0f}, true},   // within 1 m of a top corner
      {{0.0f, 1.0f, 0.0f}, false},  // the middle
      {{2.5f, 1.5f, 0.0f}, false},  // off every corner
      {{3.25f, 2.0f, 0.0f}, true},  // 0.92 m from the top corner
      {{2.7f, 1.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mode.IsSweetGoal(c.crossing), c.sweet) << c.crossing.x << ", " << c.crossing.y;
  }
}

// The band starts at 12 and gains 3 a goal for as long as it is below 50. Twelve goals give 48, so
// the thirteenth still counts and takes it to 51, past the limit. From then on the same calls
// widen the sideways spread instead.
TEST_F(GameModeBaseTest, TheDistanceBandClimbsThreeMetresAGoalToFiftyOneThenTheSpreadWidens) {
  PlainMode& mode = Start<PlainMode>();
  mode.ResetDifficulty();
  for (int goal = 1; goal <= 13; ++goal) {
    mode.IncreaseDifficulty(1);
    EXPECT_FLOAT_EQ(mode.GetPlacementSpread().z, 12.0f + 3.0f * static_cast<float>(goal)) << goal;
    EXPECT_FLOAT_EQ(mode.GetPlacementSpread().x, 3.0f);
    // The near edge moves out by only 1 a goal while the far edge moves by 3, so the band gets
    // deeper as it climbs.
    EXPECT_FLOAT_EQ(mode.GetPlacementMinimum().z, 12.0f + static_cast<float>(goal));
  }
  EXPECT_FLOAT_EQ(mode.GetPlacementSpread().z, 51.0f);
  for (int goal = 1; goal <= 20; ++goal) {
    mode.IncreaseDifficulty(1);
    EXPECT_FLOAT_EQ(mode.GetPlacementSpread().z, 51.0f);
  }
  // 3 + 3 a goal until it reaches 50 or more.
  EXPECT_FLOAT_EQ(mode.GetPlacementSpread().x, 51.0f);
  // The wind range gains one per goal in both stages: 13 + 20 = 33.
  EXPECT_EQ(mode.GetWindRange(), 33);
  // However far out the band, the ball stays within 50 m and 25 m of the side.
  for (int kick = 0; kick < 40; ++kick) {
    mode.SetupNewKick();
    const VyrVector3 spot = World().GetBall().kick_position;
    EXPECT_LE(std::fabs(spot.x), 25.0f);
    EXPECT_LE(spot.z, 50.0f);
    // 25 is the near edge reached at the thirteenth goal, 12 + 13.
    EXPECT_GE(spot.z, 25.0f);
  }
}

namespace {

// The match networking's handler list, for a test that needs it.
class NetHandlers {
 public:
  // Tying the list to a scope makes sure CleanUp runs even when a failed ASSERT returns from the
  // test early.
  NetHandlers() { NetHandlerManager::Initialise(); }
  ~NetHandlers() { NetHandlerManager::CleanUp(); }
  // A copy would call CleanUp a second time for a single Initialise.
  NetHandlers(const NetHandlers&) = delete;
  NetHandlers& operator=(const NetHandlers&) = delete;
};

}  // namespace

TEST_F(GameModeBaseTest, TheBackButtonOpensThePauseMenuAndAReadyMatchLeavesForHeadToHead) {
  // Declared before Start, so the handler list is there by the time the mode is built.
  const NetHandlers handlers;
  PlainMode& mode = Start<PlainMode>();
  runner->Play("", 5);
  ASSERT_FALSE(mode.GetPauseMenu().IsOpen());
  // The button is held for exactly one frame and then released, so the later frames do not see it
  // as still pressed.
  GameTestContext::Get().SetBackButtonPressed(true);
  runner->Play("", 1);
  GameTestContext::Get().SetBackButtonPressed(false);
  EXPECT_TRUE(mode.GetPauseMenu().IsOpen());
  // While the menu shows, play stands still.
  const VyrVector3 camera = World().GetMainCamera().GetTransform().GetPosition();
  runner->Play("", 30);
  EXPECT_EQ(World().GetMainCamera().GetTransform().GetPosition(), camera);

  // The frame is noted before the ready message goes out, so the difference below covers the whole
  // wait. The exit screen is set during the send itself, with no frame played in between. The
  // delay is turned from seconds into frames at 60 a second, and one frame is allowed for
  // rounding.
  const int ready = runner->Frame();
  NetHandlerManager::SendMatchReady();
  EXPECT_EQ(mode.GetPauseMenu().GetExitScreen(), 7);
  ASSERT_TRUE(RunUntil([this] { return Count("screen 7") > 0; }));
  // The open menu shows its quote for the quit delay first.
  EXPECT_GE(runner->FrameOf("screen 7") - ready, static_cast<int>(PauseMenu::kQuitDelay * 60) - 1);
}

TEST_F(GameModeBaseTest, AMatchReadyWithTheMenuClosedLeavesAtOnce) {
  const NetHandlers handlers;
  Start<PlainMode>();
  runner->Play("", 2);
  const int ready = runner->Frame();
  NetHandlerManager::SendMatchReady();
  ASSERT_TRUE(RunUntil([this] { return Count("screen 7") > 0; }));
  // Two frames at most, against the full quit delay when the menu is open.
  EXPECT_LE(runner->FrameOf("screen 7") - ready, 2);
}

TEST_F(GameModeBaseTest, ThrottleIsOffAndSlowModeFollowsTheDashboard) {
  IPhoneAnimationTimer& timer = GameTestContext::Get().controller().animTimer();
  // Throttling is switched on first, so the check after Start can only pass if starting the mode
  // turned it off.
  timer.setThrottled_mode(true);
  Start<PlainMode>();
  EXPECT_FALSE(timer.throttled_mode());
  VyrZuraDuzav::dashboardWillAppear();
  // The mode is given one frame after each dashboard call before slow mode is checked.
  runner->Play("", 1);
  EXPECT_TRUE(timer.slow_mode());
  VyrZuraDuzav::dashboardDidDisappear();
  runner->Play("", 1);
  EXPECT_FALSE(timer.slow_mode());
}

TEST_F(GameModeBaseTest, AScoreAdditionIsMultipliedAndARestartStartsAfresh) {
  PlainMode& mode = Start<PlainMode>();
  mode.SetMultiplier(3);
  // The multiplier applies to the points added: 2 x 3 = 6. The event carries the new total and is
  // raised once for the addition.
  mode.AddScore(2);
  EXPECT_EQ(mode.GetScoreInfo(0)->score, 6);
  EXPECT_EQ(Count("event ScoreChanged 6"), 1);
  mode.GameOver();
  EXPECT_EQ(SocialCount("setHighScore"), 0) << "no leaderboard";
  EXPECT_TRUE(mode.HasGameEnded());
  // A restart has to clear the ended flag, the score and the multiplier together, otherwise the
  // next game would begin with the 6 points or the factor of 3.
  mode.RestartGame();
  EXPECT_FALSE(mode.HasGameEnded());
  EXPECT_EQ(mode.GetScoreInfo(0)->score, 0);
  EXPECT_EQ(mode.GetMultiplier(), 1);
}
