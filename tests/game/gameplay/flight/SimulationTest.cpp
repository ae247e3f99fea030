// The ball simulation played frame by frame as the world plays it (Ball::Tick, then BallUpdate):
// a goal caught by the net, post and bar hits, aftertouch horizons, the heavy-curve rule, and kicks
// and aftertouches whose numbers are not finite refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "apps/objlist/ObjectListWriter.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/BlockerObject.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/gameplay/flight/FlightSounds.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The engine's log lines while it lives.
class LoggedLines {
 public:
  // Registration stores this object's address, so the destructor removes the same method;
  // otherwise a later log line would reach a dead object. Only lines logged after construction are
  // counted, which is why tests create one just before the call they watch.
  LoggedLines() { VyrLog::OnLog.AddMethod(this, &LoggedLines::Line); }
  ~LoggedLines() { VyrLog::OnLog.RemoveMethod(this, &LoggedLines::Line); }
  // Counts lines that contain the text, not occurrences: a line holding it twice adds one.
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

 private:
  // Keeps a copy of the text, so the caller's pointer need not outlive the call.
  void Line(const char*, const char*, const char* text, long long) { lines_.emplace_back(text); }
  std::vector<std::string> lines_;
};

// Ball and simulation work on one shared node buffer: Kick writes a flight into it, PlayFrame
// moves the ball along it and lets the simulation react, and NodeBefore and Flight read back what
// is there. A test must call Kick before any of the others, since the buffer holds no flight until
// then.
class SimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flight_test::StartGameQuietly();
    // The initialised state is static and outlives the fixture, while SetUp runs for each test, so
    // later tests skip this.
    if (!VyrZuraDuzav::isInitialized()) {
      VyrZuraDuzav::Initialise("Short", "Display", "Qz0vDtJ4nFr0HrW8kOgAm", "secret",
                               VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                               VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
    }
    ball_.SetBuffer(&buffer_[0]);
  }

  // Clears what an earlier flight left on the ball and in the simulation, so one test can kick
  // several times. The blockers are left alone.
  void Kick(const VyrVector3& position, const VyrVector3& velocity, const VyrVector3& spin) {
    Simulation::KickBallParameters parameters;
    parameters.position = position;
    parameters.velocity = velocity;
    parameters.spin = spin;
    // The heavy-curve rule judges the kick by this position, not by where the ball is now.
    ball_.kick_position = position;
    ball_.time = 0.0f;
    ball_.in_net = false;
    ball_.goal_side = -1;
    ball_.net_face = nullptr;
    simulation_.Reset();
    simulation_.KickBall(parameters, &buffer_[0]);
  }

  // The earlier of the two nodes around the ball's time, the one an impact integrates again from.
  // It points into the buffer and stays usable after the flight is rewritten; it is null if the
  // helper finds none.
  Kx8BallExtrapolationNode* NodeBefore() {
    Kx8BallExtrapolationNode* before = nullptr;
    Kx8BallExtrapolationNode* after = nullptr;
    Kx8BallExtrapolatorHelper::FindNodesAroundTime(&buffer_[0], before, after, ball_.time);
    return before;
  }

  // Tests that need the node between the two steps call Tick and BallUpdate themselves instead.
  void PlayFrame() {
    ball_.Tick(kFrame);
    simulation_.BallUpdate(ball_, kFrame, blockers_);
  }

  // The positions of the flight's valid nodes.
  std::vector<VyrVector3> Flight() const {
    std::vector<VyrVector3> positions;
    // The buffer has a fixed size, so a shorter flight ends at the first node not marked valid
    // rather than at the end of the list.
    for (const Kx8BallExtrapolationNode* node = &buffer_[0]; node != nullptr && node->valid; node = node->next)
      positions.push_back(node->position);
    return positions;
  }

  // Declared before the ball, so it is destroyed after the ball that points into it.
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer_ =
      Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Simulation simulation_;
  Ball ball_;
  // Not owned: a test that adds a blocker keeps it alive while frames are played.
  VyrVector<BlockerObject*> blockers_;
};

}  // namespace

TEST_F(SimulationTest, AGoalBoundKickCrossesBetweenThePostsAndRestsInTheNet) {
  // The ball flies towards negative z with the goal line at z = 0. At 17.5 units a second the 12
  // units take about 0.7 s, some 41 frames, so the 600 frames leave plenty of time to come to
  // rest.
  Kick({0, 0.11f, 12}, {0, 4.5f, -17.5f}, {30, 0, 0});
  EXPECT_TRUE(simulation_.IsGoalBound());
  EXPECT_FALSE(simulation_.IsTerribleKick());
  VyrVector3 previous = ball_.GetPosition();
  bool crossed = false;
  for (int frame = 0; frame < 600; ++frame) {
    previous = ball_.GetPosition();
    PlayFrame();
    // The crossing is the one frame where z changes sign. The position checked is already up to
    // 17.5 / 60, about 0.29 units, behind the line.
    if (previous.z >= 0.0f && ball_.GetPosition().z < 0.0f) {
      crossed = true;
      EXPECT_LT(std::fabs(ball_.GetPosition().x), 3.7575f);
      EXPECT_LT(ball_.GetPosition().y, 2.538f);
    }
  }
  EXPECT_TRUE(crossed);
  EXPECT_TRUE(ball_.in_net);
  EXPECT_EQ(ball_.goal_side, 1);
  EXPECT_TRUE(flight_test::TakeWasPlaying(SOUND_NET_HIT));
  EXPECT_FALSE(simulation_.HitPost());
  EXPECT_GT(ball_.GetPosition().z, -1.5f);
  // At rest means exactly at rest: another frame must not shift the position at all, and the
  // node's velocity is zero.
  const VyrVector3 rest = ball_.GetPosition();
  PlayFrame();
  EXPECT_EQ(ball_.GetPosition(), rest);
  EXPECT_EQ(NodeBefore()->velocity, VyrVector3::ZERO);
}

TEST_F(SimulationTest, APostHitBouncesAndPutsTheBallBackToItsNode) {
  // The statistics are shared by the whole process, so only the difference is compared. A post hit
  // raises this counter too, although HitCrossbar stays false.
  const int crossbar_hits = Statistics::GetInstance().total_crossbar_hits;
  // Aimed along the post's centre line, so the kick is not goal bound from the start.
  Kick({3.7575f, 0.11f, 12}, {0, 3, -17.5f}, {30, 0, 0});
  EXPECT_FALSE(simulation_.IsGoalBound());
  for (int frame = 0; frame < 120 && !simulation_.HitPost(); ++frame) {
    ball_.Tick(kFrame);
    // Picked after Tick and before BallUpdate, because an impact rewrites this very node and moves
    // the ball's time.
    Kx8BallExtrapolationNode* node = NodeBefore();
    const int bounces = node->bounces;
    simulation_.BallUpdate(ball_, kFrame, blockers_);
    if (simulation_.HitPost()) {
      EXPECT_EQ(node->bounces, bounces + 1);
      // The ball goes back in time to the node, where the new flight starts, so the two times are
      // equal and not merely close. The positive z velocity below means it now flies away from the
      // goal.
      EXPECT_EQ(ball_.time, node->time);
      EXPECT_GT(node->velocity.z, 0.0f);
      EXPECT_EQ(ball_.last_event_position, ball_.GetPosition());
    }
  }
  ASSERT_TRUE(simulation_.HitPost());
  EXPECT_FALSE(simulation_.HitCrossbar());
  EXPECT_TRUE(flight_test::TakeWasPlaying(SOUND_POST_HIT));
  EXPECT_EQ(Statistics::GetInstance().total_crossbar_hits, crossbar_hits + 1);
  EXPECT_TRUE(simulation_.IsTerribleKick());
}

TEST_F(SimulationTest, ABlockerThenAPostThenTheNetIntegrateAgainFromLaterAndLaterNodes) {
  std::string bytes;
  std::string error;
  ObjectListEntry entry;
  entry.type = 1;
  entry.position = {-1.0f, 0.0f, 0.8f};
  entry.model = "NoModel";
  entry.name = "wall";
  ASSERT_TRUE(ObjectListWriter::Write({entry}, bytes, error)) << error;
  const auto list = ObjectList::loadFromBytes("wall", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_NE(list, nullptr);
  GameObjectDef definition;
  // The definition only points into the list, so the list must outlive the blocker.
  definition.definition = &list->GetDefinition(0);
  BlockerObject blocker(definition);
  blockers_.push_back(&blocker);
  // Passes 0.44 to the side of the blocker's centre, so the ball is deflected towards the post
  // instead of straight back.
  Kick({-1.44f, 0.11f, 15}, {0, 5, -18}, {30, 0, 0});

  // Each impact: the node it integrated again from, and that node's bounce count before it.
  struct Impact {
    Kx8BallExtrapolationNode* node = nullptr;
    int bounces = 0;
  };
  Impact blocker_impact;
  Impact post_impact;
  Impact net_impact;
  for (int frame = 0; frame < 300; ++frame) {
    ball_.Tick(kFrame);
    // The hit flags stay set once raised, so the impact frame is the one where a flag turns from
    // false to true. The state before BallUpdate is therefore saved each frame.
    const bool had_blocker = simulation_.HitBlocker();
    const bool had_post = simulation_.HitPost();
    const bool was_in_net = ball_.in_net;
    Impact impact{NodeBefore(), NodeBefore() != nullptr ? NodeBefore()->bounces : 0};
    simulation_.BallUpdate(ball_, kFrame, blockers_);
    if (!had_blocker && simulation_.HitBlocker()) blocker_impact = impact;
    if (!had_post && simulation_.HitPost()) post_impact = impact;
    if (!was_in_net && ball_.in_net) net_impact = impact;
  }
  ASSERT_NE(blocker_impact.node, nullptr);
  ASSERT_NE(post_impact.node, nullptr);
  ASSERT_NE(net_impact.node, nullptr);
  EXPECT_TRUE(simulation_.BlockerStruck());
  EXPECT_FALSE(blocker.IsUpright());
  // The nodes are read after the last frame, so rising times and kept bounce counts also show that
  // a later impact left the earlier nodes untouched.
  EXPECT_LT(blocker_impact.node->time, post_impact.node->time);
  EXPECT_LT(post_impact.node->time, net_impact.node->time);
  EXPECT_EQ(blocker_impact.node->bounces, blocker_impact.bounces + 1);
  EXPECT_EQ(post_impact.node->bounces, post_impact.bounces + 1);
  // The net adds no bounce; the count it carries holds the blocker's and the post's.
  EXPECT_EQ(net_impact.node->bounces, net_impact.bounces);
  EXPECT_GE(net_impact.node->bounces, 2);
  EXPECT_TRUE(flight_test::TakeWasPlaying(SOUND_NET_HIT));
  // The blocker is a local of this test but the vector belongs to the fixture, so the pointer is
  // dropped before the blocker dies.
  blockers_.clear();
}

TEST_F(SimulationTest, TheBarAwardsItsAchievement) {
  FakeSocialClient& social = GameTestContext::Get().social();
  // The client's call record is shared with other tests, so the count before the kick is the base.
  const int awarded = social.countCalls("updateAchievement 357914");
  Kick({0, 0.11f, 12}, {0, 7.5f, -17.5f}, {30, 0, 0});
  for (int frame = 0; frame < 120 && !simulation_.HitCrossbar(); ++frame) PlayFrame();
  ASSERT_TRUE(simulation_.HitCrossbar());
  // The two flags tell the parts of the frame apart: the bar raises only HitCrossbar, while posts
  // and roof raise only HitPost.
  EXPECT_FALSE(simulation_.HitPost());
  EXPECT_EQ(social.countCalls("updateAchievement 357914"), awarded + 1);

  // A little higher the ball lands on the roof: a frame hit, but not the bar's.
  Kick({0, 0.11f, 12}, {0, 7.9f, -17.5f}, {30, 0, 0});
  for (int frame = 0; frame < 120 && !simulation_.HitPost(); ++frame) PlayFrame();
  EXPECT_TRUE(simulation_.HitPost());
  EXPECT_FALSE(simulation_.HitCrossbar());
  EXPECT_EQ(social.countCalls("updateAchievement 357914"), awarded + 1);
}

TEST_F(SimulationTest, APostHitOnTheFirstStepRecomputesTheQueriesFromThatNode) {
  // From z = 0.5 the ball covers about 0.29 units a frame, so it is at the line within two frames,
  // while the first node is still the one before it.
  Kick({3.7575f, 0.11f, 0.5f}, {0, 3, -17.5f}, {30, 0, 0});
  EXPECT_FALSE(simulation_.IsTerribleKick());
  PlayFrame();
  PlayFrame();
  ASSERT_TRUE(simulation_.HitPost());
  EXPECT_EQ(NodeBefore(), &buffer_[0]);
  // The answer was false at launch, so true here shows that it was worked out again after the
  // bounce.
  EXPECT_TRUE(simulation_.IsTerribleKick());
}

TEST_F(SimulationTest, AftertouchIntegratesFiveSecondsAheadOrHalfASecond) {
  struct Case {
    float horizon;
    int nodes;
  };
  for (const Case& c : {Case{5.0f, 77}, Case{0.5f, 9}}) {
    Kick({0, 0.11f, 25}, {0, 9, -25}, {30, 0, 0});
    // Sets the clock directly, which puts the ball 0.3 s into the flight without playing frames.
    ball_.time = 0.3f;
    simulation_.CurveBall(ball_, VyrVector3::ZERO, {-3, 0, 0}, {0.5f, 0, 0}, c.horizon);
    EXPECT_EQ(simulation_.GetNodeCount(), c.nodes);
    Kx8BallExtrapolationNode* after = NodeBefore()->next;
    // The ball's own time becomes a node, and integration goes on from there. The nodes from it
    // onwards are one fewer than the total: 76 of 77 for five seconds, 8 of 9 for half a second.
    EXPECT_EQ(after->time, 0.3f);
    EXPECT_EQ(after->bounces, 0);
    int steps = 0;
    for (Kx8BallExtrapolationNode* node = after; node->valid; node = node->next) ++steps;
    EXPECT_EQ(steps, c.nodes - 1) << c.horizon;
  }
}

TEST_F(SimulationTest, AKickThatIsNotFiniteLeavesTheBallWhereItStands) {
  const struct {
    VyrVector3 velocity;
    // One case spoils only the velocity and the other only the spin, so each is checked on its
    // own.
    VyrVector3 spin;
  } cases[] = {{{0, kNaN, -25}, {30, 0, 0}}, {{0, 9, -25}, {kInfinity, 0, 0}}};
  for (const auto& c : cases) {
    // A good kick first fills the buffer with a real flight, which the refused kick must not leave
    // behind.
    Kick({0, 0.11f, 25}, {0, 9, -25}, {30, 0, 0});
    LoggedLines log;
    Kick({1, 0.11f, 20}, c.velocity, c.spin);
    EXPECT_EQ(log.Count("the ball is not launched"), 1);
    const std::vector<VyrVector3> flight = Flight();
    ASSERT_FALSE(flight.empty());
    // The refused kick still writes a valid flight, but one that stands still at the new position.
    for (const VyrVector3& position : flight) EXPECT_LT((position - VyrVector3(1, 0.11f, 20)).Magnitude(), 0.01f);
    EXPECT_EQ(buffer_[0].velocity, VyrVector3::ZERO);
    EXPECT_FALSE(simulation_.IsGoalBound());
  }
}

TEST_F(SimulationTest, AnAftertouchThatIsNotFiniteLeavesTheFlightAsItWas) {
  const struct {
    VyrVector3 curve;
    VyrVector3 velocity_change;
  } cases[] = {{{kNaN, 0, 0}, {0, 0.5f, 0}}, {{-3, 0, 0}, {0, -kInfinity, 0}}};
  for (const auto& c : cases) {
    Kick({0, 0.11f, 25}, {0, 9, -25}, {30, 0, 0});
    ball_.time = 0.3f;
    // Unlike a refused kick, which replaces the flight with a standing ball, a refused aftertouch
    // must change no node, hence the exact comparison.
    const std::vector<VyrVector3> before = Flight();
    const bool goal_bound = simulation_.IsGoalBound();
    LoggedLines log;
    simulation_.CurveBall(ball_, VyrVector3::ZERO, c.curve, c.velocity_change, 5.0f);
    EXPECT_EQ(log.Count("the aftertouch is not finite"), 1);
    EXPECT_EQ(Flight(), before);
    EXPECT_EQ(simulation_.IsGoalBound(), goal_bound);
  }
}

TEST_F(SimulationTest, HeavyCurveNeedsAStrongForceFromWideOrFar) {
  struct Case {
    VyrVector3 kick_position;
    float force;
    bool heavy;
  };
  // The limits themselves count: 3 to the side or 20 away, with a force of 6. The fourth case
  // falls just short of both distances, the fifth just short of the force; the second mirrors the
  // first.
  const Case cases[] = {{{3, 0, 10}, 6, true},
                        {{-3, 0, 10}, -6, true},
                        {{0, 0, 20}, 6, true},
                        {{2.9f, 0, 19.9f}, 6, false},
                        {{3, 0, 10}, 5.9f, false}};
  for (const Case& c : cases) {
    // Without this a heavy curve from the previous case could carry over.
    simulation_.Reset();
    ball_.kick_position = c.kick_position;
    simulation_.UpdateHeavyCurve(ball_, {c.force, 0, 0});
    EXPECT_EQ(simulation_.IsHeavyCurve(), c.heavy) << c.kick_position.x << " " << c.force;
  }
  simulation_.Reset();
  EXPECT_FALSE(simulation_.IsHeavyCurve());
}
