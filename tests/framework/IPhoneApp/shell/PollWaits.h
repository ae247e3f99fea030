// PollWaits: how long the thread that made it asked poll() to wait, while it lives. A frame on the
// frame-exact clock must never wait for wall time; how long a run of frames takes depends on the
// machine, what its polls asked to wait for does not. The test executable's poll() tells the live
// PollWaits of the calling thread, then polls as the C library does.
//
// Threads: made, read and destroyed on one thread; one at a time.
#pragma once

#include <thread>

namespace shell_test {

class PollWaits {
 public:
  PollWaits();
  ~PollWaits();
  PollWaits(const PollWaits&) = delete;
  PollWaits& operator=(const PollWaits&) = delete;

  // The longest wait the owning thread's polls asked for, in milliseconds; a wait without end (a negative timeout)
  // counts as the longest, and 0 stands for no wait or no poll.
  int longestWait() const { return longest_; }

  // From poll(): one poll of the calling thread with that timeout.
  void heard(int timeout);

 private:
  const std::thread::id owner_ = std::this_thread::get_id();
  int longest_ = 0;
};

}  // namespace shell_test
