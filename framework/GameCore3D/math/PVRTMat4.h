// PVRTMat4: a 4×4 matrix over PVRTMATRIXf (row vectors, translation in f[12..14]) with the
// projection and view builders the model camera uses. Projections target GL clip space (z in
// [−1, 1]); "RH" builders are right-handed (the camera looks down −z).
#pragma once

#include "framework/GameCore3D/math/PVRTMatrix.h"
#include "framework/GameCore3D/math/PVRTVec3.h"

struct PVRTMat4 : PVRTMATRIXf {
  PVRTMat4() : PVRTMATRIXf{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}} {}
  PVRTMat4(const PVRTMATRIXf& m) : PVRTMATRIXf(m) {}  // NOLINT: the records convert freely

  static PVRTMat4 Identity() { return PVRTMat4(); }
  // this × other (this first).
  PVRTMat4 operator*(const PVRTMat4& other) const;
  // Appends a translation: this = this × T(t).
  PVRTMat4& postTranslate(const PVRTVec3& t);

  // A projection of a view volume `width` × `height` at the near plane.
  static PVRTMat4 Perspective(float width, float height, float near_plane, float far_plane,
                              bool right_handed);
  // A projection from the vertical field of view (radians) and aspect ratio width / height.
  static PVRTMat4 PerspectiveFov(float fov_y, float aspect, float near_plane, float far_plane,
                                 bool right_handed);
  static PVRTMat4 PerspectiveFovRH(float fov_y, float aspect, float near_plane, float far_plane);
  // A view from `eye` towards `at` with `up` roughly up; eye and at must differ and up must not be
  // parallel to the view direction.
  static PVRTMat4 LookAt(const PVRTVec3& eye, const PVRTVec3& at, const PVRTVec3& up, bool right_handed);
  static PVRTMat4 LookAtRH(const PVRTVec3& eye, const PVRTVec3& at, const PVRTVec3& up);
};
