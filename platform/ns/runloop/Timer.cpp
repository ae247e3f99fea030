// Timers on run loops.
#include "platform/ns/runloop/Timer.h"

#include <cmath>
#include <utility>

#include "platform/plat/system/Log.h"

namespace ns {
namespace {

constexpr double kShortestInterval = 0.0001;

}  // namespace

Timer::Timer(RunLoop& loop, double interval, bool repeats, Callback callback, const void* owner)
    : loop_(&loop), interval_(interval), repeats_(repeats), callback_(std::move(callback)), owner_(owner) {}

Ref<Timer> Timer::scheduledTimer(double interval, bool repeats, Callback callback, RunLoop& loop) {
  // A zero interval (NaN too) is due at once: it fires on the next pass whatever the clock does, which
  // a manual clock that stands still between passes needs. Repeating, it comes back every 0.1 ms.
  const bool immediate = !(interval > 0.0);
  if (immediate) interval = kShortestInterval;
  Ref<Timer> timer = Ref<Timer>::adopt(new Timer(loop, interval, repeats, std::move(callback), nullptr));
  {
    std::lock_guard<std::mutex> lock(loop.mutex_);
    loop.scheduleLocked(*timer, RunLoop::laterBy(loop.clock_->now(), immediate ? 0.0 : interval));
  }
  loop.wake();
  return timer;
}

void Timer::invalidate() {
  valid_.store(false, std::memory_order_release);
  Ref<RunLoop> loop = loop_.lock();
  if (!loop) return;
  Ref<Timer> keepAlive(this);  // the schedule may hold the last reference other than the caller's
  std::lock_guard<std::mutex> lock(loop->mutex_);
  loop->unscheduleLocked(*this);
}

double Timer::fireDate() const {
  Ref<RunLoop> loop = loop_.lock();
  if (!loop || !isValid()) return 0.0;
  std::lock_guard<std::mutex> lock(loop->mutex_);
  return fireTime_;
}

void Timer::setFireDate(double fireTime) {
  if (std::isnan(fireTime)) {
    plat::Log("timer: a fire date that is not a number is ignored");
    return;
  }
  Ref<RunLoop> loop = loop_.lock();
  if (!loop || !isValid()) return;
  Ref<Timer> keepAlive(this);  // rescheduling briefly drops the schedule's reference
  {
    std::lock_guard<std::mutex> lock(loop->mutex_);
    if (!isValid()) return;
    loop->unscheduleLocked(*this);
    loop->scheduleLocked(*this, fireTime);
  }
  loop->wake();
}

}  // namespace ns
