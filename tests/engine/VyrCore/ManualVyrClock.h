// Test support: a manual clock for VyrTime. While one lives, VyrTime reads ManualVyrClock::now
// (microseconds) and not the monotonic clock; its end gives VyrTime the monotonic clock back.
#pragma once

#include "engine/VyrCore/time/VyrTime.h"

class ManualVyrClock {
 public:
  explicit ManualVyrClock(long long start = 0) {
    now = start;
    VyrTime::SetClockSource(Read);
  }
  ~ManualVyrClock() { VyrTime::SetClockSource(nullptr); }
  ManualVyrClock(const ManualVyrClock&) = delete;
  ManualVyrClock& operator=(const ManualVyrClock&) = delete;

  // The reading: one per process, as VyrTime's clock source is.
  static inline long long now = 0;

 private:
  static long long Read() { return now; }
};
