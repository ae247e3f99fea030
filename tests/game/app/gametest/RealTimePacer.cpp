// RealTimePacer: waiting out the frame on the main run loop.
#include "tests/game/app/gametest/RealTimePacer.h"

#include <algorithm>

#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "platform/ns/runloop/RunLoop.h"

void RealTimePacer::FrameDone() {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(FrameExactClock::kFramePeriod));
  const Clock::time_point now = Clock::now();
  // Behind real time (a stall, a slow machine) the frame ends at once and the next starts from now:
  // catching up would send the peer a burst of frames' worth of traffic.
  frame_end_ = std::max(frame_end_.value_or(now) + period, now);
  ns::RunLoop& loop = ns::RunLoop::main();
  do {
    const double left = std::chrono::duration<double>(*frame_end_ - Clock::now()).count();
    loop.waitAndRunOnce(left > 0.0 ? left : 0.0);
  } while (Clock::now() < *frame_end_);
}
