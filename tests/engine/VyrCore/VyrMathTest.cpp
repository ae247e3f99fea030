// VyrMath: tolerant comparison, reciprocal square root, floored modulo, the process-wide random
// integers and the branch-free select.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/VyrCore/math/VyrMath.h"

namespace {

// Checks VyrMath's scalar helpers against tables of inputs and expected results, and its random
// integers against the C library's sequence. SeedRand, RandInt and std::rand share one
// process-wide generator, so the random tests seed it first and depend on the order of their
// draws.
TEST(VyrMath, FeqIsAbsoluteNearZeroAndRelativeForLargeValues) {
  struct Case {
    float a;
    float b;
    bool equal;
  };
  // The last row differs by about 1e23 and still passes, because the tolerance grows to about 1e24
  // there.
  const Case cases[] = {
      {1000000.0f, 1000000.9f, true},   // 0.875 apart, within 1e-6 of a million
      {1000000.0f, 1000002.0f, false},  // 2 apart
      {0.0f, 0.0000009f, true},        {0.0f, 0.000002f, false}, {0.0000009f, 0.0f, true},
      {-0.5f, -0.5000005f, true},      {1.0f, 1.000002f, false}, {-1000000.0f, 1000000.0f, false},
      {1e30f, 1.0000001e30f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VyrMath::Feq(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(VyrMath::Feq(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

TEST(VyrMath, RSqrtIsZeroBelowTheTinyThreshold) {
  EXPECT_FLOAT_EQ(VyrMath::RSqrt(4.0f), 0.5f);
  EXPECT_FLOAT_EQ(VyrMath::RSqrt(0.0625f), 4.0f);
  // The threshold itself is still computed. It and 2.9e-38 are normal floats, so the zero below is
  // a deliberate cut and not underflow.
  EXPECT_FLOAT_EQ(VyrMath::RSqrt(3e-38f), static_cast<float>(1.0 / std::sqrt(3e-38)));
  EXPECT_EQ(VyrMath::RSqrt(2.9e-38f), 0.0f);
  EXPECT_EQ(VyrMath::RSqrt(0.0f), 0.0f);
  EXPECT_EQ(VyrMath::RSqrt(-4.0f), 0.0f);
}

TEST(VyrMath, FModTakesTheSignOfTheDivisor) {
  struct Case {
    float a;
    float b;
    float expected;
  };
  // For -1 mod 3 the quotient is floored to -1, giving -1 + 3 = 2, where std::fmod would give -1.
  const Case cases[] = {{5.5f, 2.0f, 1.5f},    {-1.0f, 3.0f, 2.0f}, {1.0f, -3.0f, -2.0f},
                        {-7.0f, -3.0f, -1.0f}, {6.0f, 3.0f, 0.0f},  {-0.25f, 1.0f, 0.75f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(VyrMath::FMod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
  EXPECT_TRUE(std::isnan(VyrMath::FMod(1.0f, 0.0f)));
}

// The process-wide generator is the C library's: after seeding with 1 it yields 1804289383,
// 846930886, 1681692777, 1714636915 (glibc's documented sequence).
TEST(VyrMath, RandIntDrawsFromTheSystemGenerator) {
  VyrMath::SeedRand(1);
  // 1804289383 % 1000 is 383; the next draw is below INT_MAX and comes through unchanged.
  EXPECT_EQ(VyrMath::RandInt(1000), 383);
  EXPECT_EQ(VyrMath::RandInt(INT_MAX), 846930886);
  EXPECT_EQ(VyrMath::RandInt(10), 7);
  // Seeding through the C library is seen by RandInt, and the other way round.
  std::srand(1);
  EXPECT_EQ(VyrMath::RandInt(1000), 383);
  VyrMath::SeedRand(1);
  EXPECT_EQ(std::rand(), 1804289383);
}

TEST(VyrMath, RandIntOfZeroIsZeroAndDrawsNothing) {
  VyrMath::SeedRand(1);
  EXPECT_EQ(VyrMath::RandInt(0), 0);
  // Still the first draw after seeding, so RandInt(0) consumed none.
  EXPECT_EQ(VyrMath::RandInt(1000), 383);
}

TEST(VyrMath, RandIntStaysBelowTheBound) {
  VyrMath::SeedRand(12345);
  bool seen[7] = {};
  for (int i = 0; i < 1000; ++i) {
    const int value = VyrMath::RandInt(7);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    seen[value] = true;
  }
  for (bool value_seen : seen) EXPECT_TRUE(value_seen);
  for (int i = 0; i < 100; ++i) {
    // A negative bound acts by its size: a remainder takes the sign of the non-negative draw.
    const int value = VyrMath::RandInt(-3);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 3);
  }
  EXPECT_EQ(VyrMath::RandInt(1), 0);
}

TEST(VyrMath, SelectNotEqual) {
  struct Case {
    int selector;
    int value_if_set;
    int value_if_zero;
    int expected;
  };
  // INT_MIN as selector has only its sign bit set and no int negation, an edge case for
  // branch-free masks.
  const Case cases[] = {{1, 5, 7, 5},
                        {0, 5, 7, 7},
                        {-1, 5, 7, 5},
                        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
                        {0, INT_MAX, INT_MIN, INT_MIN},
                        {INT_MAX, -1, 0, -1},
                        {0, -1, -2, -2}};
  for (const Case& c : cases) {
    EXPECT_EQ(VyrMath::SelectNotEqual(c.selector, c.value_if_set, c.value_if_zero), c.expected)
        << "selector " << c.selector;
  }
}

}  // namespace
