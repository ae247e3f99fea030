// The local kick factory on scripted swipes: the launch of a straight swipe, power against camera
// distance and wind, how many gesture segments set the direction, the camera's facing, the field
// of view it copies, the ball's screen position, and the aftertouch read from the finger after
// arming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/game/context/SwipeScript.h"
#include "tests/game/gameplay/kick/KickFixture.h"

namespace {

// Absolute tolerance for each component; the aftertouch checks pass the wider 1e-3 instead.
constexpr float kFactoryEps = 1e-4f;
// The direction's x scale for a 90 degree field of view: atan(pi / 4).
const float kFieldOfViewScale = std::atan(std::numbers::pi_v<float> / 4.0f);

// Checks the three components with non-fatal expectations, so a miss on one axis still lets the
// others report. Failures point into this helper, so tests that loop over cases need SCOPED_TRACE
// to tell which case failed.
void ExpectNear(const VyrVector3& actual, const VyrVector3& expected, float tolerance = kFactoryEps) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using KickParameterFactoryLocalTest = KickFixture;

// The second point is 30 above the start and the third 70, so the kick arms on the third touch,
// which is frame 2 counted from 0. The segments (0, 30) and (0, 40) average to (0, 35), and up on
// the screen becomes negative y in the screen direction. The camera is 14 m from the origin along
// the ground, giving 15 + (14 - 10) / 1.6 = 17.5 m/s toward -z; the lift of 4.5 m/s comes on top
// of that.
TEST_F(KickParameterFactoryLocalTest, AStraightSwipeLaunchesStraightAtTheGoal) {
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, {160, 50}, {160, 90}}), 4);
  ASSERT_TRUE(launch_);
  EXPECT_EQ(launch_frame_, 2);
  ExpectNear(launch_->velocity, {0.0f, 4.5f, -17.5f});
  // 30 rad/s about the sideways axis.
  ExpectNear(launch_->spin, {-30.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(launch_->gravity, 9.8f);
  EXPECT_EQ(launch_->wind, VyrVector3::ZERO);
  EXPECT_EQ(launch_->position, kBallPosition);
  ExpectNear(factory_->GetScreenKickDirection(), {0.0f, -35.0f, 0.0f});
  EXPECT_TRUE(goal_bound_at_launch_);
}

TEST_F(KickParameterFactoryLocalTest, KickingWithoutACameraLogsAndKicksAsFromTheGoalLine) {
  factory_->SetCameraSystem(nullptr, filtered_camera_);
  // Emptied first, so that the line found below can only come from this kick.
  GameTestContext::ClearLog();
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, {160, 90}}), 3);
  ASSERT_TRUE(launch_);
  // Distance 0: 15 - 10 / 1.6 m/s, straight down the z axis.
  ExpectNear(launch_->velocity, {0.0f, 4.5f, -8.75f});
  const auto& log = GameTestContext::log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("KickBall without a camera") != std::string::npos;
  }));
}

// KickBall still returns the full launch parameters when the ball has no flight buffer, so its
// return value does not show that a ball took off; the log line does. The scripted kick arms the
// factory and supplies the velocity to compare with.
TEST_F(KickParameterFactoryLocalTest, ABallWithoutAFlightBufferIsNotLaunched) {
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, {160, 90}}), 3);
  ASSERT_TRUE(launch_);
  GameTestContext::ClearLog();
  Ball bufferless;
  const Simulation::KickBallParameters parameters =
      factory_->KickBall(simulation_, bufferless, VyrVector3::ZERO);
  ExpectNear(parameters.velocity, launch_->velocity);
  const auto& log = GameTestContext::log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("the ball has no flight buffer") != std::string::npos;
  }));
}

TEST_F(KickParameterFactoryLocalTest, PowerGrowsWithCameraDistanceAndWind) {
  struct Case {
    VyrVector3 camera;
    VyrVector3 wind;
    float power;
  };
  // The cases fit 15 + (distance - 10) / 1.6 + wind strength / 12. Distance is taken from the
  // origin along the ground: (6, 3, 8) gives sqrt(36 + 64) = 10 whatever its height, hence 15,
  // while 11.6 gives 16. A wind of 6 adds 0.5 both across and along the kick, so its direction
  // does not matter here.
  const Case cases[] = {
      {{0.0f, 0.5f, 10.0f}, {0.0f, 0.0f, 0.0f}, 15.0f},  {{6.0f, 3.0f, 8.0f}, {0.0f, 0.0f, 0.0f}, 15.0f},
      {{0.0f, 0.5f, 11.6f}, {0.0f, 0.0f, 0.0f}, 16.0f},  {{0.0f, 0.5f, 10.0f}, {6.0f, 0.0f, 0.0f}, 15.5f},
      {{0.0f, 0.5f, 10.0f}, {0.0f, 0.0f, -6.0f}, 15.5f}, {{0.0f, 0.5f, 14.0f}, {0.0f, 0.0f, 0.0f}, 17.5f},
  };
  for (const Case& c : cases) {
    // The power follows the camera's position at the time of the call, so moving the camera is
    // enough and no swipe is needed.
    camera_.SetPosition(c.camera);
    EXPECT_NEAR(factory_->CalculatePowerScaler(c.wind), c.power, kFactoryEps)
        << c.camera.x << " " << c.camera.z;
  }
}

TEST_F(KickParameterFactoryLocalTest, TheDirectionAveragesTheLastThreeSegmentsAtMost) {
  struct Case {
    std::vector<VyrVector2> swipe;  // arms on its last point
    VyrVector2 mean_segment;
  };
  // With three segments or fewer all of them count: (-30, 30) and (60, 40) average to (15, 35).
  // The five-point swipe has four segments, and its first, (-60, 5), is dropped: (30, 5), (30, 20)
  // and (30, 40) average to (30, 65 / 3). Every point before the last stays within 60 of the start
  // height, so no swipe arms early.
  const std::vector<Case> cases = {
      {{{160, 20}, {170, 90}}, {10, 70}},
      {{{160, 20}, {130, 50}, {190, 90}}, {15, 35}},
      {{{160, 20}, {130, 30}, {160, 50}, {190, 90}}, {10, 70.0f / 3.0f}},
      {{{160, 20}, {100, 25}, {130, 30}, {160, 50}, {190, 90}}, {30, 65.0f / 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swipe.size());
    // An armed kick stays armed after the finger lifts, so each case has to begin from a reset
    // factory.
    NewKick();
    Play(SwipeScript::Swipe(c.swipe), static_cast<int>(c.swipe.size()) + 1);
    ASSERT_TRUE(launch_);
    ASSERT_EQ(factory_->GetTracker().GetGesture().GetNumPoints(), static_cast<int>(c.swipe.size()));
    ExpectNear(factory_->GetScreenKickDirection(),
               {c.mean_segment.x * kFieldOfViewScale, -c.mean_segment.y, 0.0f});
    // Only the horizontal part is normalised and scaled by the power; the lift stays at 4.5
    // whatever the direction. For the mean (10, 70) the scaled x is about 6.66, so the velocity is
    // about (1.66, 4.5, -17.42).
    const VyrVector3 expected =
        VyrVector3(c.mean_segment.x * kFieldOfViewScale, 0.0f, -c.mean_segment.y).Unit();
    ExpectNear(launch_->velocity, {17.5f * expected.x, 4.5f, 17.5f * expected.z});
  }
}

// The camera's ground distance of 10 gives 15 m/s, now along -x. The spin axis turns with the
// kick: -x for a kick toward -z becomes +z here, still level and square to the flight.
TEST_F(KickParameterFactoryLocalTest, ACameraBesideTheGoalLineTurnsTheKickTowardTheGoal) {
  // Standing 10 m out on the +x side: straight up the screen heads at the middle of the goal line.
  camera_.SetPosition(VyrVector3(10.0f, 0.5f, 0.0f));
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, {160, 90}}), 3);
  ASSERT_TRUE(launch_);
  ExpectNear(launch_->velocity, {-15.0f, 4.5f, 0.0f});
  ExpectNear(launch_->spin, {0.0f, 0.0f, 30.0f});
}

TEST_F(KickParameterFactoryLocalTest, TheFieldOfViewComesFromTheFilteredCamera) {
  KickParameterFactoryLocal fresh;
  EXPECT_FLOAT_EQ(fresh.GetFieldOfView(), 0.0f);
  FilteredCamera fresh_camera;
  fresh.SetCameraSystem(&camera_, fresh_camera);
  EXPECT_FLOAT_EQ(fresh.GetFieldOfView(), 90.0f);
  FilteredCamera narrow;
  narrow.SetFieldOfView(50.0f);
  // A second call replaces the field of view copied by the first.
  fresh.SetCameraSystem(&camera_, narrow);
  EXPECT_FLOAT_EQ(fresh.GetFieldOfView(), 50.0f);
}

TEST_F(KickParameterFactoryLocalTest, TheBallsScreenPositionNeedsACamera) {
  KickParameterFactoryLocal without_camera;
  without_camera.UpdateBallPosition(VyrVector3(3.0f, 0.11f, 12.0f));
  EXPECT_EQ(without_camera.GetTracker().GetScreenSpaceBallPosition(),
            KickTracker::kDefaultBallScreenPosition);

  const VyrVector3 ball(1.0f, 0.11f, 12.0f);
  factory_->UpdateBallPosition(ball);
  VyrVector3 expected = camera_.WorldToScreenCoordinates(ball);
  // The tracker keeps a flat screen position, so the depth from the projection is dropped before
  // comparing.
  expected.z = 0.0f;
  EXPECT_EQ(factory_->GetTracker().GetScreenSpaceBallPosition(), expected);
}

TEST_F(KickParameterFactoryLocalTest, NothingIsKickedBeforeArming) {
  // The finger rises 50, short of the more than 60 that arming needs, and stays down for the
  // second script.
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, {160, 70}}, 1, 0, true), 2);
  EXPECT_FALSE(factory_->Kicked());
  EXPECT_FALSE(launch_);
  EXPECT_EQ(factory_->GetKickDirection(), VyrVector3::ZERO);
  EXPECT_EQ(factory_->GetKickRotation(), VyrVector3::ZERO);
  EXPECT_FALSE(factory_->DropTriggered());
  factory_->SetEnabled(false);
  // Script y counts down from the top of a 480-high screen, so 390 is y 90. That is 70 above the
  // start and would arm an enabled factory.
  Play("0 moved 1 160 390\n", 1);
  EXPECT_FALSE(factory_->Kicked());
}

struct AfterTouchCase {
  const char* name;
  // The finger's offset from where it armed, in input units, held for the rest of the window.
  VyrVector2 offset;
  bool set;
  // Sideways offset over 50 with the sign turned round, so 100 to the right gives -2. The limit of
  // 10 works on the whole offset: (1000, 500) / 50 = (20, 10) has length 22.36, and scaling it to
  // 10 leaves 8.94427 sideways. The other part does not enter the force.
  VyrVector3 force;
  // Upward offset over 8.33, without the force's limit: 100 gives about 12 and 500 about 60.
  VyrVector3 velocity_change;
};

TEST_F(KickParameterFactoryLocalTest, TheFingerAfterArmingSetsTheAftertouch) {
  // The kick arms straight up at (160, 90); screen right is world +x from this camera.
  const std::vector<AfterTouchCase> cases = {
      {"RestingWhereItArmed", {0, 0}, false, {0, 0, 0}, {0, 0, 0}},
      {"FarRight", {1000, 0}, true, {-10, 0, 0}, {0, 0, 0}},
      {"FarLeft", {-1000, 0}, true, {10, 0, 0}, {0, 0, 0}},
      {"Right", {100, 0}, true, {-2, 0, 0}, {0, 0, 0}},
      {"Up", {0, 100}, true, {0, 0, 0}, {0, 100.0f / 8.33f, 0}},
      {"FarRightAndUp", {1000, 500}, true, {-8.94427f, 0, 0}, {0, 500.0f / 8.33f, 0}},
  };
  for (const AfterTouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewKick();
    const VyrVector2 armed(160, 90);
    Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, armed, armed + c.offset}, 1, 0, true), 4);
    ASSERT_TRUE(launch_);
    const AfterTouch after_touch = factory_->GetAfterTouch(0.0f, kFrame);
    EXPECT_EQ(after_touch.IsSet(), c.set);
    ExpectNear(after_touch.GetStoredForce(), c.force, 1e-3f);
    ExpectNear(after_touch.GetStoredVelocityChange(), c.velocity_change, 1e-3f);
    EXPECT_LE(after_touch.GetStoredForce().Magnitude(), 10.0f + kFactoryEps);
    EXPECT_EQ(after_touch.GetStoredForce().y, 0.0f);
    // The lift has to pass through a frame before the factory is asked again.
    game_->Touch(plat::TouchListener::Phase::Ended, 1, 0.0f, 0.0f);
    game_->RunFrames(1);
    // The finger is gone: no aftertouch.
    EXPECT_FALSE(factory_->GetAfterTouch(0.0f, kFrame).IsSet());
  }
}

TEST_F(KickParameterFactoryLocalTest, AftertouchIsMeasuredAcrossAndAlongTheKickLine) {
  // Armed along (30, 70); moving square to it, to the right, only curves the ball.
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{160, 20}, {190, 90}, {260, 60}}, 1, 0, true), 3);
  ASSERT_TRUE(launch_);
  const AfterTouch after_touch = factory_->GetAfterTouch(0.0f, kFrame);
  // The finger moves by (70, -30), whose dot product with the kick line (30, 70) is 2100 - 2100 =
  // 0, so nothing is left for the velocity change. Its length of 76.16 over 50 gives a force of
  // about 1.52, below the limit.
  const float across = std::hypot(70.0f, 30.0f);
  ExpectNear(after_touch.GetStoredForce(), {-across / 50.0f, 0.0f, 0.0f}, 1e-3f);
  ExpectNear(after_touch.GetStoredVelocityChange(), VyrVector3::ZERO, 1e-3f);
}

}  // namespace
