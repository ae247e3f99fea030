// The flight extrapolator: a table of launches for the step's rules, the contact impulse, the goal
// line queries on hand-built node pairs, and the node's 72-byte record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"

namespace {

constexpr float kStep = 1.0f / 15.0f;
// With full steps, 160 nodes span 159 / 15 = 10.6 s; steps cut short at a contact make a flight
// cover less.
constexpr int kExtrapolatorNodes = 160;

class ExtrapolatorTest : public ::testing::Test {
 protected:
  // Owns the whole array. The nodes' links are plain pointers into it, so they hold only as long
  // as this member does.
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer_ =
      Kx8BallExtrapolator::CreateExtrapolationBuffer(kExtrapolatorNodes);
  Kx8BallExtrapolator extrapolator_;

  // The length of a flight is the run of valid nodes from the first one; whatever lies beyond the
  // first node that is not valid does not belong to it.
  int ValidNodes() const {
    int count = 0;
    for (const Kx8BallExtrapolationNode* node = &buffer_[0]; node != nullptr && node->valid;
         node = node->next)
      ++count;
    return count;
  }
};

// Two linked valid nodes at a and b, with b's bounce count.
struct NodePair {
  Kx8BallExtrapolationNode a;
  Kx8BallExtrapolationNode b;
  NodePair(const VyrVector3& from, const VyrVector3& to, int bounces = 0) {
    a.valid = b.valid = true;
    a.position = from;
    b.position = to;
    b.bounces = static_cast<int16_t>(bounces);
    // The links point at this object's own members, so a copy would still point into the original
    // pair. The tests use each pair where it was built.
    a.next = &b;
    b.previous = &a;
  }
};

}  // namespace

TEST_F(ExtrapolatorTest, BufferIsResetAndLinkedInArrayOrder) {
  EXPECT_EQ(buffer_[0].previous, nullptr);
  EXPECT_EQ(buffer_[kExtrapolatorNodes - 1].next, nullptr);
  for (int i = 0; i + 1 < kExtrapolatorNodes; ++i) {
    EXPECT_EQ(buffer_[i].next, &buffer_[i + 1]);
    EXPECT_EQ(buffer_[i + 1].previous, &buffer_[i]);
    EXPECT_FALSE(buffer_[i].valid);
    // A reset node has a negative time, which cannot be confused with the launch node's 0.
    EXPECT_EQ(buffer_[i].time, -1.0f);
  }
}

TEST_F(ExtrapolatorTest, ALaunchWithoutSpinStopsAfterOneStepAtRest) {
  // The spin of 0.05 rad/s is under the 0.1 rad/s at which a step ends the flight, so even this
  // fast launch yields a single node whose velocity is cleared.
  extrapolator_.Extrapolate(&buffer_[0], kExtrapolatorNodes, {0, 1, 10}, {0, 5, -15}, VyrQuaternion(),
                            {0.05f, 0, 0});
  EXPECT_EQ(ValidNodes(), 1);
  EXPECT_EQ(buffer_[0].velocity, VyrVector3::ZERO);
  EXPECT_FLOAT_EQ(buffer_[0].position.y, 1.0f);
}

TEST_F(ExtrapolatorTest, ALaunchBelowTheGroundIsLiftedClearOfIt) {
  extrapolator_.Extrapolate(&buffer_[0], kExtrapolatorNodes, {0, 0.05f, 10}, {0, 5, -15}, VyrQuaternion(),
                            {20, 0, 0});
  EXPECT_FLOAT_EQ(buffer_[0].position.y, 0.12f);
  EXPECT_EQ(buffer_[0].time, 0.0f);
  EXPECT_GT(ValidNodes(), 10);
}

TEST_F(ExtrapolatorTest, AStepThroughTheGroundIsShortenedToTheContact) {
  extrapolator_.Extrapolate(&buffer_[0], kExtrapolatorNodes, {0, 1, 10}, {0, -20, 0}, VyrQuaternion(),
                            {10, 0, 0});
  // The ball falls 0.89 m, from 1 to its radius of 0.11, at the speed it has after a full step of
  // gravity: 0.89 / 20.653 = 0.0431 s, less than the 0.0667 s step.
  const float contact = (0.0f - 0.89f) / (-20.0f - kStep * 9.8f);
  EXPECT_NEAR(buffer_[1].time, contact, 1e-5f);
  EXPECT_LT(buffer_[1].time, kStep);
  // The node is put 1 mm lower than the 0.11 that gave the contact time.
  EXPECT_FLOAT_EQ(buffer_[1].position.y, 0.109f);
  EXPECT_EQ(buffer_[1].bounces, 1);
  // The contact node keeps the incoming velocity, about -20.27, although its bounce is already
  // counted. Gravity and the four drag sub-steps run over the shortened time, not over kStep.
  EXPECT_NEAR(buffer_[1].velocity.y, (-20.0f - contact * 9.8f) * std::pow(1.0f - 0.17f * contact / 4, 4.0f),
              1e-3f);
}

TEST_F(ExtrapolatorTest, AnAirStepFollowsGravityAndFourDragSubSteps) {
  extrapolator_.Extrapolate(&buffer_[0], kExtrapolatorNodes, {0, 5, 20}, {3, 10, -20}, VyrQuaternion(),
                            {0, 0, 30});
  // Gravity changes the velocity before drag does, so the drag works on vy = 9.347 and not on 10.
  const VyrVector3 after_gravity(3, 10 - kStep * 9.8f, -20);
  float speed = after_gravity.Magnitude();
  // Each sub-step keeps 1 - 0.17 / 60 of the speed, and four of them keep 0.988715. A single drag
  // step would keep 0.988667, about 0.001 m/s less here, which the 1e-4 tolerance tells apart.
  for (int i = 0; i < 4; ++i) speed += -speed * 0.17f * (kStep / 4);
  EXPECT_NEAR(buffer_[1].velocity.Magnitude(), speed, 1e-4f);
  // Drag shortens the velocity without turning it.
  EXPECT_NEAR(buffer_[1].velocity.Unit().Dot(after_gravity.Unit()), 1.0f, 1e-6f);
  // The position advances with the step's new velocity, not with the one it began with.
  EXPECT_NEAR(buffer_[1].position.z, 20.0f + kStep * buffer_[1].velocity.z, 1e-5f);
  EXPECT_FLOAT_EQ(buffer_[1].time, kStep);
}

TEST_F(ExtrapolatorTest, GroundContactsBounceFromOneMetreASecondAndDrawThreeValuesThen) {
  struct Case {
    float normal_speed;
    float expected_vy;  // before damping
    int draws;
  };
  // A bounce returns 0.75 of the normal speed: 1 gives 0.75 and 4 gives 3. Exactly 1 m/s already
  // bounces, while 0.99 is stopped and draws no random values.
  const Case cases[] = {{-0.5f, 0.0f, 0}, {-0.99f, 0.0f, 0}, {-1.0f, 0.75f, 3}, {-4.0f, 3.0f, 3}};
  const VyrVector3 offset(0, -0.11f, 0);
  for (const Case& c : cases) {
    std::srand(7);
    const int first = std::rand();
    // The value std::rand() gives after the first one and c.draws more. The impulse must draw
    // exactly that many for the check at the end of the loop to meet it; one draw more or less
    // shifts the sequence.
    const int expected_next = [&] {
      for (int i = 0; i < c.draws; ++i) std::rand();
      return std::rand();
    }();
    std::srand(7);
    // Checks that the seed replays the sequence, and also uses up the first value so that both
    // runs stand at the same place.
    EXPECT_EQ(std::rand(), first);
    VyrVector3 velocity(0, c.normal_speed, 0);
    VyrVector3 spin;
    extrapolator_.CollisionImpulse(offset, VyrVector3::Y_AXIS, VyrVector3::ZERO, velocity, spin, 0.0f, 0.0f);
    EXPECT_NEAR(velocity.y, c.expected_vy, 1e-5f) << c.normal_speed;
    EXPECT_EQ(std::rand(), expected_next) << c.normal_speed;
  }
}

TEST_F(ExtrapolatorTest, SpinAboveTheMaximumIsCappedToIt) {
  VyrVector3 velocity(0, -2, 0);
  // Its length is about 116.6, well over the cap, and it has two components so that the cap is
  // tested on the whole vector and not per axis.
  VyrVector3 spin(100, 0, 60);
  extrapolator_.CollisionImpulse({0, -0.11f, 0}, VyrVector3::Y_AXIS, VyrVector3::ZERO, velocity, spin, 0.0f,
                                 0.0f);
  EXPECT_NEAR(spin.Magnitude(), 43.9823f, 1e-4f);
  // An infinite spin cannot be scaled down, since infinity over infinity is not a number, so the
  // result is zero.
  VyrVector3 endless(INFINITY, 0, 0);
  extrapolator_.CollisionImpulse({0, -0.11f, 0}, VyrVector3::Y_AXIS, VyrVector3::ZERO, velocity, endless,
                                 0.0f, 0.0f);
  EXPECT_EQ(endless, VyrVector3::ZERO);
}

TEST(ExtrapolatorHelperTest, GoalLineCrossingsAndTheFourQueries) {
  struct Case {
    VyrVector3 a, b;
    float x;
    bool goal_bound, near_miss, terrible;
  };
  const Case cases[] = {
      {{1, 1, 1}, {2, 1, -1}, 1.5f, true, false, false},         // sloped: the line meets z = 0 at 1.5
      {{3, 1, 1}, {3.005f, 1, -1}, 3.005f, true, false, false},  // steep: b's x
      {{0, 3, 1}, {0, 2.6f, -1}, 0.0f, false, false, false},     // over the bar
      {{5, 1, 1}, {5, 1, -1}, 5.0f, false, false, false},        // wide of the post, near the goal
      {{15, 1, 1}, {15, 1, -1}, 15.0f, false, false, true},      // far from the goal
      {{0, -1, 1}, {0, -1, -1}, 0.0f, true, true, true},         // below ground: only the near-miss region
      {{0, 1, -0.5f}, {0, 1, -1}, 0.0f, false, false, true},     // already behind the line
  };
  for (const Case& c : cases) {
    NodePair pair(c.a, c.b);
    // The x comes from the two positions alone. From (1, 1, 1) to (2, 1, -1) the line z = 0 is met
    // halfway, at 1.5; when x changes as little as 0.005 the result is b's x.
    EXPECT_NEAR(Kx8BallExtrapolatorHelper::GoalLineCrossingX(c.a, c.b), c.x, 1e-5f);
    EXPECT_EQ(Kx8BallExtrapolatorHelper::WillBallGoOverPostsOnTheFull(&pair.a), c.goal_bound) << c.x;
    EXPECT_EQ(Kx8BallExtrapolatorHelper::WillBallAlmostGoOverPostsOnTheFull(&pair.a), c.near_miss) << c.x;
    EXPECT_EQ(Kx8BallExtrapolatorHelper::TerribleKick(&pair.a), c.terrible) << c.x;
  }
  NodePair bounced({0, 1, 1}, {0, 1, -1}, 2);
  // The last argument is the highest bounce count allowed, and it is inclusive: b's 2 bounces pass
  // a limit of 2 and fail a limit of 1.
  EXPECT_TRUE(Kx8BallExtrapolatorHelper::WillBallGoUnderRegion(&bounced.a, 2.538f, 7.515f, 2));
  EXPECT_FALSE(Kx8BallExtrapolatorHelper::WillBallGoUnderRegion(&bounced.a, 2.538f, 7.515f, 1));
  NodePair crossing({2, 1, 1}, {4, 3, -1});
  EXPECT_EQ(Kx8BallExtrapolatorHelper::GetPositionOnZAxis(&crossing.a), VyrVector3(3, 2, 0));
  NodePair behind({0, 1, -0.5f}, {0, 1, -1});
  // Neither node is in front of the line, so there is no crossing and the result is the zero
  // vector.
  EXPECT_EQ(Kx8BallExtrapolatorHelper::GetPositionOnZAxis(&behind.a), VyrVector3::ZERO);
}

TEST_F(ExtrapolatorTest, FindNodesAroundTimeStopsAtTheFirstNodeThatIsNotValid) {
  extrapolator_.Extrapolate(&buffer_[0], kExtrapolatorNodes, {0, 1, 20}, {0, 8, -20}, VyrQuaternion(),
                            {0, 0, 30});
  Kx8BallExtrapolationNode* before = nullptr;
  Kx8BallExtrapolationNode* after = nullptr;
  // Nodes 1 and 2 are at 0.0667 and 0.1333 s, so 0.1 falls between them and the later one is
  // returned.
  EXPECT_EQ(Kx8BallExtrapolatorHelper::FindNodesAroundTime(&buffer_[0], before, after, 0.1f), &buffer_[2]);
  EXPECT_EQ(before, &buffer_[1]);
  // A time equal to the first node's has no pair around it: the result is null, yet `before` is
  // still set.
  EXPECT_EQ(Kx8BallExtrapolatorHelper::FindNodesAroundTime(&buffer_[0], before, after, 0.0f), nullptr);
  EXPECT_EQ(before, &buffer_[0]);
  EXPECT_EQ(Kx8BallExtrapolatorHelper::FindNodesAroundTime(&buffer_[0], before, after, 1000.0f), nullptr);
  // Past the end of the flight `before` is left on the last valid node.
  EXPECT_NE(before, nullptr);
  EXPECT_FALSE(before->next->valid);
}

TEST_F(ExtrapolatorTest, TheRectangleTestNeedsANextNode) {
  Kx8BallExtrapolationNode lone;
  lone.valid = true;
  lone.position = {0, 1, 0.05f};
  lone.velocity = {0, 0, -10};
  // The ball is 0.05 from the rectangle's plane and moving towards it at 10 m/s, so only the
  // missing next node keeps this from being a hit.
  EXPECT_FALSE(Kx8BallExtrapolatorHelper::CheckRectangleCollision(&lone, extrapolator_, {0, 0, 0}, {0, 0, 0},
                                                                  0.7f, 1.8f));
}

TEST_F(ExtrapolatorTest, AHeadOnRectangleHitLeavesTheBallAtRestWhereItStruck) {
  // The impulse of a head-on hit leaves no spin, and a step ending with 0.1 rad/s or less ends the
  // flight: the ball stays in the air where it hit until the kick ends.
  extrapolator_.Extrapolate(&buffer_[0], kExtrapolatorNodes, {0, 1, 6}, {0, 0, -20}, VyrQuaternion(),
                            {0, 0, 30});
  Kx8BallExtrapolationNode* node = &buffer_[0];
  while (node->next->position.z > 5.0f) node = node->next;
  // `node` is the last one whose successor is still short of the plane or just past it at z = 5.
  // The hit is written into this node, which is why the flight is then recomputed from it.
  ASSERT_TRUE(Kx8BallExtrapolatorHelper::CheckRectangleCollision(node, extrapolator_, {0, 0, 5}, {0, 0, 0},
                                                                 0.7f, 1.8f));
  EXPECT_FLOAT_EQ(node->position.z, 5.06f);
  EXPECT_GT(node->velocity.z, 0.0f);
  extrapolator_.ReExtrapolate(node, kExtrapolatorNodes);
  EXPECT_TRUE(node->valid);
  EXPECT_FALSE(node->next->valid);
  EXPECT_EQ(node->velocity, VyrVector3::ZERO);
  EXPECT_GT(node->position.y, 0.5f);
}

TEST(ExtrapolationNodeTest, TheRecordIsSeventyTwoLittleEndianBytesWithoutPointers) {
  Kx8BallExtrapolationNode linked[2];
  // Gives the node a link that is not null, so that a pointer copied into the record would show up
  // in the bytes expected to be zero.
  linked[0].next = &linked[1];
  Kx8BallExtrapolationNode& node = linked[0];
  node.valid = true;
  node.bounces = -2;
  node.time = 1.5f;
  node.position = {1, 2, 3};
  node.velocity = {4, 5, 6};
  node.angular_velocity = {7, 8, 9};
  node.orientation = VyrQuaternion(0.5f, -0.5f, 0.5f, 0.5f);
  uint8_t record[Kx8BallExtrapolationNode::kRecordSize];
  node.WriteRecord(record);
  // Four zero bytes, the valid flag and a zero byte, then the bounces: -2 is 0xFFFE, stored as FE
  // FF. The time 1.5 is 0x3FC00000, stored as 00 00 C0 3F.
  const uint8_t head[12] = {0, 0, 0, 0, 1, 0, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(record[i], head[i]) << i;
  for (int i = 64; i < 72; ++i) EXPECT_EQ(record[i], 0) << i;
  EXPECT_EQ(record[60], 0x00);  // w = 0.5: 0x3F000000
  EXPECT_EQ(record[63], 0x3F);

  Kx8BallExtrapolationNode read[2];
  read[0].next = &read[1];
  ASSERT_TRUE(read[0].ReadRecord(record));
  // Reading fills in the values but must leave the node's own link alone, or the buffer's chain
  // would break.
  EXPECT_EQ(read[0].next, &read[1]);
  EXPECT_TRUE(read[0].valid);
  EXPECT_EQ(read[0].bounces, -2);
  EXPECT_EQ(read[0].time, 1.5f);
  EXPECT_EQ(read[0].position, node.position);
  EXPECT_EQ(read[0].velocity, node.velocity);
  EXPECT_EQ(read[0].angular_velocity, node.angular_velocity);
  EXPECT_EQ(read[0].orientation.w, 0.5f);
  EXPECT_EQ(read[0].orientation.y, -0.5f);

  // The flag byte may be 0 or 1; another value refuses the record.
  record[4] = 2;
  EXPECT_FALSE(read[1].ReadRecord(record));
  // Restores the flag, so that the second refusal can only come from the NaN.
  record[4] = 1;
  // velocity.x takes bytes 24 to 27. Its low bytes are already zero, so these two make 0x7FC00000.
  record[27] = 0x7F;  // velocity.x becomes a NaN
  record[26] = 0xC0;
  EXPECT_FALSE(read[1].ReadRecord(record));
  EXPECT_FALSE(read[1].valid);
}
