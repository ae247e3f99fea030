// plat::FrameDriver: what fires the frames on the main run loop. Two kinds:
//  - a display link: fires every frameInterval / 60 s (the window's vsync paces the presents; with a
//    plat::ManualClock on the loop the frames are exact steps of the clock);
//  - a repeating timer with a period, whose next firing the owner may move (setNextFireTime), as
//    the frame timer does after each frame to leave the system its processing slice.
// Stopped by invalidate() or its destruction; it fires nothing afterwards.
//
// Threads: the run loop's thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"

namespace plat {

class FrameDriver {
 public:
  using Callback = std::function<void()>;
  static constexpr double kDisplayRefreshPeriod = 1.0 / 60.0;

  // Fires the callback every frameInterval display refreshes (values below 1 count as 1).
  static std::unique_ptr<FrameDriver> displayLink(int frameInterval, Callback callback, ns::RunLoop& loop);
  // Fires the callback every period seconds.
  static std::unique_ptr<FrameDriver> repeatingTimer(double period, Callback callback, ns::RunLoop& loop);

  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  bool isDisplayLink() const { return displayLink_; }
  // Display link only: display refreshes per firing, from the next firing on (below 1: ignored).
  void setFrameInterval(int frameInterval);
  int frameInterval() const { return frameInterval_; }
  // Moves the next firing to the given time of the loop's clock.
  void setNextFireTime(double time);
  double nextFireTime() const;
  void invalidate();
  bool isValid() const;

 private:
  FrameDriver(bool displayLink, int frameInterval, double period, Callback callback, ns::RunLoop& loop);
  void schedule(double period);

  const bool displayLink_;
  int frameInterval_;
  Callback callback_;
  ns::RunLoop& loop_;
  ns::Ref<ns::Timer> timer_;
};

}  // namespace plat
