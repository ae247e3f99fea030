// VyrVector3: length, normalising and unit thresholds, cross products, arithmetic, tolerant
// equality and the rotation-only matrix product.
#include <gtest/gtest.h>

#include <random>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "tests/engine/VyrCore/MathTestSupport.h"

namespace {

using math_test::VectorNear;

// Checks the layout of VyrVector3 and then its operations, with hand-computed values and, for the
// cross product, random vectors tested against geometric identities. Many results are compared
// with the tolerant ==, whose limits have a test of their own. Where exact zeros matter, the
// components are compared one by one.
static_assert(sizeof(VyrVector3) == 12, "binary serialisers copy a VyrVector3 as three floats");

TEST(VyrVector3, MagnitudeNormaliseAndUnit) {
  const VyrVector3 v(2.0f, -3.0f, 6.0f);
  // 4 + 9 + 36 = 49, whose root is 7.
  EXPECT_FLOAT_EQ(v.Magnitude(), 7.0f);
  EXPECT_TRUE(VectorNear(v.Unit(), VyrVector3(2.0f / 7, -3.0f / 7, 6.0f / 7), 1e-7f));
  VyrVector3 normalised = v;
  EXPECT_FLOAT_EQ(normalised.Normalise(), 7.0f);
  EXPECT_TRUE(VectorNear(normalised, VyrVector3(2.0f / 7, -3.0f / 7, 6.0f / 7), 1e-7f));
  EXPECT_FLOAT_EQ(normalised.Magnitude(), 1.0f);
}

// Unit gives up below a length of 1e-6; Normalise only below a squared length of 3e-38.
TEST(VyrVector3, ShortVectorsAgainstTheTwoThresholds) {
  const VyrVector3 short_vector(1e-7f, 0.0f, 0.0f);
  EXPECT_TRUE(short_vector.Unit() == VyrVector3::ZERO);
  VyrVector3 normalised = short_vector;
  // The square, 1e-14, is far above the limit of Normalise, so the same vector that Unit turned to
  // zero gets a proper direction here.
  EXPECT_FLOAT_EQ(normalised.Normalise(), 1e-7f);
  EXPECT_TRUE(VectorNear(normalised, VyrVector3::X_AXIS, 1e-6f));

  // The squares add up to 2e-40, below the limit, so Magnitude also reports 0 although the true
  // length is about 1.4e-20.
  VyrVector3 tiny(1e-20f, 1e-20f, 0.0f);
  EXPECT_EQ(tiny.Magnitude(), 0.0f);
  EXPECT_EQ(tiny.Normalise(), 0.0f);
  EXPECT_EQ(tiny.x, 0.0f);
  EXPECT_EQ(tiny.y, 0.0f);
}

TEST(VyrVector3, CrossProductIsRightHanded) {
  EXPECT_TRUE(VyrVector3::X_AXIS.Cross(VyrVector3::Y_AXIS) == VyrVector3::Z_AXIS);
  EXPECT_TRUE(VyrVector3::Y_AXIS.Cross(VyrVector3::Z_AXIS) == VyrVector3::X_AXIS);
  EXPECT_TRUE(VyrVector3::Z_AXIS.Cross(VyrVector3::X_AXIS) == VyrVector3::Y_AXIS);
  // Between two vectors, * is the cross product and not a product per component. Swapping the
  // operands flips the sign.
  EXPECT_TRUE(VyrVector3::Y_AXIS * VyrVector3::X_AXIS == -VyrVector3::Z_AXIS);
  // (2 x 6 - 3 x 5, 3 x 4 - 1 x 6, 1 x 5 - 2 x 4).
  EXPECT_TRUE(VyrVector3(1, 2, 3) * VyrVector3(4, 5, 6) == VyrVector3(-3, 6, -3));
  EXPECT_FLOAT_EQ(VyrVector3(1, 2, 3).Dot(VyrVector3(4, -5, 6)), 12.0f);
}

TEST(VyrVector3, CrossProductIsPerpendicularWithTheAreaAsLength) {
  // The fixed seed repeats the same vectors on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const VyrVector3 a = math_test::RandomVector(random, 10.0f);
    const VyrVector3 b = math_test::RandomVector(random, 10.0f);
    const VyrVector3 c = a.Cross(b);
    const double la = a.Magnitude();
    const double lb = b.Magnitude();
    const double cosine = a.Dot(b) / (la * lb);
    EXPECT_NEAR(c.Dot(a), 0.0, 1e-3);
    EXPECT_NEAR(c.Dot(b), 0.0, 1e-3);
    // The area is |a| |b| sin, with the sine taken from the cosine that the dot product gives.
    EXPECT_NEAR(c.Magnitude(), la * lb * std::sqrt(1.0 - cosine * cosine), 1e-3);
  }
}

TEST(VyrVector3, ArithmeticAndDivision) {
  VyrVector3 v(1.0f, 2.0f, 3.0f);
  EXPECT_TRUE(v + VyrVector3(1, 1, 1) == VyrVector3(2, 3, 4));
  EXPECT_TRUE(v - VyrVector3(1, 1, 1) == VyrVector3(0, 1, 2));
  EXPECT_TRUE(v * 2.0f == VyrVector3(2, 4, 6));
  EXPECT_TRUE(v / 4.0f == VyrVector3(0.25f, 0.5f, 0.75f));
  v += VyrVector3(1, 1, 1);
  v -= VyrVector3(0, 2, 0);
  v *= 3.0f;
  // (1, 2, 3) becomes (2, 3, 4), then (2, 1, 4), then three times that.
  EXPECT_TRUE(v == VyrVector3(6, 3, 12));
  v /= 3.0f;
  EXPECT_TRUE(v == VyrVector3(2, 1, 4));
  EXPECT_TRUE(VyrVector3::ONE == VyrVector3::X_AXIS + VyrVector3::Y_AXIS + VyrVector3::Z_AXIS);
}

TEST(VyrVector3, EqualityIsTolerantPerComponent) {
  EXPECT_TRUE(VyrVector3(1, 2, 3) == VyrVector3(1.0000005f, 2, 3));
  EXPECT_FALSE(VyrVector3(1, 2, 3) != VyrVector3(1, 2, 3.000001f));
  EXPECT_TRUE(VyrVector3(1, 2, 3) != VyrVector3(1, 2, 3.00001f));
  // One differing component is enough to make the vectors unequal.
  EXPECT_TRUE(VyrVector3(0, 0, 0) != VyrVector3(0, 0.00001f, 0));
}

TEST(VyrVector3, MatrixMultiply3x3UsesOnlyTheRotationPart) {
  // A quarter turn about Z (X goes to Y) with a translation that must be ignored.
  const VyrMatrix m(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
  VyrVector3 out;
  VyrVector3::MatrixMultiply3x3(out, VyrVector3(1, 2, 3), m);
  // The vector is a row multiplied from the left: x = 2 x -1 = -2, y = 1 x 1 = 1, z = 3. With the
  // translation it would be (3, 7, 10).
  EXPECT_TRUE(out == VyrVector3(-2, 1, 3));
  VyrVector3 in_place(1, 2, 3);
  // Output and input are the same object, so the product must read its components before writing.
  // With x stored first, y would come out as -2.
  VyrVector3::MatrixMultiply3x3(in_place, in_place, m);
  EXPECT_TRUE(in_place == VyrVector3(-2, 1, 3));
}

}  // namespace
