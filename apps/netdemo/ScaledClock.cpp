// Scaled monotonic time.
#include "apps/netdemo/ScaledClock.h"

#include <time.h>

namespace {
double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

ScaledClock::ScaledClock(double scale) : origin_(MonotonicSeconds()), scale_(scale) {}

// Only the time since construction is scaled: at scale 10, two real seconds after the start the
// clock reads origin_ + 20.
double ScaledClock::now() const { return origin_ + (MonotonicSeconds() - origin_) * scale_; }
