// The aftertouch value: its two time windows, and when it counts as set or extreme.
#include <gtest/gtest.h>

#include "game/gameplay/flight/AfterTouch.h"

namespace {

// The result is the rate times the part of the step from t to t + dt that lies inside the window,
// so a step across the end counts only in part.
TEST(AfterTouchTest, TheVelocityChangeActsForTheFirstFifteenHundredthsOfASecond) {
  AfterTouch after_touch;
  after_touch.Set(VyrVector3(1.0f, 0.0f, 0.0f), VyrVector3(0.0f, 10.0f, 0.0f));
  struct Case {
    float t;
    float dt;
    float scale;
  };
  // With a rate of 10, a step from 0.1 to 0.2 has 0.05 s inside the window and gives 0.5; one from
  // 0.14 has 0.01 s and gives 0.1. A negative step gives zero, not a change backwards.
  const Case cases[] = {
      {0.0f, 1.0f / 60.0f, 1.0f / 60.0f},
      {0.1f, 0.1f, 0.05f},
      {0.14f, 0.1f, 0.01f},
      {0.15f, 0.1f, 0.0f},
      {0.2f, 0.1f, 0.0f},
      {0.1f, -0.1f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(after_touch.GetVelocityChange(c.t, c.dt).y, 10.0f * c.scale, 1e-5f) << c.t << " " << c.dt;
  }
  // Frame by frame the steps add up to exactly 0.15 s of the rate.
  float total = 0.0f;
  // Frames 0 to 8 fill the window, 9 / 60 = 0.15 s, and the other eleven add nothing.
  for (int frame = 0; frame < 20; ++frame)
    total += after_touch.GetVelocityChange(frame / 60.0f, 1.0f / 60.0f).y;
  EXPECT_NEAR(total, 1.5f, 1e-4f);
}

TEST(AfterTouchTest, TheForceActsForTheFirstThreeTenthsOfASecond) {
  AfterTouch after_touch;
  after_touch.Set(VyrVector3(2.0f, 0.0f, -1.0f), VyrVector3::ZERO);
  EXPECT_FLOAT_EQ(after_touch.GetDuration(), 0.3f);
  EXPECT_EQ(after_touch.GetForce(0.0f, 0.1f), VyrVector3(2.0f, 0.0f, -1.0f));
  // The force is not scaled by the step: its start time alone decides, so at 0.29 it is whole
  // although only 0.01 s remains.
  EXPECT_EQ(after_touch.GetForce(0.29f, 0.1f), VyrVector3(2.0f, 0.0f, -1.0f));
  EXPECT_EQ(after_touch.GetForce(0.3f, 0.1f), VyrVector3::ZERO);
}

TEST(AfterTouchTest, IntensityDecidesSetAndTheForceDecidesExtreme) {
  struct Case {
    VyrVector3 force;
    VyrVector3 velocity_change;
    bool set;
    bool extreme;
  };
  // Force and velocity change count together: 0.004 alone is too little, but 0.003 of each is
  // enough. Extreme needs a force longer than 5: (3, 0, 4) is exactly 5 and fails, (3, 0, 4.1) is
  // about 5.08 and passes.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, false},
      {{0.004f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, false},
      {{0.003f, 0.0f, 0.0f}, {0.0f, 0.003f, 0.0f}, true, false},
      {{3.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 0.0f}, true, false},
      {{3.0f, 0.0f, 4.1f}, {0.0f, 0.0f, 0.0f}, true, true},
  };
  for (const Case& c : cases) {
    AfterTouch after_touch;
    after_touch.Set(c.force, c.velocity_change);
    EXPECT_EQ(after_touch.IsSet(), c.set) << c.force.x << " " << c.force.z;
    EXPECT_EQ(after_touch.IsExtremeCurve(), c.extreme) << c.force.x << " " << c.force.z;
    after_touch.Reset();
    EXPECT_FALSE(after_touch.IsSet());
    EXPECT_FLOAT_EQ(after_touch.GetIntensity(), 0.0f);
  }
}

}  // namespace
