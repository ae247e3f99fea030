// QexPowerVRTransform: see QexPowerVRTransform.h.
#include "framework/GameCore3D/models/QexPowerVRTransform.h"

#include "engine/VyrCore/math/VyrMatrix.h"

// Turns a translation, a rotation and a scale into one world matrix, and does the work only when
// needed. Each setter goes through Store, which raises a shared dirty flag on a real change;
// UpdateTransform reads that flag, rebuilds and lowers it. A caller must therefore run
// UpdateTransform after its setters, or GetWorld still returns the earlier matrix.
template <typename Value>
void QexPowerVRTransform::Store(Value& field, const Value& value) {
  // A value that compares equal is dropped, not stored, so tiny steps are measured against the
  // last stored value until they add up to a difference.
  if (field == value) return;
  field = value;
  dirty_ = true;
}

void QexPowerVRTransform::SetTranslation(const VyrVector3& translation) { Store(translation_, translation); }
void QexPowerVRTransform::SetScale(const VyrVector3& scale) { Store(scale_, scale); }
void QexPowerVRTransform::SetScaleCentre(const VyrVector3& centre) { Store(scale_centre_, centre); }
void QexPowerVRTransform::SetRotation(const VyrQuaternion& rotation) { Store(rotation_, rotation); }

void QexPowerVRTransform::SetRotation(const VyrVector3& euler) {
  VyrQuaternion qx, qy, qz;
  qx.FromAngleAxis(euler.x, VyrVector3(1.0f, 0.0f, 0.0f));
  qy.FromAngleAxis(euler.y, VyrVector3(0.0f, 1.0f, 0.0f));
  qz.FromAngleAxis(euler.z, VyrVector3(0.0f, 0.0f, 1.0f));
  SetRotation((qy * qz) * qx);
}

void QexPowerVRTransform::UpdateTransform() {
  if (!dirty_) return;
  VyrMatrix rotation;
  rotation_.ToMatrix(rotation);
  PVRTMat4 world;
  for (int i = 0; i < 16; ++i) world.f[i] = rotation.m[i];
  if (!(scale_ == VyrVector3(1.0f, 1.0f, 1.0f))) {
    PVRTMat4 scale;
    PVRTMatrixScalingF(scale, scale_.x, scale_.y, scale_.z);
    // The centre matters only beside a real scale, so a lone change of centre rebuilds the same
    // matrix.
    if (!(scale_centre_ == VyrVector3(0.0f, 0.0f, 0.0f))) {
      PVRTMat4 to_centre;
      PVRTMatrixTranslationF(to_centre, -scale_centre_.x, -scale_centre_.y, -scale_centre_.z);
      scale = to_centre * scale;
      scale.postTranslate({scale_centre_.x, scale_centre_.y, scale_centre_.z});
    }
    world = world * scale;
  }
  world_ = world.postTranslate({translation_.x, translation_.y, translation_.z});
  dirty_ = false;
}
