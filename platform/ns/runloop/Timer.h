// ns::Timer: a one-shot or repeating timer on an ns::RunLoop (the platform's timer).
//
// A scheduled timer is kept alive by its loop until it is invalidated (a one-shot timer invalidates
// itself when it fires). A repeating timer is rescheduled from its due time, not from the time it
// actually ran; when it falls behind by several intervals it fires once and resumes at the next
// interval in the future. Times are in the loop's clock (RunLoop::now()). Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"

namespace ns {

class Timer : public Object {
 public:
  using Callback = std::function<void(Timer&)>;

  // Creates a timer that fires interval seconds from now (then every interval when repeating) and
  // schedules it on the loop. An interval of 0 or less (or NaN) fires on the loop's next pass, and
  // then, repeating, every 0.1 ms. The loop has one mode: timers fire in every pass that runs.
  static Ref<Timer> scheduledTimer(double interval, bool repeats, Callback callback,
                                   RunLoop& loop = RunLoop::current());

  // Stops the timer for good and releases the loop's reference to it.
  void invalidate();
  bool isValid() const { return valid_.load(std::memory_order_acquire); }

  double timeInterval() const { return interval_; }
  bool repeats() const { return repeats_; }
  // The next due time in the loop's clock; 0 once the timer is invalid.
  double fireDate() const;
  // Moves the next firing to the given time in the loop's clock; ignored once invalid, and for NaN
  // (with a log line).
  void setFireDate(double fireTime);

 private:
  friend class RunLoop;

  Timer(RunLoop& loop, double interval, bool repeats, Callback callback, const void* owner);

  Weak<RunLoop> loop_;
  const double interval_;
  const bool repeats_;
  const Callback callback_;
  const void* const owner_;  // set for delayed tasks, which cancelPerformRequests finds by it
  std::atomic<bool> valid_{true};
  // Guarded by the loop's mutex.
  double fireTime_ = 0.0;
  uint64_t sequence_ = 0;
  bool scheduled_ = false;
};

}  // namespace ns
