// The manual and the system clock.
#include <gtest/gtest.h>

#include "platform/plat/time/ManualClock.h"
#include "platform/plat/time/SystemClock.h"

namespace {

// Sets a manual clock to exact readings, then reads the system clock twice and compares the
// results.
TEST(PlatClock, ManualClockMovesOnlyForwardAndOnlyWhenTold) {
  plat::ManualClock clock(10.0);
  EXPECT_EQ(clock.now(), 10.0);
  clock.advance(0.5);
  EXPECT_EQ(clock.now(), 10.5);
  // A negative step is dropped: the reading stays at 10.5 instead of falling to 7.5.
  clock.advance(-3.0);
  EXPECT_EQ(clock.now(), 10.5);
  clock.set(9.0);  // earlier than now: ignored
  EXPECT_EQ(clock.now(), 10.5);
  clock.set(20.0);
  EXPECT_EQ(clock.now(), 20.0);
}

TEST(PlatClock, SystemClockIsMonotonic) {
  plat::SystemClock clock;
  double first = clock.now();
  double second = clock.now();
  EXPECT_GT(first, 0.0);
  EXPECT_GE(second, first);
}

}  // namespace
