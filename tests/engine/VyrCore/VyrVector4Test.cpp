// VyrVector4: copies, Set and scaling that leave w alone, and the affine matrix product.
#include <gtest/gtest.h>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrVector4.h"

namespace {

// Checks that VyrVector4 acts as a three-component vector with a separate w, which assignment, Set
// and scaling pass over. The matrix product is the exception: it ignores the w it is given but
// writes the w of its result.
static_assert(sizeof(VyrVector4) == 16, "binary serialisers copy a VyrVector4 as four floats");

void ExpectComponents(const VyrVector4& v, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.w, w);
}

TEST(VyrVector4, CopyingAndSettingLeaveWAlone) {
  VyrVector4 source(1, 2, 3);
  source.w = 7;
  VyrVector4 target(9, 9, 9);
  target.w = 3;
  target = source;
  ExpectComponents(target, 1, 2, 3, 3);
  target.Set(4, 5, 6);
  ExpectComponents(target, 4, 5, 6, 3);
  // Copy construction does not carry w over either: it starts at 0, not at the 7 of source.
  const VyrVector4 constructed(source);
  ExpectComponents(constructed, 1, 2, 3, 0);
  ExpectComponents(VyrVector4(), 0, 0, 0, 0);
}

TEST(VyrVector4, ScalingLeavesWAlone) {
  VyrVector4 v(2, 4, 8);
  v.w = 5;
  v *= 0.5f;
  ExpectComponents(v, 1, 2, 4, 5);
  v /= 4.0f;
  ExpectComponents(v, 0.25f, 0.5f, 1, 5);
}

TEST(VyrVector4, ConstantsHaveWZero) {
  ExpectComponents(VyrVector4::ONE, 1, 1, 1, 0);
  ExpectComponents(VyrVector4::ZERO, 0, 0, 0, 0);
  ExpectComponents(VyrVector4::X_AXIS, 1, 0, 0, 0);
  ExpectComponents(VyrVector4::Y_AXIS, 0, 1, 0, 0);
  ExpectComponents(VyrVector4::Z_AXIS, 0, 0, 1, 0);
}

TEST(VyrVector4, MatrixMultiplyTakesWAsOne) {
  // Columns 0..2 a translation by (10, 20, 30); column 3 a projective row (2, 3, 4, 5).
  const VyrMatrix m(1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 4, 10, 20, 30, 5);
  VyrVector4 v(1, 2, 3);
  // Must have no effect: if w were used, x would be 1 + 100 x 10 = 1001 instead of 11.
  v.w = 100;
  VyrVector4 out;
  VyrVector4::MatrixMultiply(out, v, m);
  ExpectComponents(out, 11, 22, 33, 1 * 2 + 2 * 3 + 3 * 4 + 5);
  // In place, x, y and z are overwritten while w still needs their old values for 2 + 6 + 12 + 5 =
  // 25.
  VyrVector4::MatrixMultiply(v, v, m);
  ExpectComponents(v, 11, 22, 33, 25);
}

}  // namespace
