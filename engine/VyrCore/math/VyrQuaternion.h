// VyrQuaternion: a rotation as four floats (x, y, z, w), w the scalar part. Products read in the
// order rotations apply, like matrices: a × b is a followed by b (the Hamilton product b ⊗ a), and
// ToMatrix(a × b) equals ToMatrix(a) × ToMatrix(b). q and −q are the same rotation and compare
// equal. Exactly four floats in memory (16 bytes).
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

class VyrMatrix;

class VyrQuaternion {
 public:
  float x;
  float y;
  float z;
  float w;

  static const VyrQuaternion IDENTITY;

  // The identity rotation.
  constexpr VyrQuaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
  constexpr VyrQuaternion(float x_value, float y_value, float z_value, float w_value)
      : x(x_value), y(y_value), z(z_value), w(w_value) {}

  // This rotation followed by other.
  VyrQuaternion operator*(const VyrQuaternion& other) const;

  // All four components equal within VyrMath::Feq, or all four equal to the negated other's.
  bool operator==(const VyrQuaternion& other) const;

  // √(x² + y² + z² + w²), or 0 when the sum of squares is below 3e-38.
  float Norm() const;
  // Scales to unit length, each component then clamped to −1..1; a zero quaternion becomes the
  // identity.
  void Normalize();

  // Sets (x, y, z) = sin(angle / 2) × axis and w = cos(angle / 2): a rotation by angle radians
  // (right-handed) about axis, which must be unit length for a unit result (it is not normalised).
  void FromAngleAxis(float angle, const VyrVector3& axis);

  // The unit quaternion of the shortest rotation taking the direction of from onto that of to.
  // Opposite directions give a half turn about an axis perpendicular to from; a zero vector gives
  // the identity.
  static VyrQuaternion UnitBetween(const VyrVector3& from, const VyrVector3& to);

  // The rotation matrix of this unit quaternion (no translation): v × out rotates v as Transform.
  void ToMatrix(VyrMatrix& out) const;
  // Sets this to the unit quaternion of the rotation part of m (a pure rotation); ToMatrix then
  // gives back m. Of the two quaternions of a rotation either may result.
  void FromMatrix(const VyrMatrix& m);

  // v rotated by this unit quaternion: the same as v × ToMatrix().
  VyrVector3 Transform(const VyrVector3& v) const;

  // Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc (b is negated when
  // that is nearer a). Nearly equal inputs are blended linearly with t clamped to 0..1. The result
  // is not normalised. out may be a or b.
  static void VyrQuaternionSlerp(const VyrQuaternion& a, const VyrQuaternion& b, float t, VyrQuaternion& out);
};

inline constexpr VyrQuaternion VyrQuaternion::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};
