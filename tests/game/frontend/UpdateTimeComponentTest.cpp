// UpdateTimeComponent and UpdateTime: the scaled frame time and the eased scale.
#include <gtest/gtest.h>

#include "game/frontend/common/UpdateTime.h"
#include "game/frontend/common/UpdateTimeComponent.h"

namespace {

// Steps UpdateTimeComponent by chosen frame times and checks its real time, scaled time and eased
// scale, then checks that UpdateTime passes one frame to both its components. Update scales the
// frame with the old scale and only then moves the scale toward its target, so a new target shows
// in the scaled time one frame later.
TEST(UpdateTimeComponentTest, EasesTowardTheTargetFromTheScaleBeforeTheFrame) {
  UpdateTimeComponent time;
  time.target_time_scale = 0.5f;
  time.Update(0.1f);
  EXPECT_FLOAT_EQ(time.real_time, 0.1f);
  EXPECT_FLOAT_EQ(time.scaled_time, 0.1f);
  // The scale moves by the gap times the frame time: 1 + (0.5 - 1) * 0.1 = 0.95.
  EXPECT_FLOAT_EQ(time.time_scale, 0.95f);
  time.Update(0.1f);
  EXPECT_FLOAT_EQ(time.scaled_time, 0.095f);
}

TEST(UpdateTimeComponentTest, TheScaleNeverPassesItsTarget) {
  struct Case {
    float start;
    float target;
    float dt;
  };
  // Frames longer than a second are the hard cases: unlimited, a 3 s frame would take the scale
  // from 1 to 1 - 0.5 * 3 = -0.5, far past the target.
  for (const Case& c :
       {Case{1.0f, 0.5f, 0.1f}, Case{1.0f, 0.5f, 3.0f}, Case{0.25f, 1.0f, 0.5f}, Case{0.25f, 1.0f, 4.0f}}) {
    UpdateTimeComponent time;
    time.time_scale = c.start;
    time.target_time_scale = c.target;
    for (int frame = 0; frame < 200; ++frame) {
      time.Update(c.dt);
      if (c.target < c.start) {
        EXPECT_GE(time.time_scale, c.target);
      } else {
        EXPECT_LE(time.time_scale, c.target);
      }
    }
    // It eases in: close enough for the engine's float comparison, then it stays.
    EXPECT_NEAR(time.time_scale, c.target, 1e-5f);
  }
}

TEST(UpdateTimeComponentTest, AtItsTargetTheScaleStays) {
  UpdateTimeComponent time;
  time.Update(0.25f);
  EXPECT_FLOAT_EQ(time.time_scale, 1.0f);
  EXPECT_FLOAT_EQ(time.scaled_time, 0.25f);
}

TEST(UpdateTimeTest, BothComponentsTakeTheSameFrame) {
  UpdateTime time;
  time.components[1].target_time_scale = 0.5f;
  time.Update(0.1f);
  EXPECT_FLOAT_EQ(time.components[0].time_scale, 1.0f);
  EXPECT_FLOAT_EQ(time.components[1].time_scale, 0.95f);
  EXPECT_FLOAT_EQ(time.components[0].real_time, 0.1f);
  EXPECT_FLOAT_EQ(time.components[1].real_time, 0.1f);
}

}  // namespace
