// Helpers shared by the math suites: tolerant comparisons with readable failures, random unit
// quaternions and vectors from a fixed seed, and a double-precision axis-angle rotation to check
// the engine's float results against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"

namespace math_test {

// Double precision, to match the angles that RotateAboutAxis takes.
inline constexpr double kPi = 3.14159265358979323846;

// The tolerance applies to each axis by itself, so the allowed region is a box and not a sphere. A
// NaN in either vector makes a comparison false and so counts as a failure.
inline ::testing::AssertionResult VectorNear(const VyrVector3& actual, const VyrVector3& expected,
                                             float tolerance) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Stops at the first element out of tolerance and reports its index and both values; later
// differences are not listed.
inline ::testing::AssertionResult MatrixNear(const VyrMatrix& actual, const VyrMatrix& expected,
                                             float tolerance) {
  for (int i = 0; i < 16; ++i) {
    // Written as "not within" rather than "greater than" so that NaN fails: NaN > tolerance is
    // false and would let a broken matrix pass.
    if (!(std::fabs(actual.m[i] - expected.m[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << "element " << i << " is " << actual.m[i] << ", expected "
                                           << expected.m[i] << " within " << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

// Component-wise within tolerance of q itself (not of −q).
inline ::testing::AssertionResult QuaternionNear(const VyrQuaternion& actual, const VyrQuaternion& expected,
                                                 float tolerance) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
         << expected.w << ")";
}

// Within tolerance of q or of −q (the same rotation).
inline ::testing::AssertionResult SameRotation(const VyrQuaternion& actual, const VyrQuaternion& expected,
                                               float tolerance) {
  // Tries q first and then −q, because negating all four components leaves the rotation unchanged.
  // When both fail, the message comes from the second try and so shows the negated expected value.
  if (QuaternionNear(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return QuaternionNear(actual, VyrQuaternion(-expected.x, -expected.y, -expected.z, -expected.w), tolerance);
}

inline VyrVector3 RandomVector(std::mt19937& random, float range) {
  std::uniform_real_distribution<float> component(-range, range);
  // Braces evaluate their elements from left to right, so x, y and z take their draws in a fixed
  // order and a seed gives the same vector on every run. In a plain function call the order would
  // be open.
  return {component(random), component(random), component(random)};
}

// Three independent normal draws favour no direction, so scaling them to length 1 spreads the
// vectors evenly over the sphere. Normalising points drawn from a cube would crowd them towards
// its corners.
inline VyrVector3 RandomUnitVector(std::mt19937& random) {
  std::normal_distribution<double> normal;
  double v[3] = {normal(random), normal(random), normal(random)};
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // Rounded to float after the division, so the length differs from 1 by no more than float
  // rounding.
  return {static_cast<float>(v[0] / length), static_cast<float>(v[1] / length),
          static_cast<float>(v[2] / length)};
}

// A uniformly distributed unit quaternion (normalised in double precision).
inline VyrQuaternion RandomUnitQuaternion(std::mt19937& random) {
  std::normal_distribution<double> normal;
  // The same method as in RandomUnitVector with four draws: an even spread over the unit sphere in
  // four dimensions is an even spread over all rotations.
  double q[4] = {normal(random), normal(random), normal(random), normal(random)};
  const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  return {static_cast<float>(q[0] / norm), static_cast<float>(q[1] / norm), static_cast<float>(q[2] / norm),
          static_cast<float>(q[3] / norm)};
}

// v rotated right-handedly by angle radians about the unit axis (Rodrigues' formula in double).
inline VyrVector3 RotateAboutAxis(const VyrVector3& v, const VyrVector3& axis, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // The axis must have length 1: the formula does not divide by its length, so a longer axis would
  // scale the cross and dot terms.
  const double k[3] = {axis.x, axis.y, axis.z};
  const double p[3] = {v.x, v.y, v.z};
  const double dot = k[0] * p[0] + k[1] * p[1] + k[2] * p[2];
  const double cross[3] = {k[1] * p[2] - k[2] * p[1], k[2] * p[0] - k[0] * p[2], k[0] * p[1] - k[1] * p[0]};
  double out[3];
  // For v = (1, 0, 0) turned by kPi / 2 about (0, 0, 1), dot is 0 and cross is (0, 1, 0). With c
  // near 0 and s equal to 1, the result is (0, 1, 0) up to rounding.
  for (int i = 0; i < 3; ++i) out[i] = p[i] * c + cross[i] * s + k[i] * dot * (1.0 - c);
  return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2])};
}

}  // namespace math_test
