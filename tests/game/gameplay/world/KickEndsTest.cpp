// The other ways a kick ends, a set-up in mid-flight, the wind, and the buttons the world forwards.
#include <cmath>

#include "tests/game/context/SwipeScript.h"
#include "tests/game/gameplay/world/ScriptedKickFactory.h"
#include "tests/game/gameplay/world/WorldFixture.h"

namespace {

// Replaces the swipe by a scripted factory: a test sets a velocity, raises `kicked`, and the world
// launches that kick in a following frame.
class KickEndsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The base SetUp has to come first, since the owner is used here. A test that restarts the
    // world sets the override again.
    owner->factory_override = &factory;
  }
  // Places the ball at `spot`, lets the camera arrive, and kicks at `velocity`.
  void Kick(const VyrVector3& spot, const VyrVector3& velocity) {
    world->SetupNewKick(spot, VyrVector3::ZERO);
    // In the first frame the camera blends to the kick position; after the second the world waits
    // for a kick.
    runner->Play("", 2);
    ASSERT_TRUE(world->IsBallPlaced());
    factory.velocity = velocity;
    // No frame is played after this, so the kick is still to be launched when Kick returns and the
    // caller can change the world first.
    factory.kicked = true;
  }
  // Follows the order of the log, not that of `keep`, and keeps repeats.
  std::vector<std::string> Only(std::initializer_list<const char*> keep) const {
    std::vector<std::string> kept;
    for (const std::string& event : EventNames()) {
      for (const char* name : keep) {
        if (event == name) kept.push_back(event);
      }
    }
    return kept;
  }
  int Count(const std::string& name) const {
    int count = 0;
    for (const std::string& event : EventNames()) count += event == name ? 1 : 0;
    return count;
  }

  // Lives in the fixture and the owner gets its address, so it carries on through a restart of the
  // world within a test.
  ScriptedKickFactory factory;
};

struct EndCase {
  const char* name;
  VyrVector3 spot;
  VyrVector3 velocity;
};

}  // namespace

TEST_F(KickEndsTest, KicksThatMissEndOnceAsAMiss) {
  // Three routes to a miss. Without drag, the first ball covers 15 to the goal line in 0.75 s and
  // is then 6 to the side, beyond the post. The second moves sideways only, and the third is too
  // slow to arrive.
  const EndCase cases[] = {
      {"wide of the posts", VyrVector3(0.0f, 0.0f, 15.0f), VyrVector3(8.0f, 4.0f, -20.0f)},
      {"out past the side line", VyrVector3(25.0f, 0.0f, 20.0f), VyrVector3(30.0f, 3.0f, 0.0f)},
      {"dribbling to a stop", VyrVector3(0.0f, 0.0f, 30.0f), VyrVector3(0.0f, 0.0f, -2.0f)},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, so that the counts below belong to one kick.
    StopWorld();
    StartWorld();
    owner->factory_override = &factory;
    Kick(c.spot, c.velocity);
    ASSERT_TRUE(RunUntil([this] { return KickHasFinished(); }));
    // Half a second more, in which a second ending would show up.
    runner->Play("", 30);
    EXPECT_EQ(Count("GoalMissed"), 1);
    EXPECT_EQ(Count("GoalConverted"), 0);
    EXPECT_EQ(Count("KickFinished"), 1);
    // The miss may fall in the same frame as the finish, but not after it.
    EXPECT_LT(runner->FrameOf("event GoalMissed"), runner->FrameOf("event KickFinished") + 1);
  }
}

TEST_F(KickEndsTest, ABallPastTheSideLimitEndsTheKick) {
  Kick(VyrVector3(25.0f, 0.0f, 20.0f), VyrVector3(30.0f, 3.0f, 0.0f));
  ASSERT_TRUE(RunUntil([this] { return runner->FrameOf("event GoalMissed") >= 0; }));
  EXPECT_GT(std::fabs(world->GetBall().GetPosition().x), GameWorld::kSideLimit);
  // The miss came from the side limit alone, not from a crossing of the goal line.
  EXPECT_FALSE(world->IsGoalLineCrossed());
}

TEST_F(KickEndsTest, AKickNeverTakenEndsByTimeOutAsAMiss) {
  world->SetupNewKick(kDemoSpot, VyrVector3::ZERO);
  runner->Play("", 3);
  world->ForceKickedTimeOut();
  EXPECT_TRUE(world->IsKickTimedOut());
  runner->Play("", 3);
  // BallKicked passes the filter but is not in the expected list, which shows that the time-out
  // ends the kick without launching one.
  EXPECT_EQ(Only({"KickTimedOut", "BallKicked", "GoalMissed", "TrackerInfo", "KickFinished"}),
            (std::vector<std::string>{"KickTimedOut", "GoalMissed", "TrackerInfo", "KickFinished"}));
  EXPECT_EQ(factory.launches, 0);
  // The state that waits for a kick has gone, and the tracker alone remains.
  EXPECT_EQ(world->GetKickStates().GetActive(),
            (std::vector<GameWorld::KickState>{&GameWorld::UpdateKickTracker}));
}

TEST_F(KickEndsTest, ASetUpInMidFlightStartsTheCycleOver) {
  Kick(kDemoSpot, VyrVector3(0.0f, 5.0f, -20.0f));
  runner->Play("", 5);
  // The finishing state is already active in flight, so the set-up below has something to cancel.
  ASSERT_TRUE(world->GetKickStates().Has(&GameWorld::TriggerKickFinished));
  world->SetupNewKick(VyrVector3(-4.0f, 0.0f, 18.0f), VyrVector3::ZERO);
  // The set-up empties the states at once; the first of the new cycle joins in the next frame.
  EXPECT_TRUE(world->GetKickStates().GetActive().empty());
  EXPECT_EQ(world->GetKickTime(), 0.0f);
  EXPECT_EQ(world->GetCurveCount(), 0);
  EXPECT_FALSE(world->IsGoalLineCrossed());
  runner->Play("", 1);
  EXPECT_EQ(world->GetKickStates().GetActive(),
            (std::vector<GameWorld::KickState>{&GameWorld::BlendCameraToKickPosition}));
  runner->Play("", 1);
  EXPECT_EQ(world->GetKickStates().GetActive(),
            (std::vector<GameWorld::KickState>{&GameWorld::UpdateKickTracker, &GameWorld::TriggerKick}));
  // The kick broken off must not report an ending later.
  EXPECT_EQ(Count("KickFinished"), 0);
}

// The wind is looked for in three places: the logged event has it, while the world's kick info and
// the call to the factory both get zero.
TEST_F(KickEndsTest, WindReachesOnlyTheNewKickEvent) {
  world->SetupNewKick(kDemoSpot, VyrVector3(3.0f, 0.0f, -1.5f));
  const std::vector<std::string> new_kicks = runner->Lines("event NewKick");
  ASSERT_EQ(new_kicks.size(), 1u);
  EXPECT_NE(new_kicks[0].find("wind (3.000 0.000 -1.500)"), std::string::npos) << new_kicks[0];
  EXPECT_EQ(world->GetKickInfo().wind, VyrVector3::ZERO);
  runner->Play("", 2);
  factory.kicked = true;
  runner->Play("", 1);
  EXPECT_EQ(factory.last_wind, VyrVector3::ZERO);
}

TEST_F(KickEndsTest, ButtonsOtherThanTheGloryCameraGoToTheOwner) {
  for (int id : {5, 11, 0}) {
    world->ButtonPressed(id);
    world->ButtonReleased(id);
  }
  // The glory camera's button is pressed last; the exact lists below would show it if it reached
  // the owner.
  world->ButtonPressed(GameWorld::kGloryCameraButton);
  world->ButtonReleased(GameWorld::kGloryCameraButton);
  EXPECT_EQ(owner->pressed, (std::vector<int>{5, 11, 0}));
  EXPECT_EQ(owner->released, (std::vector<int>{5, 11, 0}));
}

TEST_F(KickEndsTest, WhileTheOwnerHoldsTheKickItDoesNotEnd) {
  Kick(kDemoSpot, VyrVector3(0.0f, 4.0f, -20.0f));
  // Set before the first frame of flight, so the hold covers the whole kick.
  world->SetKickHold(true);
  // Over three seconds, well beyond the 0.75 s between a goal and its finish. The goal is still
  // reported; only the finish is held back.
  runner->Play("", 200);
  EXPECT_EQ(Count("KickFinished"), 0);
  EXPECT_EQ(Count("GoalConverted"), 1);
  world->SetKickHold(false);
  ASSERT_TRUE(RunUntil([this] { return KickHasFinished(); }));
  EXPECT_EQ(Count("KickFinished"), 1);
}

TEST_F(KickEndsTest, ObstacleEventsCanBeSwitchedOffAndStreaksNameThePlayer) {
  world->OnObstacleHit();
  world->SetObstacleEventsEnabled(false);
  world->OnObstacleHit();
  world->KillStreak();
  // One of the two hits is counted, the one before the switch.
  EXPECT_EQ(Count("ObstacleHit"), 1);
  EXPECT_EQ(runner->Lines("event KillStreak"), (std::vector<std::string>{"event KillStreak 0"}));
}

TEST_F(KickEndsTest, ASwipeWideOfThePostsMissesOnce) {
  // Without an override the kick comes from the real swipe path.
  owner->factory_override = nullptr;
  world->SetupNewKick(kDemoSpot, VyrVector3::ZERO);
  runner->Play("", 2);
  // Up and to the right, arming before the finger leaves the ball's column: the direction is that
  // of the segments before arming.
  const std::vector<VyrVector2> points{{160, 43}, {175, 60}, {190, 80}, {205, 106}};
  ASSERT_TRUE(runner->Play(SwipeScript::Swipe(points), 1));
  ASSERT_TRUE(RunUntil([this] { return KickHasFinished(); }));
  EXPECT_EQ(Count("BallKicked"), 1);
  EXPECT_EQ(Count("GoalMissed"), 1);
  EXPECT_EQ(Count("GoalConverted"), 0);
  // The event position below is a crossing point only if the line was crossed, hence the assertion
  // first.
  ASSERT_TRUE(world->IsGoalLineCrossed());
  EXPECT_GT(std::fabs(world->GetBall().last_event_position.x), 3.7575f);
  EXPECT_EQ(runner->FrameOf("sound miss"), runner->FrameOf("event GoalMissed"));
}
