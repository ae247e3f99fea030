// FilteredTransform: a position, a scale and a rotation that each glide towards a target through
// their filters, one step per frame (the game's cameras). Once the position is within 0.01 of its
// target it snaps there. The transform matrix carries the rotation, the position in its translation
// row and the scale in the fourth column of its first three rows (elements 3, 7 and 11); the scale
// is (0, 0, 0) until one is set, so the matrix is then the rigid rotation and position.
#pragma once

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/filters/FilteredQuaternion.h"
#include "framework/IPhoneApp/filters/FilteredVector.h"

class FilteredTransform {
 public:
  // Distance from the target below which the position snaps onto it.
  static constexpr float kSnapDistance = 0.01f;

  // Targets zero, target rotation the identity, filters at rest there.
  FilteredTransform();
  virtual ~FilteredTransform() = default;

  // Where the filters head; nothing moves until Tick.
  void SetTargetPosition(const VyrVector3& position) { target_position_ = position; }
  void SetTargetScale(const VyrVector3& scale) { target_scale_ = scale; }
  void SetTargetRotation(const VyrQuaternion& rotation) { target_rotation_ = rotation; }
  // Jumps there at once: target, filter and current value.
  void SetPosition(const VyrVector3& position);
  void SetScale(const VyrVector3& scale);
  void SetRotation(const VyrQuaternion& rotation);
  // Jumps to the current targets.
  void ClearFilter();

  // One frame's step of every filter (the time is not used: one call per frame).
  void Tick(float dt);
  VyrMatrix GetTransform() const;
  // Position − target position.
  VyrVector3 DistanceFromTarget() const { return position_ - target_position_; }

  const VyrVector3& GetPosition() const { return position_; }
  const VyrVector3& GetScale() const { return scale_; }
  const VyrQuaternion& GetRotation() const { return rotation_; }

 private:
  VyrVector3 target_position_;
  VyrVector3 target_scale_;
  VyrQuaternion target_rotation_;
  VyrVector3 position_;
  VyrVector3 scale_;
  VyrQuaternion rotation_;
  FilteredVector position_filter_;
  FilteredVector scale_filter_;
  FilteredQuaternion rotation_filter_;
};
