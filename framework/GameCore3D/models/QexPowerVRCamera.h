// QexPowerVRCamera: a camera of a POD scene as a model binds it: its position, target, up vector,
// field of view and planes at a frame, found by index or by node name, and the projection and view
// matrices built from them (the aspect ratio is that of the portrait screen, 2/3).
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/GameCore3D/math/PVRTMat4.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"

class QexPowerVRCamera {
 public:
  struct CameraInfo {
    VyrVector3 position;
    VyrVector3 target;
    VyrVector3 up;
    float fov = 0.0f;
    float near_plane = 0.0f;
    float far_plane = 0.0f;
  };

  QexPowerVRCamera() = delete;

  // Sets the scene's frame; false (info untouched) when the scene has no camera `camera`. A camera
  // with a target looks at the target's position with up (0, 1, 0); one without takes position,
  // look-at point and up from its node.
  static bool GetCameraInfo(CPVRTModelPOD& scene, float frame, unsigned camera, CameraInfo& info);
  // The first node at or after the first camera node named `name`, as an offset from that first
  // camera node; false when no such node exists.
  static bool FindCamera(const SPODScene& scene, const VyrString& name, unsigned& camera);
  // PerspectiveFovRH(fov, 2/3, near, far) and LookAtRH(position, target, up).
  static void Matrices(const CameraInfo& info, PVRTMat4& projection, PVRTMat4& view);
  // Loads those matrices into GL_PROJECTION and GL_MODELVIEW (left current). GL context needed.
  static void Bind(const CameraInfo& info);
};
