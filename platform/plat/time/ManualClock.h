// plat::ManualClock: a clock that only moves when told to, for frame-exact and repeatable runs and
// for tests of delays and timers. Thread-safe.
#pragma once

#include <atomic>

#include "platform/plat/time/Clock.h"

namespace plat {

class ManualClock : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}

  double now() const override { return now_.load(std::memory_order_acquire); }

  // Moves the clock forward by a non-negative number of seconds; negative steps are ignored.
  void advance(double seconds);
  // Sets the time; a time earlier than now is ignored, since the clock never goes back.
  void set(double seconds);

 private:
  std::atomic<double> now_;
};

}  // namespace plat
