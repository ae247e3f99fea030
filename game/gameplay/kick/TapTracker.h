// TapTracker: detects a series of taps (presses and releases) falling within a time window, such
// as the double tap that switches the glory camera off. Times are engine seconds
// (VyrTime::GetCurrentTime), so the frame clock drives it.
//
// Threads: main thread only.
#pragma once

class TapTracker {
 public:
  // `taps_required` presses and releases within `window` seconds make the gesture.
  TapTracker(int taps_required, float window);

  // A press; one after the window has run out since the series' first press starts a new series.
  void Pressed();
  // A release; the one that completes the required count stamps the release time.
  void Released();
  // True when the required taps were pressed and released, the last release within the window.
  bool TapExecuted() const;
  // Both counts and both times to 0.
  void Reset();

 private:
  int taps_required_;
  float window_;
  float first_press_time_ = 0.0f;
  float release_time_ = 0.0f;
  int press_count_ = 0;
  int release_count_ = 0;
};
