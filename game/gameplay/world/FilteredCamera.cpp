// FilteredCamera: the per-frame filter steps.
#include "game/gameplay/world/FilteredCamera.h"

// Steps the transform and field-of-view filters once a frame. The field-of-view filter starts at
// its target, so a new camera holds its view instead of gliding into it.
FilteredCamera::FilteredCamera() { field_of_view_filter_.Set(kDefaultFieldOfView); }

void FilteredCamera::Tick(float dt) {
  transform_.Tick(dt);
  field_of_view_ = field_of_view_filter_.Calc(target_field_of_view_);
}

VyrVector3 FilteredCamera::DistanceFromTarget() const { return -transform_.DistanceFromTarget(); }

void FilteredCamera::SetFieldOfView(float degrees) {
  target_field_of_view_ = degrees;
  field_of_view_ = degrees;
  field_of_view_filter_.Set(degrees);
}
