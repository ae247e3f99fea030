// VyrTime: conversions, the start-up stamp and the monotonic clock.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/VyrCore/time/VyrTime.h"
#include "tests/engine/VyrCore/ManualVyrClock.h"

namespace {

class VyrTimeClock : public ::testing::Test {
 protected:
  ManualVyrClock clock_;
};

TEST(VyrTime, ConvertsSecondsInSinglePrecisionTruncatingTowardsZero) {
  struct Case {
    float seconds;
    long long microseconds;
  };
  const Case cases[] = {
      {1.5f, 1500000},
      {-0.5f, -500000},
      {0.0f, 0},
      {1e-7f, 0},  // below a microsecond
      {-1e-7f, 0},
      {2.5e-6f, 2},                                    // 2.5 us truncates to 2
      {1e30f, std::numeric_limits<long long>::max()},  // saturates instead of overflowing
      {-1e30f, std::numeric_limits<long long>::min()},
      {std::nanf(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VyrTime(c.seconds).ToMicroSeconds(), c.microseconds) << c.seconds;

  EXPECT_FLOAT_EQ(VyrTime::FromMicroSeconds(1500000).ToSeconds(), 1.5f);
  EXPECT_FLOAT_EQ(VyrTime::FromMicroSeconds(-250000).ToSeconds(), -0.25f);
}

TEST(VyrTime, AddsAndSubtractsIn64Bits) {
  VyrTime sum = VyrTime::FromMicroSeconds(5000000000LL);
  sum += VyrTime::FromMicroSeconds(7000000000LL);
  EXPECT_EQ(sum.ToMicroSeconds(), 12000000000LL);
  EXPECT_EQ((VyrTime::FromMicroSeconds(3) - VyrTime::FromMicroSeconds(10)).ToMicroSeconds(), -7);
}

TEST_F(VyrTimeClock, CountsFromTheFirstInitialise) {
  ManualVyrClock::now = 40000000;
  VyrTime::Initialise();
  long long first = 0;
  VyrTime::GetSystemTime(first);

  // A second Initialise keeps the first start-up stamp, so readings go on counting.
  ManualVyrClock::now += 2500000;
  VyrTime::Initialise();
  long long second = 0;
  VyrTime::GetSystemTime(second);
  EXPECT_EQ(second - first, 2500000);
  EXPECT_EQ(VyrTime::GetCurrentVyrTime().ToMicroSeconds(), second);
  EXPECT_FLOAT_EQ(VyrTime::GetCurrentTime(), static_cast<float>(second) * 1e-6f);
}

TEST(VyrTime, ReadsTheMonotonicClockNotTheWallClock) {
  VyrTime::SetClockSource(nullptr);
  long long reading = 0;
  VyrTime::GetSystemTime(reading);
  timespec monotonic{};
  clock_gettime(CLOCK_MONOTONIC, &monotonic);
  // A reading is the monotonic clock less a start-up stamp taken from it (or from a smaller test
  // clock), so it never exceeds the monotonic clock; a wall-clock reading would be decades ahead.
  EXPECT_LE(reading, monotonic.tv_sec * 1000000LL + monotonic.tv_nsec / 1000);
}

}  // namespace
