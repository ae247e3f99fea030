// FrameExactClock: one plat::ManualClock behind both the main run loop (timers, the frame driver)
// and the engine's time (VyrTime, hence VyrTimeScaled), so headless runs and tests step whole frames
// exactly and repeatably. While one is installed it is the process's clock; Uninstall (and its
// destruction) gives both back their system clocks, and Install takes them again where it left off.
//
// Threads: main thread only; one instance at a time.
#pragma once

#include <memory>

#include "platform/plat/time/ManualClock.h"

class FrameExactClock {
 public:
  static constexpr double kFramePeriod = 1.0 / 60.0;

  FrameExactClock();
  ~FrameExactClock();
  FrameExactClock(const FrameExactClock&) = delete;
  FrameExactClock& operator=(const FrameExactClock&) = delete;

  // Puts this clock behind the main run loop and the engine's time (again); nothing when it is.
  void Install();
  // Gives both their system clocks back; this clock keeps its time for the next Install.
  void Uninstall();

  // Moves time on by `seconds`, firing every main-loop timer at its own time on the way.
  void Advance(double seconds);
  // Advance by one 1/60 s frame.
  void AdvanceFrame() { Advance(kFramePeriod); }
  double Now() const { return clock_->now(); }

 private:
  // VyrTime's source: the installed clock in microseconds.
  static long long Microseconds();

  static FrameExactClock* installed_;
  std::shared_ptr<plat::ManualClock> clock_;
};
