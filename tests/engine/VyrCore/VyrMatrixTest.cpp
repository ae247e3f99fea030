// VyrMatrix: storage order, builders, rotation handedness and order, products, determinant,
// adjoint and inverse, and the view matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "tests/engine/VyrCore/MathTestSupport.h"

namespace {

using math_test::kPi;
using math_test::MatrixNear;
using math_test::VectorNear;

// Checks VyrMatrix against results worked by hand and against independent calculations: a
// permutation sum for the determinant, single-axis rotations from math_test, and products that
// must give the identity. Points act as row vectors, with the translation in elements 12 to 14, so
// a * b applies a first; the rotation, product and view tests all build on that order. A tolerance
// of 0 is used where the float arithmetic is exact. The random tests use fixed seeds, so a failing
// case comes back on the next run.
constexpr float kHalfPi = static_cast<float>(kPi / 2);

VyrMatrix Translation(float x, float y, float z) {
  VyrMatrix m;
  m.TransMatrix(x, y, z);
  return m;
}

VyrMatrix QuarterTurnAboutZ() {
  VyrMatrix m;
  m.RotMatrix(0, 0, kHalfPi);
  return m;
}

// Leibniz' formula over the 24 permutations, in double: independent of the cofactor expansion.
double LeibnizDeterminant(const VyrMatrix& m) {
  // Must start sorted: next_permutation returns false when it wraps to sorted order, so the loop
  // visits each of the 24 orders once.
  int permutation[4] = {0, 1, 2, 3};
  double sum = 0;
  do {
    int inversions = 0;
    for (int i = 0; i < 4; ++i) {
      // Counts pairs that are out of order; an odd count makes the term negative. {1, 0, 2, 3} has
      // one such pair, so its sign is -1.
      for (int j = i + 1; j < 4; ++j) inversions += permutation[i] > permutation[j];
    }
    double product = inversions % 2 == 0 ? 1.0 : -1.0;
    for (int row = 0; row < 4; ++row) product *= m.m[4 * row + permutation[row]];
    sum += product;
  } while (std::next_permutation(permutation, permutation + 4));
  return sum;
}

// Takes the generator by reference, so successive calls continue one sequence instead of repeating
// a matrix.
VyrMatrix RandomMatrix(std::mt19937& random) {
  std::uniform_real_distribution<float> element(-2.0f, 2.0f);
  VyrMatrix m;
  for (float& value : m.m) value = element(random);
  return m;
}

// Diagonally dominant, so comfortably invertible.
VyrMatrix RandomInvertibleMatrix(std::mt19937& random) {
  VyrMatrix m = RandomMatrix(random);
  // Elements 0, 5, 10 and 15 form the diagonal. Moving them 8 away from zero makes their size at
  // least 8, while the other three elements of a row add up to at most 6.
  for (int i = 0; i < 4; ++i) m.m[5 * i] += m.m[5 * i] < 0 ? -8.0f : 8.0f;
  return m;
}

TEST(VyrMatrix, TranslationLivesInElementsTwelveToFourteen) {
  const VyrMatrix m = Translation(1, 2, 3);
  EXPECT_TRUE(MatrixNear(m, VyrMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1), 0));
  EXPECT_TRUE(VectorNear(m.TransformPos(VyrVector3(1, 1, 1)), VyrVector3(2, 3, 4), 0));
  // A direction ignores the translation that moved the position above.
  EXPECT_TRUE(VectorNear(m.TransformVec(VyrVector3(1, 1, 1)), VyrVector3(1, 1, 1), 0));

  VyrMatrix scale;
  scale.ScaleMatrix(2, 3, 4);
  EXPECT_TRUE(VectorNear(scale.TransformPos(VyrVector3(1, 1, 1)), VyrVector3(2, 3, 4), 0));
  EXPECT_EQ(scale.m[15], 1.0f);
}

TEST(VyrMatrix, BuildersOverwriteTheWholeMatrix) {
  // Starts with no zero element, so anything a builder fails to write stays visible.
  VyrMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  m.ZeroMatrix();
  EXPECT_TRUE(MatrixNear(m, VyrMatrix::ZERO, 0));
  m.IDMatrix();
  EXPECT_TRUE(MatrixNear(m, VyrMatrix::IDENTITY, 0));
  // Refilled because the identity already holds the values checked below and would hide elements
  // that RotMatrixY left alone.
  m = VyrMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  m.RotMatrixY(0.3f);
  EXPECT_EQ(m.m[12], 0.0f);
  EXPECT_EQ(m.m[15], 1.0f);
  EXPECT_EQ(m.m[1], 0.0f);
}

TEST(VyrMatrix, ZeroAnglesGiveTheExactIdentity) {
  VyrMatrix m;
  m.RotMatrixX(0);
  // Compares bytes, so -0.0 does not pass for 0.0 as it would with ==. A builder that stored
  // -sin(0) unchanged would fail here.
  EXPECT_EQ(std::memcmp(m.m, VyrMatrix::IDENTITY.m, sizeof m.m), 0);
  m.RotMatrixY(0);
  EXPECT_EQ(std::memcmp(m.m, VyrMatrix::IDENTITY.m, sizeof m.m), 0);
  m.RotMatrix(0, 0, 0);
  EXPECT_EQ(std::memcmp(m.m, VyrMatrix::IDENTITY.m, sizeof m.m), 0);
}

TEST(VyrMatrix, QuarterTurnsAreRightHanded) {
  VyrMatrix about_x;
  about_x.RotMatrixX(kHalfPi);
  VyrMatrix about_y;
  about_y.RotMatrixY(kHalfPi);
  const VyrMatrix about_z = QuarterTurnAboutZ();
  struct Case {
    // A reference, so the three matrices must outlive the table.
    const VyrMatrix& rotation;
    VyrVector3 in;
    VyrVector3 out;
  };
  // Positive turns follow the cycle X to Y to Z to X: about X, Y goes to Z; about Y, Z goes to X;
  // about Z, X goes to Y.
  const Case cases[] = {
      {about_x, VyrVector3::Y_AXIS, VyrVector3::Z_AXIS},  {about_x, VyrVector3::Z_AXIS, -VyrVector3::Y_AXIS},
      {about_x, VyrVector3::X_AXIS, VyrVector3::X_AXIS},  {about_y, VyrVector3::Z_AXIS, VyrVector3::X_AXIS},
      {about_y, VyrVector3::X_AXIS, -VyrVector3::Z_AXIS}, {about_z, VyrVector3::X_AXIS, VyrVector3::Y_AXIS},
      {about_z, VyrVector3::Y_AXIS, -VyrVector3::X_AXIS}, {about_z, VyrVector3::Z_AXIS, VyrVector3::Z_AXIS},
  };
  for (const Case& c : cases) {
    // The tolerance is needed because kHalfPi is a rounded float whose cosine is not exactly 0.
    EXPECT_TRUE(VectorNear(c.rotation.TransformPos(c.in), c.out, 1e-6f));
    EXPECT_TRUE(VectorNear(c.rotation.TransformVec(c.in), c.out, 1e-6f));
  }
}

TEST(VyrMatrix, RotMatrixTurnsAboutXThenYThenZ) {
  // X then Y: Y goes to Z, then Z goes to X. (Y first would leave Y, then X would take it to Z.)
  VyrMatrix m;
  m.RotMatrix(kHalfPi, kHalfPi, 0);
  EXPECT_TRUE(VectorNear(m.TransformPos(VyrVector3::Y_AXIS), VyrVector3::X_AXIS, 1e-6f));
  // X then Z: Z goes to −Y, then −Y goes to X.
  m.RotMatrix(kHalfPi, 0, kHalfPi);
  EXPECT_TRUE(VectorNear(m.TransformPos(VyrVector3::Z_AXIS), VyrVector3::X_AXIS, 1e-6f));

  std::mt19937 random(11);
  // The range goes past a half turn in both directions, so angles beyond pi are covered too.
  std::uniform_real_distribution<float> angle(-4.0f, 4.0f);
  for (int i = 0; i < 100; ++i) {
    const float ax = angle(random);
    const float ay = angle(random);
    const float az = angle(random);
    m.RotMatrix(ax, ay, az);
    const VyrVector3 v = math_test::RandomVector(random, 5.0f);
    // The reference turns the vector about one fixed coordinate axis at a time, feeding each
    // result into the next, so it shares no code with a combined RotMatrix formula.
    VyrVector3 expected = math_test::RotateAboutAxis(v, VyrVector3::X_AXIS, ax);
    expected = math_test::RotateAboutAxis(expected, VyrVector3::Y_AXIS, ay);
    expected = math_test::RotateAboutAxis(expected, VyrVector3::Z_AXIS, az);
    EXPECT_TRUE(VectorNear(m.TransformPos(v), expected, 1e-5f));
  }
}

TEST(VyrMatrix, ProductAppliesTheLeftMatrixFirst) {
  const VyrMatrix rotate = QuarterTurnAboutZ();
  const VyrMatrix translate = Translation(1, 2, 3);
  // Rotate (1, 0, 0) to (0, 1, 0), then move it by (1, 2, 3).
  EXPECT_TRUE(VectorNear((rotate * translate).TransformPos(VyrVector3(1, 0, 0)), VyrVector3(1, 3, 3), 1e-6f));
  // Move (1, 0, 0) to (2, 2, 3), then rotate it to (−2, 2, 3).
  EXPECT_TRUE(
      VectorNear((translate * rotate).TransformPos(VyrVector3(1, 0, 0)), VyrVector3(-2, 2, 3), 1e-6f));
}

TEST(VyrMatrix, ProductOfGeneralMatrices) {
  const VyrMatrix a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const VyrMatrix b(17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
  // The first element is row 0 of a times column 0 of b: 1*17 + 2*21 + 3*25 + 4*29 = 250. All
  // these sums are small integers, which float holds exactly.
  const VyrMatrix expected(250, 260, 270, 280, 618, 644, 670, 696, 986, 1028, 1070, 1112, 1354, 1412, 1470,
                           1528);
  EXPECT_TRUE(MatrixNear(a * b, expected, 0));
  EXPECT_TRUE(MatrixNear(
      a * 0.5f, VyrMatrix(0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8), 0));
}

TEST(VyrMatrix, ComposedTransformsMatchTransformingTwice) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> angle(-3.0f, 3.0f);
  for (int i = 0; i < 50; ++i) {
    VyrMatrix a;
    // C++ leaves the evaluation order of the three draws open. That may change the matrices but
    // not the identity under test.
    a.RotMatrix(angle(random), angle(random), angle(random));
    a = a * Translation(angle(random), angle(random), angle(random));
    VyrMatrix b;
    b.RotMatrixY(angle(random));
    // Here the move comes before the turn, the reverse of a, so both ways of composing are
    // covered.
    b = Translation(angle(random), angle(random), angle(random)) * b;
    const VyrVector3 v = math_test::RandomVector(random, 5.0f);
    EXPECT_TRUE(VectorNear((a * b).TransformPos(v), b.TransformPos(a.TransformPos(v)), 1e-5f));
  }
}

TEST(VyrMatrix, DeterminantAdjointAndInverseOfAKnownMatrix) {
  const VyrMatrix m(2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 1, 2, 0);
  // Row 0 of m times column 0 of the adjoint gives the same value: 2*8 + 0*10 + 1*(-21) + 3*(-9) =
  // -32.
  EXPECT_FLOAT_EQ(m.Determinant(), -32.0f);
  EXPECT_TRUE(
      MatrixNear(m.Adjoint(), VyrMatrix(8, -16, 8, -8, 10, -12, -6, -2, -21, 38, -13, 1, -9, -2, -1, 5), 0));
  // Each element is the adjoint's divided by -32, as in 8 / -32 = -0.25. The adjoint is the
  // transposed cofactor matrix, so its element 1 is the cofactor of row 1, column 0.
  const VyrMatrix inverse_expected(-0.25f, 0.5f, -0.25f, 0.25f, -5.0f / 16, 3.0f / 8, 3.0f / 16, 1.0f / 16,
                                   21.0f / 32, -19.0f / 16, 13.0f / 32, -1.0f / 32, 9.0f / 32, 1.0f / 16,
                                   1.0f / 32, -5.0f / 32);
  EXPECT_TRUE(MatrixNear(m.Inverse(), inverse_expected, 1e-6f));
  // The first three numbers select rows and the last three select columns.
  EXPECT_FLOAT_EQ(MINOR(m, 0, 1, 2, 0, 1, 2), 5.0f);    // |2 0 1; 1 1 0; 0 3 1|
  EXPECT_FLOAT_EQ(MINOR(m, 1, 2, 3, 0, 2, 3), -10.0f);  // |1 0 2; 0 1 1; 4 2 0|
}

TEST(VyrMatrix, DeterminantsOfSimpleTransforms) {
  VyrMatrix m;
  m.ScaleMatrix(2, 3, 4);
  // The determinant is the volume factor, 2 * 3 * 4. Rotation and translation keep volume, hence
  // the 1 in the checks below.
  EXPECT_FLOAT_EQ(m.Determinant(), 24.0f);
  m.RotMatrix(0.4f, -1.3f, 2.2f);
  EXPECT_NEAR(m.Determinant(), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Translation(5, -6, 7).Determinant(), 1.0f);
}

TEST(VyrMatrix, RandomMatricesAgainstIndependentIdentities) {
  std::mt19937 random(3);
  for (int i = 0; i < 100; ++i) {
    // Needs no invertible matrix, since the adjoint identity holds for singular ones as well.
    const VyrMatrix m = RandomMatrix(random);
    const double determinant = LeibnizDeterminant(m);
    // The tolerance is absolute for determinants up to 1 in size and relative above that, because
    // rounding errors grow with the products.
    EXPECT_NEAR(m.Determinant(), determinant, 1e-4 * std::max(1.0, std::fabs(determinant)));
    // M × adj(M) = det(M) × I.
    EXPECT_TRUE(MatrixNear(m * m.Adjoint(), VyrMatrix::IDENTITY * static_cast<float>(determinant), 2e-4f));
  }
  for (int i = 0; i < 100; ++i) {
    const VyrMatrix m = RandomInvertibleMatrix(random);
    const VyrMatrix inverse = m.Inverse();
    // Both orders are checked, as matrix products do not commute in general.
    EXPECT_TRUE(MatrixNear(m * inverse, VyrMatrix::IDENTITY, 1e-5f));
    EXPECT_TRUE(MatrixNear(inverse * m, VyrMatrix::IDENTITY, 1e-5f));
  }
}

TEST(VyrMatrix, InverseUndoesAnAffineTransform) {
  VyrMatrix m;
  m.RotMatrix(0.3f, 1.1f, -2.0f);
  VyrMatrix scale;
  scale.ScaleMatrix(2, 0.5f, 3);
  // Scales, then turns, then moves. The scale differs per axis, so merely transposing the rotation
  // part would not invert it.
  m = scale * m * Translation(4, -5, 6);
  const VyrMatrix inverse = m.Inverse();
  // An affine inverse is affine again: its fourth column, which includes elements 3 and 15, must
  // stay 0, 0, 0, 1.
  EXPECT_NEAR(inverse.m[3], 0.0f, 1e-6f);
  EXPECT_NEAR(inverse.m[15], 1.0f, 1e-6f);
  const VyrVector3 p(1.5f, -2.5f, 0.25f);
  EXPECT_TRUE(VectorNear(inverse.TransformPos(m.TransformPos(p)), p, 1e-5f));
}

TEST(VyrMatrix, InverseOfASingularMatrixIsNotFinite) {
  // The determinant is 0, so the division yields infinities or NaN. Callers that may hold a
  // singular matrix have to test the determinant themselves.
  const VyrMatrix inverse = VyrMatrix::ZERO.Inverse();
  EXPECT_FALSE(
      std::all_of(std::begin(inverse.m), std::end(inverse.m), [](float v) { return std::isfinite(v); }));
}

TEST(VyrMatrix, ViewMatrixOfACameraOnTheZAxis) {
  VyrMatrix view;
  view.ViewMatrix(VyrVector3(0, 0, 5), VyrVector3(0, 0, -1), VyrVector3(0, 1, 0));
  // The origin lies 5 units ahead of the camera and ahead is negative Z, hence -5. The next point
  // lies in the camera's own plane and gets depth 0.
  EXPECT_TRUE(VectorNear(view.TransformPos(VyrVector3::ZERO), VyrVector3(0, 0, -5), 1e-6f));
  EXPECT_TRUE(VectorNear(view.TransformPos(VyrVector3(1, 2, 5)), VyrVector3(1, 2, 0), 1e-6f));
}

// The camera looks down its −Z axis with +Y up and +X to the right, for any placement.
TEST(VyrMatrix, ViewMatrixPutsTheCameraAtTheOriginLookingDownMinusZ) {
  std::mt19937 random(9);
  for (int i = 0; i < 100; ++i) {
    const VyrVector3 eye = math_test::RandomVector(random, 20.0f);
    // Lengths 3 and 0.5 make sure ViewMatrix normalises its inputs. Direction and up must not be
    // parallel, or their cross product has no direction.
    const VyrVector3 direction = math_test::RandomUnitVector(random) * 3.0f;
    const VyrVector3 up = math_test::RandomUnitVector(random) * 0.5f;
    VyrMatrix view;
    view.ViewMatrix(eye, direction, up);
    const VyrVector3 forward = direction.Unit();
    const VyrVector3 right = forward.Cross(up).Unit();
    // The given up vector is usually tilted against the view direction; this is its perpendicular
    // part at unit length, the one that must land on +Y.
    const VyrVector3 true_up = right.Cross(forward);
    EXPECT_TRUE(VectorNear(view.TransformPos(eye), VyrVector3::ZERO, 1e-4f));
    EXPECT_TRUE(VectorNear(view.TransformPos(eye + forward * 2.0f), VyrVector3(0, 0, -2), 1e-4f));
    EXPECT_TRUE(VectorNear(view.TransformPos(eye + right), VyrVector3(1, 0, 0), 1e-4f));
    EXPECT_TRUE(VectorNear(view.TransformPos(eye + true_up), VyrVector3(0, 1, 0), 1e-4f));
    // A determinant of 1 rules out scaling and a mirrored axis.
    EXPECT_NEAR(view.Determinant(), 1.0f, 1e-5f);
  }
}

}  // namespace
