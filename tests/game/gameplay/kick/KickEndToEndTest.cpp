// Demonstration kicks replayed as touches and flown on the simulation, as the world flies them:
// kick 0 launched straight at the goal, and kick 1 whose finger movement after arming bends the
// flight away from where the same launch goes untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "tests/game/context/SwipeScript.h"
#include "tests/game/gameplay/kick/KickFixture.h"

namespace {

// Post centres.
constexpr float kPostX = 3.7575f;
constexpr int kFlightFrames = 150;

using KickEndToEndTest = KickFixture;

// The first `count` points of example kick `index`, the finger lifted after the last of them.
std::vector<VyrVector2> FirstPoints(int index, std::size_t count) {
  const auto points = SwipeScript::ExampleKickPoints(index);
  return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST_F(KickEndToEndTest, DemoKickZeroFliesBetweenThePosts) {
  // Lifted on the arming frame at (158, 106): the launch alone.
  Play(SwipeScript::Swipe(FirstPoints(0, 5)), kFlightFrames);
  ASSERT_TRUE(launch_);
  EXPECT_EQ(launch_frame_, 4);
  EXPECT_NEAR(launch_->velocity.x, 0.0f, 1e-5f);
  EXPECT_NEAR(launch_->velocity.y, 4.5f, 1e-5f);
  EXPECT_NEAR(launch_->velocity.z, -17.5f, 1e-5f);
  EXPECT_TRUE(goal_bound_at_launch_);
  EXPECT_TRUE(after_touches_.empty());
  const auto crossing = GoalLineCrossing();
  ASSERT_TRUE(crossing);
  EXPECT_LT(std::fabs(crossing->x), kPostX);
}

TEST_F(KickEndToEndTest, DemoKickOnesAftertouchBendsTheFlight) {
  const auto points = SwipeScript::ExampleKickPoints(1);
  // The same launch with the finger lifted on the arming frame at (174, 133).
  Play(SwipeScript::Swipe(FirstPoints(1, 5)), kFlightFrames);
  ASSERT_TRUE(launch_);
  ASSERT_TRUE(after_touches_.empty());
  const VyrVector3 untouched_velocity = launch_->velocity;
  const auto untouched = GoalLineCrossing();
  ASSERT_TRUE(untouched);

  // The whole recorded swipe: after arming the finger sweeps right, then far to the left.
  NewKick();
  Play(SwipeScript::Swipe(points), kFlightFrames);
  ASSERT_TRUE(launch_);
  EXPECT_EQ(launch_->velocity, untouched_velocity);
  EXPECT_FALSE(after_touches_.empty());
  EXPECT_GT(curve_count_, 0);
  const auto curved = GoalLineCrossing();
  ASSERT_TRUE(curved);
  // The finger ends far to the left of where it armed: the ball bends left.
  EXPECT_LT(curved->x, untouched->x - 0.5f) << untouched->x << " " << curved->x;
}

}  // namespace
