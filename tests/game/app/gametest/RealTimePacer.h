// RealTimePacer: keeps a frame-exact run's frames to real time. Each call to FrameDone waits until
// the frame's real end (1/60 s after the previous one's), serving the main run loop meanwhile, so
// that what the network brings is handled as it comes. A run behind real time does not wait, nor
// does it catch up. Two processes paced so share one clock: the match's heartbeats and acknowledgements,
// timed by each side's frames, arrive at the pace they were sent.
//
// Threads: main thread only.
#pragma once

#include <chrono>
#include <optional>

class RealTimePacer {
 public:
  void FrameDone();

 private:
  std::optional<std::chrono::steady_clock::time_point> frame_end_;
};
