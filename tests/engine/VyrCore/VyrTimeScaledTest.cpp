// VyrTimeScaled: real and game time per frame, pause, ramped scale, bound and a clock stepping back,
// driven by a manual clock.
#include <gtest/gtest.h>

#include <limits>

#include "engine/VyrCore/time/VyrTimeScaled.h"
#include "tests/engine/VyrCore/ManualVyrClock.h"

namespace {

// Tests the frame timing of VyrTimeScaled on a manual clock, so that frame lengths are exact.
// SetUp resets the static state the tests share and stamps last_real_time with the current
// reading. Frame then moves the clock and calls Update once, after which a test reads deltas,
// totals and scale back from the statics. Because that state is static, a field a test changes
// keeps its value until the next SetUp, so a new field needs a reset there too.
class VyrTimeScaledTest : public ::testing::Test {
 protected:
  // Part of the fixture, so it exists before SetUp calls Initialise and takes the first stamp.
  ManualVyrClock clock_{1000000000};
  void SetUp() override {
    VyrTime::Initialise();
    VyrTimeScaled::delta_real_time = 0.0f;
    VyrTimeScaled::absolute_real_time = 0.0f;
    VyrTimeScaled::absolute_real_time_micros = VyrTime();
    VyrTimeScaled::absolute_real_time_offset = VyrTime();
    VyrTimeScaled::delta_game_time = 0.0f;
    VyrTimeScaled::absolute_game_time = 0.0f;
    VyrTimeScaled::absolute_game_time_micros = VyrTime();
    // No frame reaches this bound unless a test lowers it.
    VyrTimeScaled::max_game_time_update = std::numeric_limits<float>::max();
    VyrTimeScaled::time_scale = 1.0f;
    // Equal to time_scale, so the ramp has no gap to close and the scale stays at 1.
    VyrTimeScaled::target_ramp_scale = 1.0f;
    VyrTimeScaled::ramp_coefficient = 1.0f;
    VyrTimeScaled::paused_game_time = false;
    // As if a frame had just been measured.
    VyrTimeScaled::last_real_time = VyrTime::GetCurrentVyrTime();
  }

  // A negative argument steps the clock back.
  static void Frame(long long real_microseconds) {
    ManualVyrClock::now += real_microseconds;
    VyrTimeScaled::Update();
  }
};

TEST_F(VyrTimeScaledTest, GameTimeFollowsRealTimeAtScaleOne) {
  const VyrTime start = VyrTime::GetCurrentVyrTime();
  Frame(100000);
  Frame(250000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_real_time, 0.25f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.25f);
  // The total covers both frames, 100000 + 250000, while the deltas above hold the last one only.
  EXPECT_EQ(VyrTimeScaled::absolute_game_time_micros.ToMicroSeconds(), 350000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::absolute_game_time, 0.35f);
  // With a zero offset this is the clock reading itself, so it counts on from start and not from
  // 0.
  EXPECT_EQ(VyrTimeScaled::absolute_real_time_micros.ToMicroSeconds(), start.ToMicroSeconds() + 350000);
  EXPECT_EQ(VyrTimeScaled::last_real_time, VyrTime::GetCurrentVyrTime());
}

TEST_F(VyrTimeScaledTest, TheFirstUpdateReportsTheWholeTimeSinceInitialise) {
  VyrTimeScaled::last_real_time = VyrTime();  // as at start-up
  VyrTimeScaled::max_game_time_update = 2.0f;
  ManualVyrClock::now += 3000000;
  const VyrTime since_initialise = VyrTime::GetCurrentVyrTime();
  // Only a lower bound: the start-up stamp dates from the first Initialise, which may have run in
  // an earlier test.
  ASSERT_GE(since_initialise.ToMicroSeconds(), 3000000);
  VyrTimeScaled::Update();
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_real_time, since_initialise.ToSeconds());
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 2.0f);  // bounded only by the largest update
}

TEST_F(VyrTimeScaledTest, TheOffsetIsSubtractedFromTheAbsoluteRealTime) {
  // With the present reading as offset, the absolute real time counts from 0 at this point.
  VyrTimeScaled::absolute_real_time_offset = VyrTime::GetCurrentVyrTime();
  Frame(400000);
  EXPECT_EQ(VyrTimeScaled::absolute_real_time_micros.ToMicroSeconds(), 400000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::absolute_real_time, 0.4f);
}

TEST_F(VyrTimeScaledTest, PauseStopsGameTimeWhileRealTimeAndTheRampGoOn) {
  Frame(100000);
  VyrTimeScaled::paused_game_time = true;
  VyrTimeScaled::target_ramp_scale = 3.0f;
  VyrTimeScaled::ramp_coefficient = 0.5f;
  Frame(200000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.0f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::absolute_game_time, 0.1f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_real_time, 0.2f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::time_scale, 1.5f);  // 1 + 0.25 x (3 - 1)

  VyrTimeScaled::paused_game_time = false;
  Frame(100000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.15f);  // the scale before this frame's step
}

// The expected scales fit a step of the coefficient squared, whatever the frame's length: 0.5 x
// 0.5 = 0.25 of the gap, so 2 + 0.25 x (0 - 2) = 1.5, then 1.5 - 0.25 x 1.5 = 1.125. The game
// delta uses the scale from before the step: 0.1 s x 2 = 0.2, then 0.1 s x 1.5 = 0.15.
TEST_F(VyrTimeScaledTest, TheScaleRampsTowardsItsTargetAfterScalingTheFrame) {
  VyrTimeScaled::time_scale = 2.0f;
  VyrTimeScaled::target_ramp_scale = 0.0f;
  VyrTimeScaled::ramp_coefficient = 0.5f;
  Frame(100000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.2f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::time_scale, 1.5f);
  Frame(100000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.15f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::time_scale, 1.125f);

  // The default coefficient of 1 jumps to the target in one frame.
  VyrTimeScaled::ramp_coefficient = 1.0f;
  VyrTimeScaled::target_ramp_scale = 4.0f;
  Frame(100000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::time_scale, 4.0f);
}

TEST_F(VyrTimeScaledTest, GameDeltaIsBoundedAndNeverNegative) {
  VyrTimeScaled::max_game_time_update = 0.05f;
  Frame(100000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.05f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_real_time, 0.1f);

  VyrTimeScaled::max_game_time_update = std::numeric_limits<float>::max();
  VyrTimeScaled::time_scale = -1.0f;
  // Set along with the scale, so that the ramp does not pull it back towards 1.
  VyrTimeScaled::target_ramp_scale = -1.0f;
  Frame(100000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.0f);
  // Still the 0.05 s of the first frame: the negative product became 0 and took nothing off the
  // total.
  EXPECT_EQ(VyrTimeScaled::absolute_game_time_micros.ToMicroSeconds(), 50000);
}

TEST_F(VyrTimeScaledTest, AClockSteppingBackGivesAnEmptyFrame) {
  Frame(500000);
  const long long absolute_before = VyrTimeScaled::absolute_real_time_micros.ToMicroSeconds();
  Frame(-300000);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_real_time, 0.0f);
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.0f);
  // The absolute real time follows the clock down, whereas the game total below holds.
  EXPECT_EQ(VyrTimeScaled::absolute_real_time_micros.ToMicroSeconds(), absolute_before - 300000);
  EXPECT_EQ(VyrTimeScaled::absolute_game_time_micros.ToMicroSeconds(), 500000);
  Frame(100000);
  // last_real_time must follow the clock back. Measured from the stamp before the step, this frame
  // would still be 200000 microseconds short and its delta would be 0.
  EXPECT_FLOAT_EQ(VyrTimeScaled::delta_game_time, 0.1f);
}

}  // namespace
