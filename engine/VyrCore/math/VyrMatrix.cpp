// VyrMatrix: the builders, products and inversion of the row-vector 4×4 matrix. Cosines are taken
// as sin(angle + π/2) in single precision, so a given angle always yields the same bits.
#include "engine/VyrCore/math/VyrMatrix.h"

#include <cmath>

#include "engine/VyrCore/math/VyrMath.h"

namespace {

// Builds and combines 4×4 matrices stored row by row, element (row, column) at m[4 * row +
// column], with the translation in m[12] to m[14]. Points are row vectors multiplied from the
// left, so in a product the left factor acts first. The simple builders start from the identity
// and overwrite a few elements, and RotMatrix chains three of them. Inversion runs from MINOR
// through Adjoint and Determinant to a final scaling.
float Cosine(float angle) { return std::sin(angle + VyrMath::kHalfPi); }

// Rotation about the Z axis; an angle of exactly 0 gives exactly the identity.
VyrMatrix RotationZ(float angle) {
  VyrMatrix rotation;
  // At angle 0 the general path would store -0.0f in m[4]; skipping it keeps the default matrix
  // untouched.
  if (angle != 0.0f) {
    const float sine = std::sin(angle);
    rotation.m[0] = rotation.m[5] = Cosine(angle);
    rotation.m[1] = sine;
    rotation.m[4] = -sine;
  }
  return rotation;
}

}  // namespace

void VyrMatrix::IDMatrix() { *this = IDENTITY; }

void VyrMatrix::ZeroMatrix() { *this = ZERO; }

void VyrMatrix::TransMatrix(float x, float y, float z) {
  IDMatrix();
  m[12] = x;
  m[13] = y;
  m[14] = z;
}

void VyrMatrix::ScaleMatrix(float x, float y, float z) {
  IDMatrix();
  m[0] = x;
  m[5] = y;
  m[10] = z;
}

// Turns +Y towards +Z for a positive angle: (0, 1, 0) becomes (0, cos, sin).
void VyrMatrix::RotMatrixX(float angle) {
  IDMatrix();
  if (angle == 0.0f) return;
  const float sine = std::sin(angle);
  m[5] = m[10] = Cosine(angle);
  m[6] = sine;
  m[9] = -sine;
}

void VyrMatrix::RotMatrixY(float angle) {
  IDMatrix();
  if (angle == 0.0f) return;
  const float sine = std::sin(angle);
  // The minus sign sits on m[2], above the diagonal, unlike the X and Z rotations: a positive
  // angle turns +Z towards +X, which keeps the same handedness about all three axes.
  m[0] = m[10] = Cosine(angle);
  m[8] = sine;
  m[2] = -sine;
}

// Applies X first, then Y, then Z; swapping factors gives a different rotation.
void VyrMatrix::RotMatrix(float angle_x, float angle_y, float angle_z) {
  VyrMatrix about_x;
  VyrMatrix about_y;
  about_x.RotMatrixX(angle_x);
  about_y.RotMatrixY(angle_y);
  *this = about_x * about_y * RotationZ(angle_z);
}

// Direction and up must not be parallel, or their cross product is zero and leaves no side axis.
// The camera looks along -Z: with eye (0, 0, 5), direction (0, 0, -1) and up (0, 1, 0), m[14] is
// -5, so the world origin lands at z = -5.
void VyrMatrix::ViewMatrix(const VyrVector3& eye, const VyrVector3& direction, const VyrVector3& up) {
  const VyrVector3 forward = direction.Unit();
  const VyrVector3 side = forward.Cross(up.Unit()).Unit();
  // Needs no Unit(): side and forward are already perpendicular and of length 1.
  const VyrVector3 true_up = side.Cross(forward);
  ZeroMatrix();
  m[0] = side.x;
  m[4] = side.y;
  m[8] = side.z;
  m[1] = true_up.x;
  m[5] = true_up.y;
  m[9] = true_up.z;
  m[2] = -forward.x;
  m[6] = -forward.y;
  m[10] = -forward.z;
  // Moves the eye to the origin, measured along the new axes. The third term has no minus because
  // the Z axis is already -forward.
  m[12] = -side.Dot(eye);
  m[13] = -true_up.Dot(eye);
  m[14] = forward.Dot(eye);
  m[15] = 1.0f;
}

// Ignores the fourth column and does no divide by w, so it suits affine matrices, not projections.
VyrVector3 VyrMatrix::TransformPos(const VyrVector3& v) const {
  return {v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
          v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]};
}

VyrVector3 VyrMatrix::TransformVec(const VyrVector3& v) const {
  VyrVector3 result;
  VyrVector3::MatrixMultiply3x3(result, v, *this);
  return result;
}

VyrMatrix VyrMatrix::operator*(const VyrMatrix& other) const {
  // Results go to a separate matrix, so both operands stay intact while read, even in a = a * b.
  VyrMatrix product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      product.m[4 * row + column] = m[4 * row] * other.m[column] + m[4 * row + 1] * other.m[4 + column] +
                                    m[4 * row + 2] * other.m[8 + column] +
                                    m[4 * row + 3] * other.m[12 + column];
    }
  }
  return product;
}

VyrMatrix VyrMatrix::operator*(float scale) const {
  VyrMatrix scaled;
  for (int i = 0; i < 16; ++i) scaled.m[i] = m[i] * scale;
  return scaled;
}

// Determinant of the 3×3 matrix picked out by the given rows and columns, expanded along r0.
float MINOR(const VyrMatrix& m, int r0, int r1, int r2, int c0, int c1, int c2) {
  const auto at = [&m](int row, int column) { return m.m[4 * row + column]; };
  return at(r0, c0) * (at(r1, c1) * at(r2, c2) - at(r2, c1) * at(r1, c2)) -
         at(r0, c1) * (at(r1, c0) * at(r2, c2) - at(r2, c0) * at(r1, c2)) +
         at(r0, c2) * (at(r1, c0) * at(r2, c1) - at(r2, c0) * at(r1, c1));
}

float VyrMatrix::Determinant() const {
  return m[0] * MINOR(*this, 1, 2, 3, 1, 2, 3) - m[1] * MINOR(*this, 1, 2, 3, 0, 2, 3) +
         m[2] * MINOR(*this, 1, 2, 3, 0, 1, 3) - m[3] * MINOR(*this, 1, 2, 3, 0, 1, 2);
}

VyrMatrix VyrMatrix::Adjoint() const {
  // The other three indices of 0..3, in order, for each excluded index.
  static constexpr int kOthers[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  VyrMatrix adjoint;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Element (row, column) is the cofactor of (column, row).
      const int* rows = kOthers[column];
      const int* columns = kOthers[row];
      const float minor = MINOR(*this, rows[0], rows[1], rows[2], columns[0], columns[1], columns[2]);
      adjoint.m[4 * row + column] = (row + column) % 2 == 0 ? minor : -minor;
    }
  }
  return adjoint;
}

// The determinant must not be 0. For a scale of (2, 4, 5) it is 40 and the adjoint's first element
// is 20, giving 0.5.
VyrMatrix VyrMatrix::Inverse() const { return Adjoint() * (1.0f / Determinant()); }
