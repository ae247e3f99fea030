// plat::DisplayWatchdog: gives up the connection to a display server that stops answering while the
// drawing thread waits on it (plat::UnansweredDisplay says when), so that no call on the display
// holds that thread past a few seconds, nor past a termination signal. Giving up does what a server
// closing its end does: the loss is reported (plat::x11::reportLoss, with the reason) and the socket
// is shut for reading, so that it reads as closed. Every wait on it then ends at once: Xlib's, which
// runs the ending its owner installed (plat::x11::ScopedLossEnding); xcb's inside the GL driver,
// whose calls fail; the caller of a plat::SwapThread, which sees the server's end closed. From then
// on the window surface asks the display nothing, as after any loss.
//
// The drawing thread marks each of its calls on the display with a Call; a thread of the watchdog's
// own looks at the connection four times a second (the bytes sent and not yet taken, SIOCOUTQ) and
// sleeps between looks. It keeps a duplicate of the connection's descriptor: the socket is shut
// through it even as the display's owner closes its own.
//
//   watching --unanswered, or termination asked and the call outstanding--> given up (the thread ends)
//
// Threads: create, Call and destroy on the drawing thread; the rest runs on the watchdog's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gfx/UnansweredDisplay.h"

namespace plat {

class TerminationSignals;

class DisplayWatchdog {
 public:
  static constexpr double kLookInterval = 0.25;

  // Watches the connection's descriptor (not owned) and, when `termination` is not null, the
  // signals asked for (it must outlive the watchdog). Null, with a log line, when the descriptor
  // cannot be duplicated or the thread cannot be made: calls then go unwatched.
  static std::unique_ptr<DisplayWatchdog> start(int connection, const TerminationSignals* termination,
                                                UnansweredDisplay::Bounds bounds = {});
  // Stops the thread and joins it.
  ~DisplayWatchdog();
  DisplayWatchdog(const DisplayWatchdog&) = delete;
  DisplayWatchdog& operator=(const DisplayWatchdog&) = delete;

  // A call on the display in progress for as long as the object lives; nested ones count as the
  // outermost. A null watchdog watches nothing.
  class Call {
   public:
    explicit Call(DisplayWatchdog* watchdog);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    DisplayWatchdog* watchdog_;
  };

  // Whether the connection was given up.
  bool gaveUp() const;

 private:
  DisplayWatchdog(int descriptor, const TerminationSignals* termination, UnansweredDisplay::Bounds bounds);
  void watch();
  void giveUp(const std::string& reason);

  const int descriptor_;  // the duplicate, owned
  const TerminationSignals* const termination_;
  UnansweredDisplay rule_;
  int depth_ = 0;          // drawing thread only
  uint64_t lastCall_ = 0;  // drawing thread only
  std::atomic<uint64_t> call_{0};
  std::atomic<bool> gaveUp_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;  // under mutex_
  std::thread thread_;
};

}  // namespace plat
