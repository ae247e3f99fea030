// The frame timer: firing source by device class, frame delta, processing slice.
#include "framework/IPhoneApp/shell/IPhoneAnimationTimer.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/shell/IPhoneViewController.h"
#include "framework/IPhoneApp/shell/SystemVersion.h"
#include "platform/plat/system/DeviceInfo.h"
#include "platform/plat/time/ManualClock.h"

namespace {

// Drives the frames: the constructor picks a firing source and a processing slice from the device
// facts, startAnimation creates the driver, and each firing runs drawView, which measures the
// delta, calls the view controller and then sets up the next firing. Starting and stopping both
// forget the last frame time, so a pause never shows up as one long frame. Throttled starts go
// through a separate timer that calls startAnimation later.
constexpr double kSixtieth = 1.0 / 60.0;
constexpr double kDelayedStartPeriod = 0.5;
constexpr double kEventSourceRunLimit = 1.0;

}  // namespace

IPhoneAnimationTimer::IPhoneAnimationTimer(IPhoneViewController* view_controller, ns::RunLoop& loop)
    : IPhoneAnimationTimer(view_controller, loop, IPhoneApplication::GetIPodVersion(),
                           plat::DeviceInfo::deviceSystemVersion().c_str()) {}

// The version text is used only inside this constructor and not stored, so the string behind the
// pointer need not outlive the call.
IPhoneAnimationTimer::IPhoneAnimationTimer(IPhoneViewController* view_controller, ns::RunLoop& loop,
                                           int device_class, const char* system_version)
    : view_controller_(view_controller), loop_(loop) {
  switch (device_class) {
    case 0:
    case 2:
    case 4:
      animation_frame_interval_ = 2;
      os_processing_interval_ = 0.008;
      uses_throttle_ = SystemVersion::AtLeast(system_version, "4.0");
      break;
    case 1:
    case 3:
      animation_frame_interval_ = 2;
      os_processing_interval_ = 0.004;
      break;
    default:
      animation_frame_interval_ = 1;
      os_processing_interval_ = 0.002;
      use_display_link_ = SystemVersion::AtLeast(system_version, "3.1");
      break;
  }
}

IPhoneAnimationTimer::~IPhoneAnimationTimer() {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "Anim timer dealloc");
  stopAnimation();
  // The delayed timer's callback captures this, so it must not fire once the object is gone.
  if (delayed_start_) delayed_start_->invalidate();
}

void IPhoneAnimationTimer::startAnimation() {
  if (animating_) return;
  last_frame_time_.reset();
  if (use_display_link_) {
    driver_ = plat::FrameDriver::displayLink(currentAnimationInterval(), [this] { drawView(); }, loop_);
  } else {
    // The period here is only the starting one: interval 2 gives 2/60, about 0.033 s, until
    // drawView moves the next firing.
    driver_ = plat::FrameDriver::repeatingTimer(animation_frame_interval_ * kSixtieth, [this] { drawView(); }, loop_);
  }
  animating_ = true;
}

void IPhoneAnimationTimer::stopAnimation() {
  if (!animating_) return;
  driver_.reset();
  last_frame_time_.reset();
  animating_ = false;
}

void IPhoneAnimationTimer::startAnimationWithDelayIfThrottled() {
  if (!(throttled_mode_ && uses_throttle_)) {
    startAnimation();
    return;
  }
  WaitUntilEventSourceProcessed();
  if (delayed_start_) delayed_start_->invalidate();
  // The timer repeats, but while the animation runs its later firings return at once in
  // startAnimation. A new request replaces a pending one, so two never run side by side.
  delayed_start_ = ns::Timer::scheduledTimer(kDelayedStartPeriod, true, [this](ns::Timer&) { startAnimation(); }, loop_);
}

void IPhoneAnimationTimer::setAnimationFrameInterval(int interval) {
  if (interval <= 0) return;
  animation_frame_interval_ = interval;
  // A repeating timer gets its period when it is created, so a running animation has to be rebuilt
  // to take the new interval. The first frame afterwards reports 1/60 s again.
  if (animating_) {
    stopAnimation();
    startAnimation();
  }
}

int IPhoneAnimationTimer::currentAnimationInterval() const {
  return throttled_mode_ && uses_throttle_ ? 4 : animation_frame_interval_;
}

// Throttling wins over slow mode when both are set. With a base of 0.008 s the slice is 0.032 s
// throttled and 0.08 s in slow mode.
double IPhoneAnimationTimer::processingSlice() const {
  if (uses_throttle_ && throttled_mode_) return os_processing_interval_ * 4.0;
  if (slow_mode_) return os_processing_interval_ * 10.0;
  return os_processing_interval_;
}

void IPhoneAnimationTimer::WaitUntilEventSourceProcessed() { RunLoopWhileBusy(kEventSourceRunLimit); }

void IPhoneAnimationTimer::RunLoopWhileBusy(double slice) {
  const bool manual = dynamic_cast<const plat::ManualClock*>(loop_.clock().get()) != nullptr;
  while (loop_.waitAndRunOnce(manual ? 0.0 : slice)) {
  }
}

void IPhoneAnimationTimer::drawView() {
  // The view controller may spin the run loop inside its callback; a firing that arrives then
  // would start a frame within a frame.
  if (is_during_app_) return;
  is_during_app_ = true;
  const double now = loop_.now();
  frame_delta_ = last_frame_time_ ? now - *last_frame_time_ : kSixtieth;
  last_frame_time_ = now;
  view_controller_->timerCallback(frame_delta_);
  app_time_ = loop_.now() - now;
  // The callback may have stopped the animation, which releases the driver, so it is tested again
  // here.
  if (driver_) {
    if (use_display_link_) {
      driver_->setFrameInterval(currentAnimationInterval());
    } else if (reschedule_each_frame_) {
      // Counts from the end of the frame's work, not its start: a frame begun at 10.000 s and done
      // at 10.020 s with a 0.004 s slice fires next at 10.024 s.
      driver_->setNextFireTime(loop_.now() + processingSlice());
    }
  }
  is_during_app_ = false;
}
