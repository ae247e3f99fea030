// QexUIInputAdapteriPhone: frame ageing, the last touch position and the accelerometer filter.
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"

// Three separate pieces of input state are kept here: the ages of the live touch slots, one
// last-touch point and a smoothed acceleration vector. The touch callbacks change only the point,
// so the slots and `num_touches` must be kept up by whoever writes the public members.
QexUIInputAdapteriPhone::QexUIInputAdapteriPhone(int heap) : heap_(heap) {}

QexUIInputAdapteriPhone::~QexUIInputAdapteriPhone() = default;

void QexUIInputAdapteriPhone::UpdateControllers() {
  // The second bound keeps the loop inside the table even when `num_touches` holds more than ten.
  for (int i = 0; i < num_touches && i < kMaxTouches; ++i) ++touches[static_cast<std::size_t>(i)].frames;
}

void QexUIInputAdapteriPhone::OnTouchBegin(const VyrPoint<float>& point) { last_touch_position_ = point; }

void QexUIInputAdapteriPhone::OnTouchMove(const VyrPoint<float>& point) { last_touch_position_ = point; }

void QexUIInputAdapteriPhone::OnTouchEnd(const VyrPoint<float>& /*point*/) {
  last_touch_position_ = kNoTouch;
}

void QexUIInputAdapteriPhone::OnTouchCancel() { last_touch_position_ = kNoTouch; }

void QexUIInputAdapteriPhone::UpdateAccelerometer(float x, float y, float z) {
  // With factor 0.1 and a filtered value of 0, two samples of 1 give 0.1 and then 0.19.
  accel_x = filter_factor * x + (1.0f - filter_factor) * accel_x;
  accel_y = filter_factor * y + (1.0f - filter_factor) * accel_y;
  accel_z = filter_factor * z + (1.0f - filter_factor) * accel_z;
}
