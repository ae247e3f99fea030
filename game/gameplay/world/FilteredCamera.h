// FilteredCamera: a camera whose position, rotation and field of view glide toward their targets
// through the framework's low-pass filters, one step per frame. The world keeps two of them (main
// and look-at); the kick factory copies the main camera's field of view.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/filters/FilteredTransform.h"
#include "framework/IPhoneApp/filters/LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner.h"

class FilteredCamera {
 public:
  static constexpr float kDefaultFieldOfView = 90.0f;

  // Field of view, its target and its filter at 90 degrees; the transform at rest at the origin.
  FilteredCamera();
  virtual ~FilteredCamera() = default;

  // One frame: the transform's step, then the field of view's filter toward its target.
  void Tick(float dt);
  // The target position minus the filtered position.
  VyrVector3 DistanceFromTarget() const;

  FilteredTransform& GetTransform() { return transform_; }
  const FilteredTransform& GetTransform() const { return transform_; }
  // Where the field of view heads (degrees); it moves on the following ticks.
  void SetTargetFieldOfView(float degrees) { target_field_of_view_ = degrees; }
  // Jumps to `degrees`: target, current value and filter.
  void SetFieldOfView(float degrees);
  float GetTargetFieldOfView() const { return target_field_of_view_; }
  // The filtered field of view, degrees.
  float GetFieldOfView() const { return field_of_view_; }

 private:
  FilteredTransform transform_;
  float target_field_of_view_ = kDefaultFieldOfView;
  float field_of_view_ = kDefaultFieldOfView;
  LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner field_of_view_filter_;
};
