// FilteredTransform: the three filters, the snap and the matrix.
#include "framework/IPhoneApp/filters/FilteredTransform.h"

// Feeds each target to its filter once per Tick and keeps the results as the current values, which
// GetTransform packs into a matrix. The setters write target, filter and current value together,
// so the next Tick starts at rest instead of being pulled by old filter history.
FilteredTransform::FilteredTransform() { ClearFilter(); }

void FilteredTransform::SetPosition(const VyrVector3& position) {
  target_position_ = position;
  position_filter_.Set(position);
  position_ = position;
}

void FilteredTransform::SetScale(const VyrVector3& scale) {
  target_scale_ = scale;
  scale_filter_.Set(scale);
  scale_ = scale;
}

void FilteredTransform::SetRotation(const VyrQuaternion& rotation) {
  target_rotation_ = rotation;
  rotation_filter_.Set(rotation);
  rotation_ = rotation;
}

void FilteredTransform::ClearFilter() {
  SetPosition(target_position_);
  SetScale(target_scale_);
  SetRotation(target_rotation_);
}

void FilteredTransform::Tick(float /*dt*/) {
  scale_ = scale_filter_.Calc(target_scale_);
  position_ = position_filter_.Calc(target_position_);
  rotation_ = rotation_filter_.Calc(target_rotation_);
  // An offset of (0.006, 0.006, 0) is about 0.0085 long and snaps. Scale and rotation have no
  // snap.
  if (DistanceFromTarget().Magnitude() < kSnapDistance) SetPosition(target_position_);
}

VyrMatrix FilteredTransform::GetTransform() const {
  VyrMatrix transform;
  rotation_.ToMatrix(transform);
  transform.m[3] = scale_.x;
  transform.m[7] = scale_.y;
  transform.m[11] = scale_.z;
  transform.m[12] = position_.x;
  transform.m[13] = position_.y;
  transform.m[14] = position_.z;
  return transform;
}
