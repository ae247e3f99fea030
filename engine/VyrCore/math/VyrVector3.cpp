// VyrVector3: the operations that combine products and sums, out-of-line so that every caller
// gets the same rounding (the engine is built without fused multiply-add contraction).
#include "engine/VyrCore/math/VyrVector3.h"

#include <cmath>

#include "engine/VyrCore/math/VyrMath.h"
#include "engine/VyrCore/math/VyrMatrix.h"

// Computes lengths, products, in-place arithmetic and the rotation part of a matrix product for
// three-float vectors. Magnitude and Normalise test the sum of squares against a tiny threshold
// before they take a root, and Unit builds on Magnitude. Both division operators become a scaling
// by the reciprocal.
float VyrVector3::Magnitude() const {
  const float square = x * x + y * y + z * z;
  return square < VyrMath::kTinySquare ? 0.0f : std::sqrt(square);
}

float VyrVector3::Normalise() {
  const float square = x * x + y * y + z * z;
  if (square < VyrMath::kTinySquare) {
    x = y = z = 0.0f;
    return 0.0f;
  }
  const float reciprocal = VyrMath::RSqrt(square);
  x *= reciprocal;
  y *= reciprocal;
  z *= reciprocal;
  // The square times its reciprocal root is the length, so no second root is needed: (3, 4, 0)
  // gives 25 × 0.2 = 5.
  return square * reciprocal;
}

VyrVector3 VyrVector3::Unit() const {
  const float length = Magnitude();
  // Much coarser than the cut-off in Normalise: a length of 1e-7 gives zero here but is scaled to
  // unit length there.
  if (length < 1e-6f) return ZERO;
  return *this * (1.0f / length);
}

float VyrVector3::Dot(const VyrVector3& other) const { return x * other.x + y * other.y + z * other.z; }

VyrVector3 VyrVector3::Cross(const VyrVector3& other) const {
  return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

VyrVector3& VyrVector3::operator+=(const VyrVector3& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  return *this;
}

VyrVector3& VyrVector3::operator-=(const VyrVector3& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  return *this;
}

VyrVector3& VyrVector3::operator*=(float scale) {
  x *= scale;
  y *= scale;
  z *= scale;
  return *this;
}

// The divisor must not be 0: the reciprocal would be infinite, and a 0 component would turn into
// NaN.
VyrVector3 VyrVector3::operator/(float divisor) const { return *this * (1.0f / divisor); }

VyrVector3& VyrVector3::operator/=(float divisor) { return *this *= 1.0f / divisor; }

bool VyrVector3::operator==(const VyrVector3& other) const {
  return VyrMath::Feq(x, other.x) && VyrMath::Feq(y, other.y) && VyrMath::Feq(z, other.z);
}

void VyrVector3::MatrixMultiply3x3(VyrVector3& out, const VyrVector3& v, const VyrMatrix& m) {
  const float* e = m.m;
  // Built in full before out is written, because out may be the same object as v.
  const VyrVector3 result(v.x * e[0] + v.y * e[4] + v.z * e[8], v.x * e[1] + v.y * e[5] + v.z * e[9],
                          v.x * e[2] + v.y * e[6] + v.z * e[10]);
  out = result;
}
