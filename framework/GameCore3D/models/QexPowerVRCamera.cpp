// QexPowerVRCamera: see QexPowerVRCamera.h.
#include "framework/GameCore3D/models/QexPowerVRCamera.h"

#include <GLES/gl.h>

namespace {

// Reads a scene camera at a given frame and loads it into the fixed-function GL matrices.
// FindCamera turns a node name into the index that GetCameraInfo takes, and the filled CameraInfo
// goes to Bind, which gets both matrices from Matrices.
VyrVector3 ToVyr(const PVRTVECTOR3f& v) { return VyrVector3(v.x, v.y, v.z); }
PVRTVec3 ToPvrt(const VyrVector3& v) { return PVRTVec3(v.x, v.y, v.z); }

constexpr float kPortraitAspect = 0.6666667f;

}  // namespace

bool QexPowerVRCamera::GetCameraInfo(CPVRTModelPOD& scene, float frame, unsigned camera, CameraInfo& info) {
  // The frame changes even when the camera turns out to be missing and false is returned.
  scene.SetFrame(frame);
  if (scene.CameraNodeIndex(camera) < 0) return false;
  // The preset up survives in the target branch, because GetCameraPos is not handed it.
  PVRTVECTOR3f from, to, up{0.0f, 1.0f, 0.0f};
  if (scene.pCamera[camera].nIdxTarget >= 0) {
    scene.GetCameraPos(from, to, camera);
  } else {
    scene.GetCamera(from, to, up, camera);
  }
  info.position = ToVyr(from);
  info.target = ToVyr(to);
  info.up = ToVyr(up);
  info.fov = scene.GetCameraFOV(camera);
  info.near_plane = scene.pCamera[camera].fNear;
  info.far_plane = scene.pCamera[camera].fFar;
  return true;
}

bool QexPowerVRCamera::FindCamera(const SPODScene& scene, const VyrString& name, unsigned& camera) {
  // Camera nodes follow the mesh and light nodes: with 3 mesh nodes and 2 lights, first is 5, and
  // a match at node 6 gives camera 1.
  const uint32_t first = scene.nNumMeshNode + scene.nNumLight;
  for (uint32_t i = first; i < scene.pNode.size(); ++i) {
    if (scene.pNode[i].pszName == name.c_str()) {
      camera = i - first;
      return true;
    }
  }
  return false;
}

void QexPowerVRCamera::Matrices(const CameraInfo& info, PVRTMat4& projection, PVRTMat4& view) {
  projection = PVRTMat4::PerspectiveFovRH(info.fov, kPortraitAspect, info.near_plane, info.far_plane);
  view = PVRTMat4::LookAtRH(ToPvrt(info.position), ToPvrt(info.target), ToPvrt(info.up));
}

void QexPowerVRCamera::Bind(const CameraInfo& info) {
  PVRTMat4 projection, view;
  Matrices(info, projection, view);
  glMatrixMode(GL_PROJECTION);
  // GL reads column by column for column vectors, which is the same memory layout as rows for row
  // vectors, so no transpose is needed.
  glLoadMatrixf(projection.f);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.f);
}
