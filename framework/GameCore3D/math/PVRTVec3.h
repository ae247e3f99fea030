// PVRTVec3: a three-float vector over PVRTVECTOR3f with the few operations the camera code needs.
#pragma once

#include "framework/GameCore3D/math/PVRTMatrix.h"

struct PVRTVec3 : PVRTVECTOR3f {
  PVRTVec3() : PVRTVECTOR3f{0.0f, 0.0f, 0.0f} {}
  PVRTVec3(float x_value, float y_value, float z_value) : PVRTVECTOR3f{x_value, y_value, z_value} {}
  PVRTVec3(const PVRTVECTOR3f& v) : PVRTVECTOR3f(v) {}  // NOLINT: the records convert freely

  PVRTVec3 operator+(const PVRTVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  PVRTVec3 operator-(const PVRTVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  PVRTVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  PVRTVec3 operator-() const { return {-x, -y, -z}; }
  float dot(const PVRTVec3& o) const { return x * o.x + y * o.y + z * o.z; }
  PVRTVec3 cross(const PVRTVec3& o) const;
  float length() const;
  // Scales this vector to unit length (a zero vector stays zero) and returns it.
  PVRTVec3& normalize();
  PVRTVec3 normalized() const;
};
