// IPhoneAnimationTimer: fires the frames. On the newest device class a display link calls
// drawView each frameInterval display refreshes; on the old classes a repeating timer does, and
// after each frame its next firing is moved to the end of the frame's work plus a processing slice
// that depends on the device class and on the throttled and slow modes. Each firing measures the
// time since the previous one (exactly 1/60 s for the first after every start) and hands it to the
// view controller's timerCallback.
//
//   stopped --startAnimation--> running --stopAnimation--> stopped
//
// Time is the main run loop's clock, so a plat::ManualClock makes the frames exact.
// Threads: main thread only. A firing during a frame (a run loop spun inside it) is dropped.
#pragma once

#include <memory>
#include <optional>

#include "platform/gfx/FrameDriver.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"

class IPhoneViewController;

class IPhoneAnimationTimer {
 public:
  // The firing source, interval, slice and throttle rule of the device class and system version
  // (IPhoneApplication::GetIPodVersion, plat::DeviceInfo::frameworkSystemVersion).
  IPhoneAnimationTimer(IPhoneViewController* view_controller, ns::RunLoop& loop);
  // Explicit device facts, for tests.
  IPhoneAnimationTimer(IPhoneViewController* view_controller, ns::RunLoop& loop, int device_class,
                       const char* system_version);
  ~IPhoneAnimationTimer();
  IPhoneAnimationTimer(const IPhoneAnimationTimer&) = delete;
  IPhoneAnimationTimer& operator=(const IPhoneAnimationTimer&) = delete;

  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return animating_; }
  // Throttled on a device that honours it: waits for the event sources, then starts from a 0.5 s
  // repeating timer; otherwise starts at once.
  void startAnimationWithDelayIfThrottled();

  // Ignored for 0 or less; restarts a running timer.
  void setAnimationFrameInterval(int interval);
  int animationFrameInterval() const { return animation_frame_interval_; }
  // 4 when throttled on a device that honours it, else animationFrameInterval.
  int currentAnimationInterval() const;
  // The slice left to the system after a frame: the device's interval, times 4 throttled (where
  // honoured), else times 10 in slow mode.
  double processingSlice() const;

  // Runs the loop (1 s at most per run) for as long as each run handles something.
  void WaitUntilEventSourceProcessed();
  // Runs the loop for as long as each run handles something, each run waiting up to `slice` for
  // work. On a manual (frame-exact) clock no run waits: the clock stands still meanwhile, so only
  // what is ready runs and waiting for wall time would just sit out the slice.
  void RunLoopWhileBusy(double slice);

  // One firing (the frame source calls it).
  void drawView();

  bool throttled_mode() const { return throttled_mode_; }
  void setThrottled_mode(bool throttled) { throttled_mode_ = throttled; }
  bool sync_GPU() const { return sync_gpu_; }
  void setSync_GPU(bool sync) { sync_gpu_ = sync; }
  void SetSlowMode(bool slow) { slow_mode_ = slow; }
  bool slow_mode() const { return slow_mode_; }
  bool uses_throttle() const { return uses_throttle_; }
  bool use_display_link() const { return use_display_link_; }
  double OS_PROCESSING_INTERVAL() const { return os_processing_interval_; }
  void updateAnimationFrameSkip() {}
  double getSmoothFramerateWait() const { return 0.0; }

  // The firing source, while animating.
  plat::FrameDriver* frameDriver() const { return driver_.get(); }
  double frame_delta() const { return frame_delta_; }
  double appTime() const { return app_time_; }
  void set_tick_time(double seconds) { tick_time_ = seconds; }
  void set_draw_time(double seconds) { draw_time_ = seconds; }
  double tick_time() const { return tick_time_; }
  double draw_time() const { return draw_time_; }

 private:
  IPhoneViewController* view_controller_;
  ns::RunLoop& loop_;
  bool animating_ = false;
  bool use_display_link_ = false;
  bool reschedule_each_frame_ = true;
  bool is_during_app_ = false;
  int animation_frame_interval_ = 1;
  std::unique_ptr<plat::FrameDriver> driver_;
  ns::Ref<ns::Timer> delayed_start_;
  bool uses_throttle_ = false;
  bool throttled_mode_ = false;
  bool slow_mode_ = false;
  double os_processing_interval_ = 0.002;
  std::optional<double> last_frame_time_;  // none after every start
  double frame_delta_ = 0.0;
  double app_time_ = 0.0;
  double tick_time_ = 0.0;
  double draw_time_ = 0.0;
  bool sync_gpu_ = false;
};
