// TapTracker: counting presses and releases against the window.
#include "game/gameplay/kick/TapTracker.h"

#include "engine/VyrCore/time/VyrTime.h"

TapTracker::TapTracker(int taps_required, float window) : taps_required_(taps_required), window_(window) {}

void TapTracker::Pressed() {
  const float now = VyrTime::GetCurrentTime();
  // The window runs from the first press, not the latest one, so slow taps cannot stretch a
  // series.
  if (now - first_press_time_ > window_) Reset();
  if (press_count_ == 0) first_press_time_ = now;
  ++press_count_;
}

void TapTracker::Released() {
  ++release_count_;
  if (release_count_ == taps_required_) release_time_ = VyrTime::GetCurrentTime();
}

bool TapTracker::TapExecuted() const {
  // Counts must match exactly: when two taps are required, a third press inside the window makes
  // this false until the series is reset.
  return release_count_ == taps_required_ && press_count_ == taps_required_ &&
         release_time_ - first_press_time_ < window_;
}

void TapTracker::Reset() {
  press_count_ = 0;
  release_count_ = 0;
  first_press_time_ = 0.0f;
  release_time_ = 0.0f;
}
