// Monotonic time from the kernel.
#include "platform/plat/time/SystemClock.h"

#include <time.h>

namespace plat {

double SystemClock::now() const {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace plat
