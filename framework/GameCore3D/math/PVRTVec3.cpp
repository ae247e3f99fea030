// PVRTVec3: see PVRTVec3.h.
#include "framework/GameCore3D/math/PVRTVec3.h"

#include <cmath>

// Computes cross products, lengths and unit vectors; normalized() runs normalize() on a copy, and
// the test for a positive length there avoids dividing by zero.
PVRTVec3 PVRTVec3::cross(const PVRTVec3& o) const {
  return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

float PVRTVec3::length() const { return std::sqrt(dot(*this)); }

PVRTVec3& PVRTVec3::normalize() {
  const float size = length();
  if (size > 0.0f) *this = *this * (1.0f / size);
  return *this;
}

PVRTVec3 PVRTVec3::normalized() const {
  PVRTVec3 copy(*this);
  return copy.normalize();
}
