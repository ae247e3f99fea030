// Display-link and repeating-timer frame sources over ns::Timer.
#include "platform/gfx/FrameDriver.h"

#include <algorithm>

namespace plat {

std::unique_ptr<FrameDriver> FrameDriver::displayLink(int frameInterval, Callback callback, ns::RunLoop& loop) {
  // Intervals below 1 count as 1; an interval of 3 fires every third refresh period.
  const int interval = std::max(frameInterval, 1);
  return std::unique_ptr<FrameDriver>(
      new FrameDriver(true, interval, interval * kDisplayRefreshPeriod, std::move(callback), loop));
}

std::unique_ptr<FrameDriver> FrameDriver::repeatingTimer(double period, Callback callback, ns::RunLoop& loop) {
  // The interval of 1 is only a placeholder here, since setFrameInterval ignores drivers that are
  // not display links.
  return std::unique_ptr<FrameDriver>(new FrameDriver(false, 1, period, std::move(callback), loop));
}

FrameDriver::FrameDriver(bool displayLink, int frameInterval, double period, Callback callback, ns::RunLoop& loop)
    : displayLink_(displayLink), frameInterval_(frameInterval), callback_(std::move(callback)), loop_(loop) {
  schedule(period);
}

FrameDriver::~FrameDriver() { invalidate(); }

void FrameDriver::schedule(double period) {
  // The timer keeps its own copy, so a callback that destroys this driver finishes safely.
  timer_ = ns::Timer::scheduledTimer(period, true, [callback = callback_](ns::Timer&) { callback(); }, loop_);
}

void FrameDriver::setFrameInterval(int frameInterval) {
  // An invalidated driver is refused too, because scheduling a new timer would bring it back to
  // life.
  if (!displayLink_ || frameInterval < 1 || frameInterval == frameInterval_ || !isValid()) return;
  frameInterval_ = frameInterval;
  // The pending fire time is carried over to the replacement timer, so changing the interval
  // neither delays nor skips the next frame; the new period applies after it.
  const double next = timer_->fireDate();
  timer_->invalidate();
  schedule(frameInterval_ * kDisplayRefreshPeriod);
  timer_->setFireDate(next);
}

void FrameDriver::setNextFireTime(double time) {
  if (isValid()) timer_->setFireDate(time);
}

double FrameDriver::nextFireTime() const { return isValid() ? timer_->fireDate() : 0.0; }

// Can be repeated. The timer object is kept, so isValid asks the timer itself, and nextFireTime
// then answers 0.
void FrameDriver::invalidate() {
  if (timer_) timer_->invalidate();
}

bool FrameDriver::isValid() const { return timer_ && timer_->isValid(); }

}  // namespace plat
