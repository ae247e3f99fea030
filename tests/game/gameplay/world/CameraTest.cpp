// The world's cameras: the field of view, the glory camera's gating, choice of shot, expiry, the
// stored setting and the double tap that switches a shot off.
#include <cmath>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "tests/game/gameplay/world/ScriptedKickFactory.h"
#include "tests/game/gameplay/world/WorldFixture.h"

namespace {

// Exercises the cameras both through whole frames played by the runner and by calling the glory
// camera directly. The scripted factory decides when the ball leaves and how fast, and the owner's
// glory_draw decides whether a requested shot is granted. BallInGloryZone fakes a flight in
// progress so that a toggle can be tried without playing a kick, and TickGlory advances the glory
// camera alone by an exact time. Setting up a new kick ends a running shot, which lets the tests
// ask for several in a row.
class CameraTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    owner->factory_override = &factory;
  }
  void TearDown() override {
    // The setting is stored with the application, not the world, so a test that leaves it true
    // would stop later ones from starting a shot.
    IPhoneApplication::SetStoredBoolForKey(GloryCam::kSettingKey, false);
    WorldFixture::TearDown();
  }
  // A far kick in flight with the ball inside the trigger zone: the glory camera may start.
  void BallInGloryZone() {
    world->SetupNewKick(VyrVector3(0.0f, 0.0f, 25.0f), VyrVector3::ZERO);
    // Marks the flight as live by hand, since no kick has been launched to fill the buffer.
    world->GetBall().GetBuffer()->valid = true;
    world->GetBall().SetPosition(VyrVector3(0.0f, 1.0f, 5.0f));
  }
  // One glory-camera frame of `dt` seconds.
  void TickGlory(float dt) {
    UpdateTime time;
    time.components[0].scaled_time = dt;
    world->GetGloryCam().Tick(time);
  }

  ScriptedKickFactory factory;
};

}  // namespace

TEST_F(CameraTest, FarKicksNarrowTheFieldOfView) {
  struct Case {
    float distance;
    float expected;
  };
  // The view stays at 60 up to a distance of 15 and falls in a straight line to 20 at 50: at 32.5,
  // halfway, it is 60 - 17.5 * 40 / 35 = 40.
  for (const Case& c : {Case{50.0f, 20.0f}, Case{15.0f, 60.0f}, Case{8.0f, 60.0f}, Case{32.5f, 40.0f}}) {
    world->SetupNewKick(VyrVector3(0.0f, 0.0f, c.distance), VyrVector3::ZERO);
    // Set by hand because no launch happens here to record where the ball was kicked from.
    world->GetBall().kick_position = VyrVector3(0.0f, 0.0f, c.distance);
    // With the ball at the goal line the base value is used unblended.
    world->GetBall().SetPosition(VyrVector3(0.0f, 0.11f, -1.0f));
    EXPECT_NEAR(world->CalculateNewFOV(), c.expected, 1e-3f) << c.distance;
  }
}

TEST_F(CameraTest, NoFieldOfViewAboveSixtyIsUsed) {
  for (float z : {5.0f, 12.0f, 30.0f, 50.0f}) {
    world->SetupNewKick(VyrVector3(3.0f, 0.0f, z), VyrVector3::ZERO);
    runner->Play("", 3);
    factory.kicked = true;
    factory.velocity = VyrVector3(0.0f, 8.0f, 20.0f);  // back toward the camera: the blend passes 1
    for (int frame = 0; frame < 60; ++frame) {
      runner->Play("", 1);
      EXPECT_LE(world->GetMainCamera().GetFieldOfView(), 60.0f + 1e-3f) << z << " " << frame;
      // The target is checked as well as the current value, because a filtered camera could still
      // be on its way to a target that is too wide.
      EXPECT_LE(world->GetMainCamera().GetTargetFieldOfView(), 60.0f + 1e-3f);
    }
    // Cleared so that the next distance also begins with three frames before its kick.
    factory.kicked = false;
  }
}

TEST_F(CameraTest, GloryShotsAreRationedByTheOwnersDraw) {
  struct Case {
    float draw;
    bool starts;
  };
  // uses so far 0, 1, 2, 2, 3, 3: budgets 5, 5, 2.5, 2.5, 5/3, 5/3.
  const Case cases[] = {{5.0f, true}, {5.0f, true}, {2.6f, false}, {2.5f, true}, {1.7f, false}, {1.6f, true}};
  // The budget is 5 divided by the uses so far, with zero uses counted as one, and a draw equal to
  // the budget still starts. A refusal leaves the count alone: 2.6 fails against 2.5 after two
  // uses, then 2.5 passes against the same budget.
  for (const Case& c : cases) {
    BallInGloryZone();
    owner->glory_draw = c.draw;
    const int uses = world->GetGloryCamUses();
    world->ToggleGloryCam();
    EXPECT_EQ(world->GetGloryCam().IsEnabled(), c.starts) << c.draw << " after " << uses << " uses";
    EXPECT_EQ(world->GetGloryCamUses(), uses + (c.starts ? 1 : 0));
  }
  // Four of the six draws are granted, and the refused ones log no such event.
  EXPECT_EQ(runner->Lines("event GloryCamEnabled true").size(), 4u);
  // The count carries over from kick to kick, as the loop shows; a world reset is what clears it.
  world->Reset();
  EXPECT_EQ(world->GetGloryCamUses(), 0);
}

TEST_F(CameraTest, TheGloryCameraStartsByItselfWhenTheLevelSetAllowsIt) {
  level_set.glory_camera_allowed = true;
  // Well inside the first shot's budget of 5, so the draw cannot be what holds the camera back.
  owner->glory_draw = 0.5f;
  world->SetupNewKick(VyrVector3(0.0f, 0.0f, 24.0f), VyrVector3::ZERO);
  runner->Play("", 3);
  EXPECT_FALSE(world->GetGloryCam().IsEnabled()) << "not before the kick";
  factory.kicked = true;
  factory.velocity = VyrVector3(0.0f, 5.0f, -24.0f);
  ASSERT_TRUE(RunUntil([this] { return world->GetGloryCam().IsEnabled(); }));
  EXPECT_FLOAT_EQ(owner->time.components[0].target_time_scale, GloryCam::kSlowMotion);
  EXPECT_EQ(world->GetGloryCamUses(), 1);
  ASSERT_TRUE(RunUntil([this] { return KickHasFinished(); }));
  // The next set-up ends the shot and gives back normal speed.
  world->SetupNewKick(VyrVector3(0.0f, 0.0f, 24.0f), VyrVector3::ZERO);
  EXPECT_FALSE(world->GetGloryCam().IsEnabled());
  EXPECT_FLOAT_EQ(owner->time.components[0].target_time_scale, 1.0f);
}

TEST_F(CameraTest, CannedShotsAreNamedByTheKicksAngleAndSide) {
  struct Case {
    VyrVector3 kick;
    float side;
    const char* name;
  };
  // Measured from the x axis, (20, 0, 5) lies at about 14 degrees and (-20, 0, 5) at about 166,
  // matching 15l and 165r. The sign of the third argument's x picks the letter, positive for r and
  // negative for l. The last two cases swap the sides for those same kicks, and the name stays
  // with the side given even though its angle is then far from the kick's.
  const Case cases[] = {
      {{0.0f, 0.0f, 1.0f}, 1.0f, "camera105r"},   {{0.0f, 0.0f, 1.0f}, -1.0f, "camera75l"},
      {{20.0f, 0.0f, 5.0f}, -1.0f, "camera15l"},  {{-20.0f, 0.0f, 5.0f}, 1.0f, "camera165r"},
      {{-20.0f, 0.0f, 5.0f}, -1.0f, "camera75l"}, {{20.0f, 0.0f, 5.0f}, 1.0f, "camera135r"}};
  GloryCam& glory = world->GetGloryCam();
  for (const Case& c : cases) {
    glory.PickCannedCam(c.kick, VyrVector3(7.0f, 7.0f, 7.0f), VyrVector3(c.side, 0.0f, 0.0f));
    EXPECT_STREQ(glory.GetCannedCameraName().c_str(), c.name);
    EXPECT_TRUE(glory.ApplyCannedCam()) << c.name;
  }
}

TEST_F(CameraTest, AShotExpiresWhenForcedOrAfterTenSeconds) {
  GloryCam& glory = world->GetGloryCam();
  world->SetupNewKick(VyrVector3(0.0f, 0.0f, 12.0f), VyrVector3::ZERO);
  const float frame = 1.0f / 60.0f;
  struct Case {
    float expire;
    float seconds;  // until ShouldExpire, 0: at once
  };
  // The timer starts at 1 + expire, and the shot is over once it reaches 1. An expire of 1.0 gives
  // 2, so there is no wait; -0.95 gives 0.05, which leaves 0.95 seconds, or about 57 frames.
  for (const Case& c : {Case{1.0f, 0.0f}, Case{-0.95f, 0.95f}}) {
    // Switching off and on begins a new shot, so the Expire of the previous case no longer holds.
    glory.SetEnabled(false);
    glory.SetEnabled(true);
    TickGlory(frame);
    glory.Expire(c.expire);
    glory.Expire(5.0f);  // a second call keeps the first
    EXPECT_FLOAT_EQ(glory.GetExpiryTimer(), 1.0f + c.expire);
    int frames = 0;
    // The frame cap turns a shot that fails to expire into a failed comparison instead of an
    // endless loop.
    while (!glory.ShouldExpire() && frames < 600) {
      TickGlory(frame);
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * frame, c.seconds, 1.5f * frame) << c.expire;
  }
  glory.SetEnabled(false);
  glory.SetEnabled(true);
  int frames = 0;
  // No Expire this time, so the shot runs to its own limit; 1000 frames is over 16 seconds, well
  // past the ten expected.
  while (!glory.ShouldExpire() && frames < 1000) {
    TickGlory(frame);
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) * frame, GloryCam::kLongestShot, 2.0f * frame);
}

TEST_F(CameraTest, TheStoredSettingRefusesTurningOnButNotOff) {
  GloryCam& glory = world->GetGloryCam();
  glory.SetEnabled(true);
  ASSERT_TRUE(glory.IsEnabled());
  EXPECT_FLOAT_EQ(owner->time.components[0].time_scale, 0.25f);
  // A stored true means refusal. It is set while a shot is running, to show that switching off
  // still works and restores normal speed; otherwise the game would be stuck at a quarter speed.
  IPhoneApplication::SetStoredBoolForKey(GloryCam::kSettingKey, true);
  glory.SetEnabled(false);
  EXPECT_FALSE(glory.IsEnabled());
  EXPECT_FLOAT_EQ(owner->time.components[0].time_scale, 1.0f);
  EXPECT_FLOAT_EQ(owner->time.components[0].target_time_scale, 1.0f);
  glory.SetEnabled(true);
  EXPECT_FALSE(glory.IsEnabled());
  EXPECT_FLOAT_EQ(owner->time.components[0].time_scale, 1.0f);
  // Nor does the world count a use it could not make.
  BallInGloryZone();
  world->ToggleGloryCam();
  EXPECT_EQ(world->GetGloryCamUses(), 0);
  // The stored value is still true here, so it is the override that lets the shot start.
  glory.SetSettingOverride(true);
  glory.SetEnabled(true);
  EXPECT_TRUE(glory.IsEnabled());
}

TEST_F(CameraTest, ADoubleTapDuringAShotSwitchesItOff) {
  BallInGloryZone();
  world->ToggleGloryCam();
  ASSERT_TRUE(world->GetGloryCam().IsEnabled());
  // A frame is played after each press and each release, so the world sees two separate taps
  // rather than changes within a single frame.
  for (int tap = 0; tap < 2; ++tap) {
    world->ButtonPressed(GameWorld::kGloryCameraButton);
    runner->Play("", 1);
    world->ButtonReleased(GameWorld::kGloryCameraButton);
    runner->Play("", 1);
  }
  EXPECT_FALSE(world->GetGloryCam().IsEnabled());
  EXPECT_TRUE(world->WasGloryCamTappedOff());
  const std::vector<std::string> glory = runner->Lines("event GloryCamEnabled");
  ASSERT_FALSE(glory.empty());
  EXPECT_EQ(glory.back(), "event GloryCamEnabled false");
  EXPECT_TRUE(owner->pressed.empty()) << "the glory camera's button stays with the world";
  // Switched off by the player, it does not come back during this kick.
  world->ToggleGloryCam();
  EXPECT_FALSE(world->GetGloryCam().IsEnabled());
}

TEST_F(CameraTest, TheLookAtCameraFollowsTheBallBeforeTheKick) {
  world->SetupNewKick(VyrVector3(4.0f, 0.0f, 16.0f), VyrVector3::ZERO);
  runner->Play("", 2);
  const VyrVector3 ball = world->GetBall().GetPosition();
  // The look-at point is 40% of a fixed point three units above the goal line and 60% of the ball:
  // with the ball at x 4 and z 16 it lies at x 2.4 and z 9.6.
  const VyrVector3 expected = VyrVector3(0.0f, 3.0f, 0.0f) * 0.4f + ball * 0.6f;  // not goal-bound yet
  const VyrVector3 look = world->GetLookAtCamera().GetTransform().GetPosition();
  EXPECT_NEAR(look.x, expected.x, 1e-4f);
  EXPECT_NEAR(look.y, expected.y, 1e-4f);
  EXPECT_NEAR(look.z, expected.z, 1e-4f);
  // Before the kick the world's active view is the main camera, not the look-at one.
  EXPECT_EQ(world->GetCamera().GetPosition(), world->GetMainCamera().GetTransform().GetPosition());
}

TEST_F(CameraTest, TheMainCameraRisesAtTheKickAndStopsOnceTheBallIsOverTheLine) {
  world->SetupNewKick(kDemoSpot, VyrVector3::ZERO);
  runner->Play("", 3);
  const VyrVector3 start = world->GetMainCamera().GetTransform().GetPosition();
  factory.velocity = VyrVector3(0.0f, 4.0f, -20.0f);
  factory.kicked = true;
  runner->Play("", 1);
  // One frame after the kick the height has barely changed, so the rise is filtered rather than a
  // jump.
  EXPECT_NEAR(world->GetMainCamera().GetTransform().GetPosition().y, start.y, 0.1f) << "it glides up";
  ASSERT_TRUE(RunUntil([this] { return world->GetBall().GetPosition().z <= 0.0f; }));
  // One more frame lets the camera react to the ball having crossed.
  runner->Play("", 1);
  const FilteredCamera& camera = world->GetMainCamera();
  EXPECT_GT(camera.GetTransform().GetPosition().y, start.y + 0.1f);
  // An exact zero means the target was moved to the camera itself; a camera still gliding would
  // leave a remainder.
  EXPECT_EQ(camera.DistanceFromTarget(), VyrVector3::ZERO) << "held where it is";
}
