// ScaledClock: the system's monotonic time run faster (or slower) by a factor, so that the match
// transport's seconds-long heartbeats and time-outs pass quickly in demonstrations and tests. A run
// loop reading it must be pumped in short real steps: its waits take clock seconds as real ones.
#pragma once

#include "platform/plat/time/Clock.h"

class ScaledClock : public plat::Clock {
 public:
  // Time starts at the system clock's now and advances scale seconds per real second (scale > 0).
  explicit ScaledClock(double scale);

  double now() const override;

 private:
  const double origin_;
  const double scale_;
};
