// VyrVector4: the partial copies and the affine matrix product.
#include "engine/VyrCore/math/VyrVector4.h"

#include "engine/VyrCore/math/VyrMatrix.h"

// Keeps w out of assignment and scaling by routing copies through the three-argument Set, while
// MatrixMultiply is the one operation here that writes w.
VyrVector4& VyrVector4::operator=(const VyrVector4& other) {
  Set(other.x, other.y, other.z);
  return *this;
}

void VyrVector4::Set(float x_value, float y_value, float z_value) {
  x = x_value;
  y = y_value;
  z = z_value;
}

VyrVector4& VyrVector4::operator*=(float scale) {
  x *= scale;
  y *= scale;
  z *= scale;
  return *this;
}

VyrVector4& VyrVector4::operator/=(float divisor) { return *this *= 1.0f / divisor; }

// The implied fourth coordinate of 1 adds the translation e[12] to e[14] unscaled. Locals hold the
// results until all of v has been read, since out may alias v.
void VyrVector4::MatrixMultiply(VyrVector4& out, const VyrVector4& v, const VyrMatrix& m) {
  const float* e = m.m;
  const float result_x = v.x * e[0] + v.y * e[4] + v.z * e[8] + e[12];
  const float result_y = v.x * e[1] + v.y * e[5] + v.z * e[9] + e[13];
  const float result_z = v.x * e[2] + v.y * e[6] + v.z * e[10] + e[14];
  const float result_w = v.x * e[3] + v.y * e[7] + v.z * e[11] + e[15];
  out.x = result_x;
  out.y = result_y;
  out.z = result_z;
  out.w = result_w;
}
