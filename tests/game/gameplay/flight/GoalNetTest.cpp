// The goal frame and net: rebounds off posts and bar, the bar's front edge, three hits a frame,
// the goal mouth, the net's catch, braking and ripple.
#include <gtest/gtest.h>

#include <cmath>

#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/GoalNet.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/world/Ball.h"
#include "tests/game/gameplay/flight/FlightSounds.h"

namespace {

class GoalNetTest : public ::testing::Test {
 protected:
  void SetUp() override { flight_test::StartGameQuietly(); }

  // The ball's step: from the node at `from` with `velocity` to the drawn position `to`.
  bool Frame(const VyrVector3& from, const VyrVector3& velocity, const VyrVector3& to, bool& crossbar) {
    node_.position = from;
    node_.velocity = velocity;
    node_.angular_velocity = {8, 0, 0};
    ball_.SetPosition(to);
    crossbar = false;
    return net_.CheckCollisions(ball_, node_, crossbar);
  }

  GoalNet net_;
  Ball ball_;
  Kx8BallExtrapolationNode node_;
};

}  // namespace

TEST_F(GoalNetTest, APostReturnsThreeTenthsOfTheNormalSpeed) {
  bool crossbar = true;
  ASSERT_TRUE(Frame({3.2f, 1, -0.05f}, {10, 0, -2}, {3.9f, 1, -0.05f}, crossbar));
  EXPECT_FALSE(crossbar);
  EXPECT_NEAR(node_.velocity.x, -3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(node_.velocity.z, -2.0f);
  EXPECT_FLOAT_EQ(node_.angular_velocity.x, 2.0f);
  const float contact = (3.6575f - 0.11f - 3.2f) / 0.7f;
  EXPECT_NEAR(node_.position.x, 3.2f + 0.7f * contact * 0.99f, 1e-5f);
}

TEST_F(GoalNetTest, ABallMovingAwayFromAPostIsNotDeflected) {
  bool crossbar = false;
  EXPECT_FALSE(Frame({3.2f, 1, -0.05f}, {-10, 0, 0}, {3.9f, 1, -0.05f}, crossbar));
  EXPECT_EQ(node_.velocity, VyrVector3(-10, 0, 0));
  EXPECT_EQ(node_.position, VyrVector3(3.2f, 1, -0.05f));
}

TEST_F(GoalNetTest, TheBarsFrontEdgeIsACrossbarHitAndTheRoofIsNot) {
  bool crossbar = false;
  ASSERT_TRUE(Frame({0, 2.0f, -0.05f}, {0, 10, -1}, {0, 2.6f, -0.11f}, crossbar));
  EXPECT_TRUE(crossbar);
  EXPECT_LT(node_.velocity.y, 0.0f);
  ASSERT_TRUE(Frame({0, 3.2f, -0.6f}, {0, -10, -1}, {0, 2.6f, -0.7f}, crossbar));
  EXPECT_FALSE(crossbar);
  EXPECT_GT(node_.velocity.y, 0.0f);
}

TEST_F(GoalNetTest, AtMostThreeFrameHitsAreResolved) {
  // Between the posts at 10 km/s: each rebound reaches the other post within the 0.1 s look-ahead.
  bool crossbar = false;
  ASSERT_TRUE(Frame({3.2f, 1, -0.05f}, {10000, 0, 0}, {3.9f, 1, -0.05f}, crossbar));
  EXPECT_NEAR(node_.velocity.x / 10000.0f, -0.3f * 0.3f * 0.3f, 1e-5f);
}

TEST_F(GoalNetTest, EnteringTheMouthPutsTheBallInsideTheGoal) {
  EXPECT_TRUE(net_.IsColliding(ball_, {0, 1, 0.3f}, {0, 1, -0.3f}));
  EXPECT_EQ(ball_.goal_side, 1);
  EXPECT_FALSE(ball_.in_net);
  EXPECT_EQ(net_.GetFrame(), GoalNet::kRestFrame);
  EXPECT_FALSE(flight_test::TakeWasPlaying(SOUND_NET_HIT));
  EXPECT_FALSE(net_.IsColliding(ball_, {0, 1, -0.3f}, {0, 1, -0.6f}));
}

TEST_F(GoalNetTest, ACrossedNetCatchesTheBallAndRipples) {
  struct Case {
    VyrVector3 p0, p1;
    int face;
  };
  const Case cases[] = {{{0, 1, -1.3f}, {0, 1, -1.7f}, GoalNet::kBack},
                        {{-3.5f, 1, -0.7f}, {-3.9f, 1, -0.7f}, GoalNet::kLeft},
                        {{3.5f, 1, -0.7f}, {3.9f, 1, -0.7f}, GoalNet::kRight}};
  for (const Case& c : cases) {
    GoalNet net;
    Ball ball;
    ball.goal_side = 1;
    EXPECT_TRUE(net.IsCollidingRecursive(ball, c.p0, c.p1)) << c.face;
    EXPECT_TRUE(ball.in_net);
    EXPECT_EQ(ball.net_face, &net.GetFace(c.face));
    EXPECT_EQ(net.GetFrame(), GoalNet::kHitFrame);
    EXPECT_TRUE(flight_test::TakeWasPlaying(SOUND_NET_HIT)) << c.face;
    net.Update(1.0f);
    EXPECT_EQ(net.GetFrame(), 50.0f);
    net.Update(1.0f);
    EXPECT_EQ(net.GetFrame(), 60.0f);
  }
}

TEST_F(GoalNetTest, TheNetBrakesByHowFarTheBallPushedIntoIt) {
  ball_.in_net = true;
  ball_.goal_side = 1;
  Kx8BallExtrapolationNode previous;
  previous.position = {0, 1, -1.3f};
  node_.position = {0, 1, -1.6f};
  node_.velocity = {0, 0, -10};
  net_.Deaccelerate(ball_, previous, node_);
  EXPECT_NEAR(node_.velocity.z, -10.0f * std::pow(0.5f, 0.3f) + 3.0f * 0.3f, 1e-5f);
  EXPECT_EQ(node_.velocity.x, 0.0f);
  ball_.in_net = false;
  node_.velocity = {0, 0, -10};
  net_.Deaccelerate(ball_, previous, node_);
  EXPECT_EQ(node_.velocity.z, -10.0f);
}

// Steps that no flight of the game takes but that outside input can bring to the net test: a
// coordinate that is not a number, and a ball thrown so far out that neighbouring floats lie further
// apart than the halving's 0.2 m. The test ends on each with the step tested as a whole, and a long
// step across the net is still halved finely enough to catch the ball.
TEST_F(GoalNetTest, StepsThatCannotBeHalvedBelowTwentyCentimetresEndTheirTest) {
  const float nan = std::nanf("");
  struct Case {
    VyrVector3 p0, p1;
    bool in_net;
    bool colliding;
  };
  const Case cases[] = {{{nan, 1, -1}, {0, 1, -1}, false, true},
                        {{0, nan, -1}, {nan, nan, nan}, true, true},
                        {{-6e13f, 1, -1}, {-6.0000004e13f, 1, -1}, false, false},
                        {{0, 1, 900}, {0, 1, -1000}, false, true}};
  for (const Case& c : cases) {
    GoalNet net;
    Ball ball;
    ball.in_net = c.in_net;
    ball.goal_side = 1;
    EXPECT_EQ(net.IsCollidingRecursive(ball, c.p0, c.p1), c.colliding) << c.p0.x << " " << c.p1.x;
  }
}
