// The kick cycle played end to end: placing the ball, the demonstration kick into the goal, the
// other ways a kick ends, and repeatability.
#include <algorithm>
#include <cmath>

#include "engine/VyrCore/math/VyrMath.h"
#include "game/frontend/common/Statistics.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "tests/game/context/SwipeScript.h"
#include "tests/game/gameplay/world/WorldFixture.h"

namespace {

// Keeps the order and any repeats of `names`, so comparing the result with a list checks sequence
// and count together.
std::vector<std::string> Only(const std::vector<std::string>& names,
                              std::initializer_list<const char*> keep) {
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    if (std::find(keep.begin(), keep.end(), name) != keep.end()) kept.push_back(name);
  }
  return kept;
}

}  // namespace

using KickCycleTest = WorldFixture;

// The spots differ in height on purpose: above, on and below the ground. The height asked for is
// ignored and the ball's centre is put at 0.11.
TEST_F(KickCycleTest, APlacedBallStandsOnTheGroundWithTheCameraBehindItOnItsLine) {
  for (const VyrVector3& spot :
       {VyrVector3(1.0f, 4.0f, 12.0f), VyrVector3(-9.0f, 0.0f, 25.0f), VyrVector3(0.0f, -1.0f, 40.0f)}) {
    world->SetupNewKick(spot, VyrVector3::ZERO);
    const VyrVector3 ball = world->GetBall().GetPosition();
    EXPECT_FLOAT_EQ(ball.y, 0.11f);
    EXPECT_FLOAT_EQ(ball.x, spot.x);
    const VyrVector3 placed(spot.x, 0.11f, spot.z);
    // The line runs from the origin through the ball, and the camera stands 2 further out: for the
    // spot at z 40 it is at about z 42.
    const VyrVector3 expected = placed + placed.Unit() * 2.0f;
    const VyrVector3 camera = world->GetMainCamera().GetTransform().GetPosition();
    EXPECT_NEAR(camera.x, expected.x, 1e-4f);
    EXPECT_NEAR(camera.z, expected.z, 1e-4f);
    // The camera's height is fixed and does not follow that line.
    EXPECT_FLOAT_EQ(camera.y, 0.5f);
    EXPECT_TRUE(world->GetKickStates().GetActive().empty()) << "the blend state joins at the next frame";
  }
}

TEST_F(KickCycleTest, DemonstrationKickScoresAndFinishesAfterTheDelay) {
  const Statistics& statistics = Statistics::GetInstance();
  // The statistics are a single shared instance that may already hold kicks, so the test compares
  // differences.
  const int total_kicks = statistics.total_kicks;
  const int session_kicks = statistics.session_kicks;
  world->SetupNewKick(kDemoSpot, VyrVector3::ZERO);
  runner->Play("", 2);
  ASSERT_TRUE(world->IsBallPlaced());
  // Noted before the kick, to show later that the dead ball has taken over this same buffer.
  Kx8BallExtrapolationNode* flight_buffer = world->GetBall().GetBuffer();

  ASSERT_TRUE(PlayExampleKick(0));

  // GoalMissed is let through the filter though not expected, so a stray miss would fail the
  // comparison.
  EXPECT_EQ(
      Only(EventNames(),
           {"NewKick", "BallKicked", "GoalConverted", "GoalMissed", "TrackerInfo", "KickFinished"}),
      (std::vector<std::string>{"NewKick", "BallKicked", "GoalConverted", "TrackerInfo", "KickFinished"}));
  const int crossing = runner->FrameOf("event GoalConverted");
  const int finished = runner->FrameOf("event KickFinished");
  // 0.75 s at 60 frames a second, the crossing frame's own step counted.
  EXPECT_GE(finished - crossing, 44);
  // 0.75 times 60 is 45 frames; counting the crossing frame's own step can make it 44.
  EXPECT_LE(finished - crossing, 45);
  const VyrVector3 crossed = world->GetBall().last_event_position;
  EXPECT_LT(crossed.z, 0.0f);
  // Within this distance of the centre the crossing lies between the posts.
  EXPECT_LT(std::fabs(crossed.x), 3.7575f);
  EXPECT_EQ(statistics.total_kicks, total_kicks + 1);
  EXPECT_EQ(statistics.session_kicks, session_kicks + 1);
  EXPECT_GE(runner->FrameOf("social updateAchievement 357894"), 0);
  EXPECT_GE(runner->FrameOf("sound ballkick"), 0);
  EXPECT_GE(runner->FrameOf("sound goal"), 0);
  EXPECT_EQ(world->GetDeadBall().GetBuffer(), flight_buffer);
  EXPECT_TRUE(world->GetBall().hidden);
  EXPECT_GE(runner->FrameOf("stat total_kicks +1"), 0);
  // The finishing state is checked one frame after the event, when it must have left the active
  // ones.
  runner->Play("", 1);
  EXPECT_FALSE(world->GetKickStates().Has(&GameWorld::TriggerKickFinished));
}

TEST_F(KickCycleTest, TheSameSeedGivesTheSameLog) {
  std::vector<std::string> logs[2];
  for (std::vector<std::string>& log : logs) {
    StopWorld();
    // Seeded after the old world stops and before the new one starts, so random numbers drawn
    // during start-up repeat too.
    VyrMath::SeedRand(GameTestContext::kSeed);
    StartWorld();
    world->SetupNewKick(kDemoSpot, VyrVector3::ZERO);
    runner->Play("", 2);
    ASSERT_TRUE(PlayExampleKick(0));
    runner->Play("", 30);
    log = runner->Log();
  }
  EXPECT_EQ(logs[0], logs[1]);
  // Guards against two nearly empty logs passing as equal.
  EXPECT_GT(logs[0].size(), 5u);
}
