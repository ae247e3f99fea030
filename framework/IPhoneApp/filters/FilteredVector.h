// FilteredVector: a three-axis low-pass filter (one 60 Hz / 1 Hz Bessel channel per axis) for
// smooth motion: the drag-scroll behaviour's glide and the game's cameras. Starts at rest at 0.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/filters/LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner.h"

class FilteredVector {
 public:
  // Rests every axis at `value`.
  void Set(const VyrVector3& value);
  // One frame's step towards `input`; returns the filtered vector.
  VyrVector3 Calc(const VyrVector3& input);

 private:
  LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner x_;
  LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner y_;
  LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner z_;
};
