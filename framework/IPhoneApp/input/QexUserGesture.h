// QexUserGesture: the path one touch is drawing. It grows for 3 s of game time; after that each
// new point takes the last one's place, and End() reports the stroke as too slow to recognise.
//
// Threads: main thread only.
#pragma once

#include "framework/IPhoneApp/input/QexGesture.h"

class QexUserGesture : public QexGesture {
 public:
  // Longest stroke, in seconds of game time, that is still recognised.
  static constexpr float kMaxDuration = 3.0f;
  // Squared distance from the first point within which every point of a tap lies.
  static constexpr float kTapRadiusSquared = 400.0f;

  // Starts at the current game time with `first_point`. `touch` identifies the platform's touch; it
  // is compared, never dereferenced.
  QexUserGesture(int heap, const void* touch, const VyrVector2& first_point);

  using QexGesture::AddPoint;
  // Within 3 s of the start (or of the fixed duration), the base AddPoint; later the point replaces
  // the last one and no time is recorded.
  void AddPoint(const VyrVector2& point) override;

  // Fixes the duration (once) and answers whether it is below 3 s.
  bool End();
  // True for one point, or when every point lies within 20 units of the first.
  bool IsTap() const;

  const void* GetTouchId() const { return touch_; }
  float GetStartTime() const { return start_time_; }
  // -1 until End().
  float GetDuration() const { return duration_; }

 private:
  float Elapsed() const;

  const void* touch_;
  float start_time_;
  float duration_ = -1.0f;
};
