// VyrQuaternion: products in application order, conversions to and from matrices over every
// branch, rotation between directions, and slerp along the shorter arc.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "tests/engine/VyrCore/MathTestSupport.h"

namespace {

using math_test::kPi;
using math_test::MatrixNear;
using math_test::QuaternionNear;
using math_test::SameRotation;
using math_test::VectorNear;

// A virtual method or an extra member would change the size and break that layout.
static_assert(sizeof(VyrQuaternion) == 16, "binary serialisers copy a VyrQuaternion as four floats");

constexpr float kQuaternionHalfPi = static_cast<float>(kPi / 2);

// The angle is narrowed to float only here, so callers can work out products such as t * turn in
// double first. The axis is passed on as it is and must be of unit length to give a unit
// quaternion.
VyrQuaternion AngleAxis(double angle, const VyrVector3& axis) {
  VyrQuaternion q;
  q.FromAngleAxis(static_cast<float>(angle), axis);
  return q;
}

VyrMatrix MatrixOf(const VyrQuaternion& q) {
  VyrMatrix m;
  q.ToMatrix(m);
  return m;
}

// Flips all four components, which leaves the rotation unchanged; flipping w alone would give the
// inverse rotation.
VyrQuaternion Negated(const VyrQuaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Returns the output argument by value, so that calls can be nested in a check.
VyrQuaternion Slerp(const VyrQuaternion& a, const VyrQuaternion& b, float t) {
  VyrQuaternion out;
  VyrQuaternion::VyrQuaternionSlerp(a, b, t, out);
  return out;
}

TEST(VyrQuaternion, FromAngleAxisIsARightHandedRotation) {
  EXPECT_TRUE(VectorNear(AngleAxis(kQuaternionHalfPi, VyrVector3::Z_AXIS).Transform(VyrVector3::X_AXIS),
                         VyrVector3::Y_AXIS, 1e-6f));
  EXPECT_TRUE(VectorNear(AngleAxis(kQuaternionHalfPi, VyrVector3::X_AXIS).Transform(VyrVector3::Y_AXIS),
                         VyrVector3::Z_AXIS, 1e-6f));
  // The axis is not normalised: a longer axis gives a longer vector part.
  const VyrQuaternion q = AngleAxis(kPi / 3, VyrVector3(0, 0, 2));
  // The half angle is 30 degrees: the vector part is 2 * sin 30 = 1 and w is cos 30 = sqrt(3) / 2,
  // so the result is not a unit quaternion.
  EXPECT_TRUE(QuaternionNear(q, VyrQuaternion(0, 0, 1, std::sqrt(3.0f) / 2), 1e-6f));
}

// The expected vector comes from a separate axis-angle routine, so Transform and ToMatrix are each
// held to it and not just to each other. The fixed seed makes a failure repeatable.
TEST(VyrQuaternion, TransformAndToMatrixAgreeWithAxisAngleRotation) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> angle(-kPi, kPi);
  for (int i = 0; i < 200; ++i) {
    const VyrVector3 axis = math_test::RandomUnitVector(random);
    const double turn = angle(random);
    const VyrQuaternion q = AngleAxis(turn, axis);
    const VyrVector3 v = math_test::RandomVector(random, 3.0f);
    const VyrVector3 expected = math_test::RotateAboutAxis(v, axis, turn);
    EXPECT_TRUE(VectorNear(q.Transform(v), expected, 1e-5f));
    EXPECT_TRUE(VectorNear(MatrixOf(q).TransformPos(v), expected, 1e-5f));
  }
}

TEST(VyrQuaternion, ProductAppliesTheLeftRotationFirst) {
  const VyrQuaternion about_x = AngleAxis(kQuaternionHalfPi, VyrVector3::X_AXIS);
  const VyrQuaternion about_z = AngleAxis(kQuaternionHalfPi, VyrVector3::Z_AXIS);
  // Y turns to Z about X, and Z stays about Z. (Z first would give −X.)
  EXPECT_TRUE(VectorNear((about_x * about_z).Transform(VyrVector3::Y_AXIS), VyrVector3::Z_AXIS, 1e-6f));
  // The other order: Y turns to -X about Z, and the turn about X leaves that where it is.
  EXPECT_TRUE(VectorNear((about_z * about_x).Transform(VyrVector3::Y_AXIS), -VyrVector3::X_AXIS, 1e-6f));

  std::mt19937 random(22);
  for (int i = 0; i < 100; ++i) {
    const VyrQuaternion a = math_test::RandomUnitQuaternion(random);
    const VyrQuaternion b = math_test::RandomUnitQuaternion(random);
    // The matrix product runs in the same order as the quaternion product, so code can move
    // between the two without swapping factors.
    EXPECT_TRUE(MatrixNear(MatrixOf(a * b), MatrixOf(a) * MatrixOf(b), 2e-6f));
    const VyrVector3 v = math_test::RandomVector(random, 3.0f);
    EXPECT_TRUE(VectorNear((a * b).Transform(v), b.Transform(a.Transform(v)), 1e-5f));
  }
}

// Equality compares rotations, with a tolerance: a component off by 1e-7 still matches, one off by
// 1e-5 does not. With only w flipped the quaternion is the inverse, a different rotation.
TEST(VyrQuaternion, NegationIsTheSameRotation) {
  const VyrQuaternion q(0.1f, -0.7f, 0.5f, 0.5f);
  EXPECT_TRUE(q == Negated(q));
  EXPECT_TRUE(q == VyrQuaternion(0.1000001f, -0.7f, 0.5f, 0.5f));
  EXPECT_FALSE(q == VyrQuaternion(0.1f, -0.7f, 0.5f, -0.5f));
  EXPECT_FALSE(q == VyrQuaternion(0.1f, -0.7f, 0.5f, 0.50001f));
  // A tolerance of 0 asks for identical matrices: the sign cancels in products of two components.
  EXPECT_TRUE(MatrixNear(MatrixOf(q), MatrixOf(Negated(q)), 0));
}

TEST(VyrQuaternion, NormAndNormalize) {
  VyrQuaternion q(1, 2, 2, 4);
  // Norm is the length and not its square: 1 + 4 + 4 + 16 = 25, and the root is 5.
  EXPECT_FLOAT_EQ(q.Norm(), 5.0f);
  q.Normalize();
  EXPECT_TRUE(QuaternionNear(q, VyrQuaternion(0.2f, 0.4f, 0.4f, 0.8f), 1e-7f));
  VyrQuaternion zero(0, 0, 0, 0);
  EXPECT_EQ(zero.Norm(), 0.0f);
  // A zero length cannot be divided by, so the result is the identity.
  zero.Normalize();
  EXPECT_TRUE(QuaternionNear(zero, VyrQuaternion::IDENTITY, 0));
  // The square of 1e-20 is 1e-40, below the smallest normal float, so this length is handled like
  // zero.
  VyrQuaternion tiny(1e-20f, 0, 0, 0);
  tiny.Normalize();
  EXPECT_TRUE(QuaternionNear(tiny, VyrQuaternion::IDENTITY, 0));
  // The square, 9e36, still fits in a float, whose limit is about 3.4e38.
  VyrQuaternion large(0, -3e18f, 0, 0);
  large.Normalize();
  EXPECT_TRUE(QuaternionNear(large, VyrQuaternion(0, -1, 0, 0), 0));
}

// Which way FromMatrix will go for a rotation matrix: 3 when the trace is positive, otherwise the
// index of the largest diagonal element.
int ConversionBranch(const VyrMatrix& m) {
  // Elements 0, 5 and 10 are the diagonal of the flat 4x4 array.
  if (m.m[0] + m.m[5] + m.m[10] > 0) return 3;
  int i = m.m[5] > m.m[0] ? 1 : 0;
  // Element 5 * i is the diagonal entry chosen so far. On a tie the lower index stays, as both
  // comparisons are strict.
  if (m.m[10] > m.m[5 * i]) i = 2;
  return i;
}

std::vector<VyrQuaternion> RoundTripCases() {
  const float half = std::sqrt(0.5f);
  // Unit quaternions on the borders between branches. Two equal components of sqrt(0.5) with w = 0
  // tie two diagonal elements, and four halves give a trace of exactly 0, which is not positive
  // and so goes to the diagonal branches.
  std::vector<VyrQuaternion> cases = {VyrQuaternion::IDENTITY,
                                      {0, 0, 0, -1},
                                      {1, 0, 0, 0},
                                      {0, 1, 0, 0},
                                      {0, 0, 1, 0},
                                      {0, 0, -1, 0},
                                      {half, half, 0, 0},
                                      {0, half, half, 0},
                                      {half, 0, half, 0},
                                      {0.5f, 0.5f, 0.5f, 0.5f},
                                      {-0.5f, 0.5f, -0.5f, 0.5f},
                                      {half, 0, 0, half}};
  std::mt19937 random(1234);
  for (int i = 0; i < 3000; ++i) cases.push_back(math_test::RandomUnitQuaternion(random));
  // w near or at 0: half turns and near half turns, about axes leaning to each coordinate axis.
  std::uniform_real_distribution<float> small(-1e-3f, 1e-3f);
  // The trace of a rotation is 4w² - 1, so with w this small it is close to -1 and one of the
  // three diagonal branches is taken. Every fifth case has w exactly 0.
  for (int i = 0; i < 1500; ++i) {
    const VyrVector3 axis = math_test::RandomUnitVector(random);
    const float w = i % 5 == 0 ? 0.0f : small(random);
    // Shrinks the axis so that the four squares still add up to 1.
    const float scale = std::sqrt(1.0f - w * w);
    cases.emplace_back(axis.x * scale, axis.y * scale, axis.z * scale, w);
  }
  return cases;
}

// The sign is lost in the matrix, so either q or its negation is a right answer. The result must
// also come out with unit length, without a call to Normalize.
TEST(VyrQuaternion, FromMatrixOfToMatrixGivesBackTheQuaternionOrItsNegation) {
  int branch_counts[4] = {};
  for (const VyrQuaternion& q : RoundTripCases()) {
    const VyrMatrix m = MatrixOf(q);
    ++branch_counts[ConversionBranch(m)];
    VyrQuaternion back;
    back.FromMatrix(m);
    EXPECT_TRUE(SameRotation(back, q, 1e-6f)) << "branch " << ConversionBranch(m);
    EXPECT_TRUE(q == back);
    EXPECT_NEAR(back.Norm(), 1.0f, 1e-6f);
  }
  // Guards the test itself: if the cases stopped reaching a branch, the round trip would pass
  // without having tried it.
  for (int branch = 0; branch < 4; ++branch) EXPECT_GT(branch_counts[branch], 100) << "branch " << branch;
}

// Matrices from the matrix builders, converted independently of ToMatrix.
TEST(VyrQuaternion, FromMatrixOfRotationBuilders) {
  // The trace is 1 + 2 cos(angle): about 2.76 for 0.5, but -0.6 for 2.5 and almost -1 for 3.14159,
  // so both kinds of branch are used about each axis.
  const float angles[] = {0.5f, -1.2f, 2.5f, 3.1f, -2.8f, 3.14159f};
  for (float angle : angles) {
    VyrMatrix m;
    VyrQuaternion q;
    m.RotMatrixX(angle);
    q.FromMatrix(m);
    EXPECT_TRUE(SameRotation(q, AngleAxis(angle, VyrVector3::X_AXIS), 2e-6f)) << "X " << angle;
    m.RotMatrixY(angle);
    q.FromMatrix(m);
    EXPECT_TRUE(SameRotation(q, AngleAxis(angle, VyrVector3::Y_AXIS), 2e-6f)) << "Y " << angle;
    m.RotMatrix(0, 0, angle);
    q.FromMatrix(m);
    EXPECT_TRUE(SameRotation(q, AngleAxis(angle, VyrVector3::Z_AXIS), 2e-6f)) << "Z " << angle;
  }
}

TEST(VyrQuaternion, UnitBetweenTakesOneDirectionOntoTheOther) {
  std::mt19937 random(31);
  std::uniform_real_distribution<float> length(0.1f, 20.0f);
  for (int i = 0; i < 300; ++i) {
    const VyrVector3 from_direction = math_test::RandomUnitVector(random);
    const VyrVector3 to_direction = math_test::RandomUnitVector(random);
    // Random lengths show that only the directions matter: the result is a unit quaternion and is
    // applied to the unit vectors below.
    const VyrVector3 from = from_direction * length(random);
    const VyrVector3 to = to_direction * length(random);
    const VyrQuaternion q = VyrQuaternion::UnitBetween(from, to);
    EXPECT_NEAR(q.Norm(), 1.0f, 1e-6f);
    EXPECT_TRUE(VectorNear(q.Transform(from_direction), to_direction, 2e-5f));
    // The shortest rotation: its angle is the angle between the two, so w = cos(angle / 2).
    const double angle = std::acos(std::clamp<double>(from_direction.Dot(to_direction), -1.0, 1.0));
    EXPECT_NEAR(q.w, std::cos(angle / 2), 2e-5);
  }
}

TEST(VyrQuaternion, UnitBetweenDegenerateDirections) {
  struct Case {
    VyrVector3 from;
    VyrVector3 to;
  };
  const Case opposite[] = {{VyrVector3(0, 1, 0), VyrVector3(0, -1, 0)},
                           {VyrVector3(2, 0, 0), VyrVector3(-5, 0, 0)},
                           {VyrVector3(1, 2, 3), VyrVector3(-2, -4, -6)}};
  // Opposite vectors have a zero cross product, so it gives no axis, and a half turn about any
  // perpendicular will do. The check is therefore on where the vector lands, not on one particular
  // quaternion.
  for (const Case& c : opposite) {
    const VyrQuaternion q = VyrQuaternion::UnitBetween(c.from, c.to);
    EXPECT_NEAR(q.Norm(), 1.0f, 1e-6f);
    EXPECT_TRUE(VectorNear(q.Transform(c.from.Unit()), c.to.Unit(), 1e-6f));
  }
  EXPECT_TRUE(QuaternionNear(VyrQuaternion::UnitBetween(VyrVector3(1, 2, 3), VyrVector3(2, 4, 6)),
                             VyrQuaternion::IDENTITY, 1e-7f));
  // A zero vector has no direction to turn from, and the answer is exactly the identity.
  EXPECT_TRUE(QuaternionNear(VyrQuaternion::UnitBetween(VyrVector3::ZERO, VyrVector3(1, 0, 0)),
                             VyrQuaternion::IDENTITY, 0));
}

// Slerp follows the great arc: from a towards b = a × r, it gives a × (r turned by t times its angle).
TEST(VyrQuaternion, SlerpFollowsTheArcAtConstantSpeed) {
  std::mt19937 random(41);
  // All turns are below pi, so the direct way is the shorter arc. For the two smallest the dot
  // product of a and b is only about 1.2e-7 and 1e-5 below 1, where dividing by the sine of the
  // angle loses precision.
  const double turns[] = {0.5, 2.0, 3.0, 1e-3, 9e-3};
  const float ts[] = {0.0f, 0.25f, 0.5f, 0.9f, 1.0f};
  for (int i = 0; i < 40; ++i) {
    const VyrQuaternion a = math_test::RandomUnitQuaternion(random);
    const VyrVector3 axis = math_test::RandomUnitVector(random);
    for (double turn : turns) {
      const VyrQuaternion b = a * AngleAxis(turn, axis);
      for (float t : ts) {
        const VyrQuaternion expected = a * AngleAxis(t * turn, axis);
        EXPECT_TRUE(QuaternionNear(Slerp(a, b, t), expected, 2e-6f)) << "turn " << turn << " t " << t;
      }
    }
  }
}

// A turn past a half turn is reached the other way round, the shorter arc.
TEST(VyrQuaternion, SlerpTakesTheShorterArc) {
  std::mt19937 random(42);
  for (int i = 0; i < 40; ++i) {
    const VyrQuaternion a = math_test::RandomUnitQuaternion(random);
    const VyrVector3 axis = math_test::RandomUnitVector(random);
    // More than pi, so the dot product of a and b is cos(2), about -0.42. The shorter way is 4 - 2
    // * pi, about -2.28, and halfway along it is a turn of about -1.14.
    const double turn = 4.0;
    const VyrQuaternion b = a * AngleAxis(turn, axis);
    for (float t : {0.25f, 0.5f, 0.75f}) {
      const VyrQuaternion expected = a * AngleAxis(t * (turn - 2 * kPi), axis);
      EXPECT_TRUE(SameRotation(Slerp(a, b, t), expected, 2e-6f)) << "t " << t;
    }
  }
}

TEST(VyrQuaternion, SlerpBetweenNearlyOppositeQuaternionsStaysNearTheFirst) {
  std::mt19937 random(43);
  for (int i = 0; i < 40; ++i) {
    const VyrQuaternion a = math_test::RandomUnitQuaternion(random);
    const VyrVector3 axis = math_test::RandomUnitVector(random);
    // −(a × r) is the same rotation as a × r, whose quaternion lies on the far side of a.
    const VyrQuaternion b = Negated(a * AngleAxis(2e-3, axis));
    for (float t : {0.0f, 0.3f, 1.0f}) {
      // At t = 1 the result is a × r, the negation of b: the same rotation, with the sign that
      // lies near a.
      EXPECT_TRUE(QuaternionNear(Slerp(a, b, t), a * AngleAxis(t * 2e-3, axis), 2e-6f)) << "t " << t;
    }
    // Exactly opposite: the negation folds onto a itself, for every t.
    for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
      EXPECT_TRUE(QuaternionNear(Slerp(a, Negated(a), t), a, 1e-6f)) << "t " << t;
    }
  }
}

TEST(VyrQuaternion, SlerpClampsTOnlyForNearlyEqualQuaternions) {
  const VyrQuaternion a = AngleAxis(0.3, VyrVector3::Y_AXIS);
  // 1 − a·close is about 8e-7: close enough to be blended linearly.
  const VyrQuaternion close = a * AngleAxis(2.5e-3, VyrVector3::X_AXIS);
  // On the linear path t = -1 counts as 0 and t = 2 as 1, and the ends are returned exactly.
  EXPECT_TRUE(QuaternionNear(Slerp(a, close, -1.0f), a, 0));
  EXPECT_TRUE(QuaternionNear(Slerp(a, close, 2.0f), close, 0));
  // Far enough apart the arc is followed beyond its ends.
  const VyrQuaternion far = a * AngleAxis(0.5, VyrVector3::X_AXIS);
  // Here t = 2 is not clamped: it doubles the turn of 0.5 to 1.0.
  EXPECT_TRUE(QuaternionNear(Slerp(a, far, 2.0f), a * AngleAxis(1.0, VyrVector3::X_AXIS), 2e-6f));
}

// The output may be the same object as either input, so the inputs must be read in full before the
// first component is written. Halfway from 0.2 to 1.0 about one axis is 0.6.
TEST(VyrQuaternion, SlerpMayWriteOverItsInputs) {
  const VyrQuaternion a = AngleAxis(0.2, VyrVector3::Z_AXIS);
  const VyrQuaternion b = AngleAxis(1.0, VyrVector3::Z_AXIS);
  const VyrQuaternion expected = AngleAxis(0.6, VyrVector3::Z_AXIS);
  VyrQuaternion in_place = a;
  VyrQuaternion::VyrQuaternionSlerp(in_place, b, 0.5f, in_place);
  EXPECT_TRUE(QuaternionNear(in_place, expected, 1e-6f));
  // Set again because the first call overwrote it; this time the second input is the one written
  // over.
  in_place = b;
  VyrQuaternion::VyrQuaternionSlerp(a, in_place, 0.5f, in_place);
  EXPECT_TRUE(QuaternionNear(in_place, expected, 1e-6f));
}

}  // namespace
