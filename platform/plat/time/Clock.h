// plat::Clock: the source of monotonic time for run loops and timers. Production code uses
// SystemClock; tests install a ManualClock so that delays and timers run without sleeping.
#pragma once

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since an arbitrary fixed origin; never decreases. Callable from any thread.
  virtual double now() const = 0;
};

}  // namespace plat
