// PVRTMat4: see PVRTMat4.h.
#include "framework/GameCore3D/math/PVRTMat4.h"

#include <cmath>

// Builds the camera's projection and view matrices and chains transforms for row vectors. The
// right-handed wrappers pass a flag down: PerspectiveFovRH goes through PerspectiveFov to
// Perspective, and LookAtRH to LookAt. Both builders start from the identity that the default
// constructor sets, so they write just the entries that differ from it.
PVRTMat4 PVRTMat4::operator*(const PVRTMat4& other) const {
  PVRTMat4 result;
  PVRTMatrixMultiplyF(result, *this, other);
  return result;
}

PVRTMat4& PVRTMat4::postTranslate(const PVRTVec3& t) {
  PVRTMATRIXf translation;
  PVRTMatrixTranslationF(translation, t.x, t.y, t.z);
  PVRTMatrixMultiplyF(*this, *this, translation);
  return *this;
}

PVRTMat4 PVRTMat4::Perspective(float width, float height, float near_plane, float far_plane,
                               bool right_handed) {
  PVRTMat4 result;
  const float depth = far_plane - near_plane;
  const float handedness = right_handed ? -1.0f : 1.0f;
  result.f[0] = 2.0f * near_plane / width;
  result.f[5] = 2.0f * near_plane / height;
  // near_plane and far_plane must differ, or depth is 0. Right-handed with near 1 and far 3, f[10]
  // is -2 and f[14] is -3: z = -1 gives clip z -1 over w 1, and z = -3 gives 3 over 3, so the
  // planes land on -1 and 1.
  result.f[10] = handedness * (far_plane + near_plane) / depth;
  result.f[11] = handedness;
  result.f[14] = -2.0f * far_plane * near_plane / depth;
  // Clears the identity's 1, so clip w is the signed depth alone and the divide shrinks distant
  // points.
  result.f[15] = 0.0f;
  return result;
}

PVRTMat4 PVRTMat4::PerspectiveFov(float fov_y, float aspect, float near_plane, float far_plane,
                                  bool right_handed) {
  const float height = 2.0f * near_plane * std::tan(fov_y * 0.5f);
  return Perspective(height * aspect, height, near_plane, far_plane, right_handed);
}

PVRTMat4 PVRTMat4::PerspectiveFovRH(float fov_y, float aspect, float near_plane, float far_plane) {
  return PerspectiveFov(fov_y, aspect, near_plane, far_plane, true);
}

PVRTMat4 PVRTMat4::LookAt(const PVRTVec3& eye, const PVRTVec3& at, const PVRTVec3& up, bool right_handed) {
  const PVRTVec3 forward = (at - eye).normalized();
  // The operands swap with handedness so that side points to the right of the screen in both
  // cases. Looking down -z with y up, forward × up is +x.
  const PVRTVec3 side = right_handed ? forward.cross(up).normalized() : up.cross(forward).normalized();
  const PVRTVec3 true_up = right_handed ? side.cross(forward) : forward.cross(side);
  // The camera's z axis points backwards in a right-handed view, forwards in a left-handed one.
  const PVRTVec3 z_axis = right_handed ? -forward : forward;
  PVRTMat4 result;
  const PVRTVec3 axes[3] = {side, true_up, z_axis};
  // The axes fill columns, which transposes the rotation and so inverts it. The last row moves the
  // eye to the origin: with the eye at (0, 0, 5) looking at the origin right-handed, f[14] is -5.
  for (int column = 0; column < 3; ++column) {
    result.f[column] = axes[column].x;
    result.f[4 + column] = axes[column].y;
    result.f[8 + column] = axes[column].z;
    result.f[12 + column] = -axes[column].dot(eye);
  }
  return result;
}

PVRTMat4 PVRTMat4::LookAtRH(const PVRTVec3& eye, const PVRTVec3& at, const PVRTVec3& up) {
  return LookAt(eye, at, up, true);
}
