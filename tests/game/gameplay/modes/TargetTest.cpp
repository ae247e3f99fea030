// The target: hits and bullseyes in the x-y plane, movement inside its rectangle, the spin and
// flash of a hit, the break of a bullseye, and a disabled target.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectDef.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/world/Target.h"
#include "tests/game/context/ScenarioRunner.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TargetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ScenarioRunner::StartGame()); }

  // A target with the game's model at `centre`, ticked by the runner's frames.
  Target& Make(const VyrVector3& centre) {
    // The old runner goes first, because its hosted callback ticks whatever `target_` points to,
    // and that target is about to be replaced. References returned by an earlier call die here
    // too.
    runner_.reset();
    ObjectDef entry;
    entry.type = Target::kObjectType;
    entry.scale = 1.0f;
    entry.position = centre;
    std::strncpy(entry.model_name, "target", ObjectDef::kModelNameSize - 1);
    GameObjectDef definition;
    definition.definition = &entry;
    target_ = std::make_unique<Target>(definition);
    // The definitions are locals of this function, so the pointer is cleared before they go out of
    // scope and the target never ticks with a dangling one.
    target_->definition = nullptr;
    runner_ = std::make_unique<ScenarioRunner>();
    runner_->WatchSound(SOUND_TARGET_SPIN);
    // The callback captures `this` and reads `target_` at each frame, so it follows the member and
    // not one particular object.
    runner_->Host([this](float dt) { target_->Tick(dt); });
    return *target_;
  }
  void Frames(int count) { runner_->Play("", count); }
  // `count` frames of the target alone, straight away.
  static void Step(Target& target, int count) {
    // Ticks directly at the fixed step, so the runner's own frame count does not advance.
    for (int frame = 0; frame < count; ++frame) target.Tick(kFrame);
  }
  int Spins() const { return static_cast<int>(runner_->Lines("sound t_spin").size()); }

  std::unique_ptr<ScenarioRunner> runner_;
  std::unique_ptr<Target> target_;
};

}  // namespace

TEST_F(TargetTest, HitsAndBullseyesAreMeasuredInTheGoalPlaneWithTheBallsRadius) {
  struct Case {
    float radius;
    VyrVector3 ball;
    bool hit;
    bool bullseye;
  };
  // With radius 2.0 the limit of a hit lies between 2.1 and 2.11, a margin of 0.1 beyond the
  // target's edge. The z values run from -3 to 9 and must make no difference. At radius 0.9 a ball
  // 0.4 from the centre is a bullseye and one at 0.41 is only a hit.
  const Case cases[] = {
      {2.0f, {2.1f, 0.0f, 5.0f}, true, false},   {2.0f, {2.11f, 0.0f, 0.0f}, false, false},
      {2.0f, {0.0f, -2.1f, -3.0f}, true, false}, {2.0f, {0.0f, 2.11f, 9.0f}, false, false},
      {0.9f, {0.4f, 0.0f, 0.0f}, true, true},    {0.9f, {0.0f, 0.41f, 2.0f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " at " << c.ball.x << ", " << c.ball.y << ", " << c.ball.z);
    // Each case needs a fresh target, since a hit leaves a flash that would spoil the check of the
    // next miss.
    Target& target = Make(VyrVector3::ZERO);
    target.SetRadius(c.radius);
    EXPECT_EQ(target.BullseyeCollisionCheck(c.ball), c.bullseye);
    EXPECT_EQ(target.CollisionCheck(c.ball), c.hit);
    EXPECT_EQ(target.GetFlash() > 0.0f, c.hit);
  }
}

TEST_F(TargetTest, AMovingTargetPausesAtASideAndTurnsAtOnceAtTheTopOrBottom) {
  // The order is top, bottom, left, right: the targets below stop at x = 1 and at y = 2.
  const VyrRect<float> rect(2.0f, 0.0f, -1.0f, 1.0f);
  // Both reach their bound in the sixth frame.
  Target& side = Make(VyrVector3(0.91f, 1.0f, 0.0f));
  side.SetMoveAttributes(rect, VyrVector3(1.0f, 0.0f, 0.0f), 1.0f);
  // At 1 unit per second, five frames give 0.91 + 5/60 = 0.993, still inside. The sixth would give
  // 1.01, so the position is held at the bound of 1.0 and the direction flips.
  Step(side, 6);
  EXPECT_FLOAT_EQ(side.position.x, 1.0f);
  EXPECT_FLOAT_EQ(side.GetDirection().x, -1.0f);
  const float paused_at = side.position.x;
  Step(side, 20);
  EXPECT_FLOAT_EQ(side.position.x, paused_at) << "still within the 0.4 s pause";
  // The 20 frames above are 0.33 s; these six bring the wait to 0.43 s, just past the pause.
  Step(side, 6);
  EXPECT_LT(side.position.x, paused_at);

  // This call destroys the target behind `side`, which must not be used from here on.
  Target& top = Make(VyrVector3(0.0f, 1.91f, 0.0f));
  top.SetMoveAttributes(rect, VyrVector3(0.0f, 1.0f, 0.0f), 1.0f);
  Step(top, 6);
  EXPECT_FLOAT_EQ(top.position.y, 2.0f);
  EXPECT_FLOAT_EQ(top.GetDirection().y, -1.0f);
  Step(top, 1);
  EXPECT_LT(top.position.y, 2.0f) << "no pause at the top";
}

TEST_F(TargetTest, AHitSpinsOnlyWhileItsFlashLastsWithASoundEveryHalfTurn) {
  struct Case {
    float offset;
    int spin_sounds;
  };
  for (const Case& c : {Case{1.0f, 3}, Case{0.05f, 0}}) {
    SCOPED_TRACE(c.offset);
    Target& target = Make(VyrVector3(0.0f, 1.0f, 0.0f));
    target.SetEnabled(true);
    // The ball is level with the centre, so its distance from it is exactly `offset`, and the spin
    // is expected to grow in proportion to that distance.
    ASSERT_TRUE(target.CollisionCheck(VyrVector3(c.offset, 1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(target.GetAngularVelocity().Magnitude(), Target::kSpinRate * c.offset);
    // Under constant deceleration the spin reaches zero after its initial rate divided by the
    // deceleration. The extra frame in the count below makes up for the cast rounding down.
    const float spin_time = Target::kSpinRate * c.offset / Target::kSpinDeceleration;
    // Stopped by the flash's end or by slowing down, whichever comes first.
    Frames(static_cast<int>(std::min(spin_time, Target::kFlashTime) / kFrame) + 1);
    const float angle = target.GetRotation().Magnitude();
    EXPECT_GT(angle, 0.0f);
    // Half a second more must leave the angle as it was, which shows that the spin has really
    // stopped and was not just slow.
    Frames(30);
    EXPECT_FLOAT_EQ(target.GetRotation().Magnitude(), angle);
    EXPECT_LE(target.GetFlash(), 0.0f);
    EXPECT_FLOAT_EQ(target.model->GetColour().a, 0.0f) << "faded within 0.5 s";
    EXPECT_EQ(Spins(), c.spin_sounds);
  }
}

TEST_F(TargetTest, ABullseyePlaysTheSixteenFrameBreakOnceDisabled) {
  Target& target = Make(VyrVector3(0.0f, 1.0f, 0.0f));
  target.SetEnabled(true);
  ASSERT_TRUE(target.BullseyeCollisionCheck(VyrVector3(0.1f, 1.0f, 0.0f)));
  Frames(10);
  EXPECT_FLOAT_EQ(target.GetFrame(), 0.0f) << "still up while enabled";
  target.SetEnabled(false);
  // The break advances half an animation frame per tick, so 15 ticks after disabling reach 7.5.
  Frames(15);
  EXPECT_NEAR(target.GetFrame(), 7.5f, 1e-3f);
  // Another 30 ticks would carry 7.5 on to 22.5, beyond the sixteen frames, so this shows that the
  // break holds its last frame and does not loop.
  Frames(30);
  EXPECT_FLOAT_EQ(target.GetFrame(), Target::kLastFrame);
  EXPECT_FLOAT_EQ(target.model->GetFrame(), Target::kLastFrame);
}

TEST_F(TargetTest, ADisabledTargetNeitherMovesNorReportsHits) {
  Target& target = Make(VyrVector3(0.0f, 1.0f, 0.0f));
  // At speed 2 an enabled target would cover a whole unit in the 30 frames below without reaching
  // a side, so an unchanged x can only mean that it stood still.
  target.SetMoveAttributes(VyrRect<float>(2.0f, 0.0f, -3.0f, 3.0f), VyrVector3(1.0f, 0.0f, 0.0f), 2.0f);
  target.SetEnabled(false);
  Frames(30);
  EXPECT_FLOAT_EQ(target.position.x, 0.0f);
  EXPECT_FALSE(target.BullseyeCollisionCheck(VyrVector3(0.0f, 1.0f, 0.0f)));
  EXPECT_FALSE(target.CollisionCheck(VyrVector3(0.0f, 1.0f, 0.0f)));
  EXPECT_FLOAT_EQ(target.GetAngularVelocity().Magnitude(), 0.0f);
}
