// plat::SwapThread: shows a window's frames from a thread of its own, so that a buffer swap that
// does not come back never holds the thread that asked for it. Mesa's software path can spin in a
// swap for half a minute and more once the X server has gone (in its put-image path, around
// xcb_put_image), and a server can go at any moment of a frame.
//
// swap() hands the swap to the thread and waits on two events only: the swap returned, or the
// server's end of the connection closed (plat::x11::waitForReadableOrHangUp). The caller lets its
// GL context go before and takes it back after: the thread's swap makes it current there, and its
// letGo releases it. The caller alone decides what follows a swap: the thread, its swap returned,
// waits for the word, and letGo runs only when the caller has seen the connection open after the
// swap and waits for it.
//
//   idle --swap()--> swapping --returned, connection open--> letting go --done--> idle
//                       |            |
//                       |            +--returned, connection closed--+
//                       +--connection closed-------------------------+--> abandoned
//
// An abandoned thread makes no further call: a swap that comes back later ends the thread without
// letGo; one that does not keeps it where it is. It is never joined. A process that has one ends
// without exit handlers (plat::x11::endProcessAfterLoss): they would tear the driver down under it.
// letGo waits on nothing outside the process while the connection answers; where the server stops
// answering, the caller's plat::DisplayWatchdog gives the connection up, and letGo's calls fail.
//
// Threads: start, swap() and destroy on one thread (the one whose context the swap borrows).
#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace plat {

class SwapThread {
 public:
  // Null, with a log line, when the thread or its events cannot be made (the caller then swaps on
  // its own thread). `swap` and `letGo` run on the thread; they must refer to nothing that goes
  // before the process does (an abandoned swap may still be running then).
  static std::unique_ptr<SwapThread> start(std::function<void()> swap, std::function<void()> letGo);
  // Joins an idle thread; an abandoned one is left where it is.
  ~SwapThread();
  SwapThread(const SwapThread&) = delete;
  SwapThread& operator=(const SwapThread&) = delete;

  enum class Outcome { Done, ConnectionClosed };
  // Runs swap on the thread and waits until it returns or the server closes its end of
  // `connection`; with the connection still open then, runs letGo on the thread and waits for it
  // (Done). Otherwise the thread is abandoned without letGo (ConnectionClosed), and every later
  // swap() returns ConnectionClosed at once.
  Outcome swap(int connection);

 private:
  struct Shared;
  explicit SwapThread(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  bool abandoned_ = false;
};

}  // namespace plat
