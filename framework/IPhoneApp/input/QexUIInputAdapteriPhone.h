// QexUIInputAdapteriPhone: the device's input as the game polls it once a frame: up to ten touches
// that are down (in the order they began), the position of the latest touch report, a low-pass
// filtered accelerometer vector and a back-button flag (never set on this device).
//
// Per frame: the view controller writes touch and accelerometer reports into the public state
// between frames; the frame loop calls UpdateControllers, which ages every live touch by one frame;
// then the current screen reads the table. Entries at and beyond `num_touches` are stale and are
// neither aged nor read.
//
// Threads: main thread only; no locks.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/input/QexUITouch.h"
#include "framework/IPhoneApp/input/VyrPoint.h"

class QexUIInputAdapteriPhone {
 public:
  static constexpr int kMaxTouches = 10;
  // Weight of a new accelerometer sample in the filtered vector.
  static constexpr float kFilterFactor = 0.1f;

  // No touches, last position (-1, -1), filtered acceleration 0.
  explicit QexUIInputAdapteriPhone(int heap);
  QexUIInputAdapteriPhone(const QexUIInputAdapteriPhone&) = delete;
  QexUIInputAdapteriPhone& operator=(const QexUIInputAdapteriPhone&) = delete;
  virtual ~QexUIInputAdapteriPhone();

  // Adds one frame to the age of each live touch. Once per frame, before the screen ticks.
  virtual void UpdateControllers();

  int NumTouches() const { return num_touches; }
  bool GetBackButtonPressed() const { return back_button_pressed_; }
  // Nothing on this device presses a back button; test contexts set the flag to stand in for one.
  void SetBackButtonPressed(bool pressed) { back_button_pressed_ = pressed; }
  int GetHeap() const { return heap_; }

  // The point of the latest touch-began or touch-moved report; (-1, -1) after a touch ended or was
  // cancelled.
  const VyrPoint<float>& GetLastTouchPosition() const { return last_touch_position_; }
  void OnTouchBegin(const VyrPoint<float>& point);
  void OnTouchMove(const VyrPoint<float>& point);
  void OnTouchEnd(const VyrPoint<float>& point);
  void OnTouchCancel();

  // Per axis: filtered = k * sample + (1 - k) * filtered.
  void UpdateAccelerometer(float x, float y, float z);

  // Public state written by the view controller and read by the game.
  int num_touches = 0;
  VyrArray<QexUITouch, kMaxTouches> touches{};
  float accel_x = 0.0f;
  float accel_y = 0.0f;
  float accel_z = 0.0f;
  float filter_factor = kFilterFactor;

 private:
  static constexpr VyrPoint<float> kNoTouch{-1.0f, -1.0f};

  int heap_;
  VyrPoint<float> last_touch_position_ = kNoTouch;
  bool back_button_pressed_ = false;
};
