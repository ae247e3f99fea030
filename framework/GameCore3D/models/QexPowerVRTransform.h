// QexPowerVRTransform: the placement of a drawn model: translation, rotation, scale about an
// optional centre, and the world matrix built from them. Setters mark the matrix dirty only when
// the value really changes (VyrMath::Feq per component; a quaternion and its negation are the same
// rotation), so an unchanged model is not rebuilt every frame. Main thread only.
#pragma once

#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/GameCore3D/math/PVRTMat4.h"

class QexPowerVRTransform {
 public:
  void SetTranslation(const VyrVector3& translation);
  void SetScale(const VyrVector3& scale);
  // The point the scale is applied about; (0, 0, 0) scales about the model's origin.
  void SetScaleCentre(const VyrVector3& centre);
  void SetRotation(const VyrQuaternion& rotation);
  // Angles in radians about x, y and z, composed as (qy × qz) × qx.
  void SetRotation(const VyrVector3& euler);

  const VyrVector3& GetTranslation() const { return translation_; }
  const VyrQuaternion& GetRotation() const { return rotation_; }
  const VyrVector3& GetScale() const { return scale_; }
  bool IsDirty() const { return dirty_; }

  // When dirty: world = R × S × T(translation), S = T(−c) × Scale × T(c) with a scale centre c,
  // the scale left out when it is (1, 1, 1).
  void UpdateTransform();
  const PVRTMat4& GetWorld() const { return world_; }

 private:
  template <typename Value>
  void Store(Value& field, const Value& value);

  VyrVector3 translation_{0.0f, 0.0f, 0.0f};
  VyrQuaternion rotation_;
  VyrVector3 scale_{1.0f, 1.0f, 1.0f};
  VyrVector3 scale_centre_{0.0f, 0.0f, 0.0f};
  PVRTMat4 world_;
  bool dirty_ = false;
};
