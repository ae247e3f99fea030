// VyrVector2: normalising, tolerant equality, arithmetic and constants.
#include <gtest/gtest.h>

#include "engine/VyrCore/math/VyrVector2.h"

namespace {

// Checks the two-float layout of VyrVector2, then its normalising, tolerant equality, operators
// and constants, where the later tests compare through the tolerant == themselves.
static_assert(sizeof(VyrVector2) == 8, "binary serialisers copy a VyrVector2 as two floats");

TEST(VyrVector2, NormaliseReturnsTheFormerLength) {
  VyrVector2 v(3.0f, -4.0f);
  EXPECT_FLOAT_EQ(v.Normalise(), 5.0f);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, -0.8f);
}

TEST(VyrVector2, NormaliseOfATinyVectorGivesZero) {
  // Each square is 1e-40, below the smallest normal float, so the vector is set to zero instead of
  // being divided by a vanishing length.
  VyrVector2 v(1e-20f, -1e-20f);
  EXPECT_EQ(v.Normalise(), 0.0f);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
}

TEST(VyrVector2, EqualityIsTolerant) {
  // A gap of about 5e-7 still counts as equal; 1e-5 in one component does not.
  EXPECT_TRUE(VyrVector2(1.0f, 2.0f) == VyrVector2(1.0000005f, 2.0f));
  EXPECT_FALSE(VyrVector2(1.0f, 2.0f) == VyrVector2(1.0f, 2.00001f));
  EXPECT_FALSE(VyrVector2(1.0f, 2.0f) == VyrVector2(2.0f, 1.0f));
}

TEST(VyrVector2, ArithmeticAndConstants) {
  EXPECT_TRUE(VyrVector2(1.0f, 2.0f) + VyrVector2(3.0f, -5.0f) == VyrVector2(4.0f, -3.0f));
  EXPECT_TRUE(VyrVector2(1.0f, 2.0f) - VyrVector2(3.0f, -5.0f) == VyrVector2(-2.0f, 7.0f));
  EXPECT_TRUE(VyrVector2(1.0f, -2.0f) * 3.0f == VyrVector2(3.0f, -6.0f));
  EXPECT_TRUE(VyrVector2::X_AXIS + VyrVector2::Y_AXIS == VyrVector2::ONE);
  EXPECT_TRUE(VyrVector2() == VyrVector2::ZERO);
}

}  // namespace
