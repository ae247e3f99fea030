// A clock moved by hand.
#include "platform/plat/time/ManualClock.h"

namespace plat {

// Time only moves forward: advance() goes through set(), which ignores earlier values.
void ManualClock::advance(double seconds) {
  if (seconds > 0.0) set(now() + seconds);
}

void ManualClock::set(double seconds) {
  double current = now_.load(std::memory_order_acquire);
  // A failed exchange reloads current, so 5 never overwrites a racing 7.
  while (seconds > current && !now_.compare_exchange_weak(current, seconds, std::memory_order_acq_rel,
                                                          std::memory_order_acquire)) {
  }
}

}  // namespace plat
