// VyrMatrix: a 4×4 float matrix for row vectors. A point transforms as v' = v × M; m[4i + j] is
// row i, column j, so the translation sits in m[12], m[13], m[14] and an affine matrix has
// m[3] = m[7] = m[11] = 0 and m[15] = 1. This memory order is what the graphics library takes
// directly. The product A × B applies A first, then B. Rotations are right-handed.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

class VyrMatrix {
 public:
  float m[16];

  static const VyrMatrix IDENTITY;
  static const VyrMatrix ZERO;

  // The identity.
  constexpr VyrMatrix() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
  // The 16 elements in storage order (row by row).
  constexpr VyrMatrix(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                      float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
      : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

  // The builders below overwrite the whole matrix.
  void IDMatrix();
  void ZeroMatrix();
  // Identity with the translation (x, y, z).
  void TransMatrix(float x, float y, float z);
  // Identity with the diagonal (x, y, z, 1).
  void ScaleMatrix(float x, float y, float z);
  // Rotations by an angle in radians about the X and the Y axis; an angle of exactly 0 gives
  // exactly the identity.
  void RotMatrixX(float angle);
  void RotMatrixY(float angle);
  // X(angle_x) × Y(angle_y) × Z(angle_z): rotates about X first, then Y, then Z.
  void RotMatrix(float angle_x, float angle_y, float angle_z);
  // A right-handed camera at eye looking along direction (a direction, not a target point) with
  // up as its approximate up: the camera looks down its own −Z axis with +Y up. Neither direction
  // nor up need be unit length; they must not be parallel.
  void ViewMatrix(const VyrVector3& eye, const VyrVector3& direction, const VyrVector3& up);

  // v × M with the translation.
  VyrVector3 TransformPos(const VyrVector3& v) const;
  // v × the rotation part (as VyrVector3::MatrixMultiply3x3).
  VyrVector3 TransformVec(const VyrVector3& v) const;

  // this × other: this transform first, then other.
  VyrMatrix operator*(const VyrMatrix& other) const;
  // Every element scaled.
  VyrMatrix operator*(float scale) const;

  float Determinant() const;
  // The transpose of the matrix of signed 3×3 minors (cofactors).
  VyrMatrix Adjoint() const;
  // Adjoint() / Determinant(). A singular matrix gives non-finite elements; callers that may hold
  // one check Determinant() first.
  VyrMatrix Inverse() const;
};

// The determinant of the 3×3 matrix made of rows r0, r1, r2 and columns c0, c1, c2 of m.
float MINOR(const VyrMatrix& m, int r0, int r1, int r2, int c0, int c1, int c2);

inline constexpr VyrMatrix VyrMatrix::IDENTITY{};
inline constexpr VyrMatrix VyrMatrix::ZERO{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
