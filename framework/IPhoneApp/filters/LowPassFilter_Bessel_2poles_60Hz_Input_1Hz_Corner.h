// LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner: a two-pole Bessel low-pass designed for one
// sample per frame at 60 Hz with a 1 Hz corner. Its step response settles in about a second with a
// slight overshoot (about 0.44 %). The frame time is not used: call Calc exactly once per frame.
#pragma once

#include "framework/IPhoneApp/filters/FilterBase.h"

class LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner : public FilterBase<2, float> {
 public:
  // The design's DC gain: inputs are divided by it so that a constant input passes unchanged.
  static constexpr float kGain = 252.00177f;

  LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner() : FilterBase<2, float>(kGain) {}

  // One step: takes `input` and returns the new output.
  float Calc(float input) {
    Shift();
    x_[2] = input / gain_;
    y_[2] = x_[0] + 2.0f * x_[1] + x_[2] + (-0.7937958f * y_[0]) + (1.7779229f * y_[1]);
    return y_[2];
  }
};
