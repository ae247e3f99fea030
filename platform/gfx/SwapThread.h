// plat::SwapThread: shows a window's frames from a thread of its own, so that a buffer swap that
// does not come back never holds the thread that asked for it. Mesa's software path can spin in a
// swap for half a minute and more once the X server has gone (in its put-image path, around
// xcb_put_image), and a server can go at any moment of a frame.
//
// swap() hands the swap to the thread and waits on two events only: the swap done, or the server's
// end of the connection closed (plat::x11::waitForReadableOrHangUp). The caller lets its GL context
// go before and takes it back after: the thread's swap makes it current there, and its letGo
// releases it before the swap counts as done.
//
//   idle --swap()--> swapping --done--> idle
//                       |
//                       +--hang-up--> abandoned: swap() returns at once; the swap is left to
//                                     finish or not, on state the thread holds alone
//
// An abandoned thread makes no further call (once its swap returns, letGo is skipped and the thread
// parks) and is never joined. A process that has one ends without exit handlers
// (plat::x11::endProcessAfterLoss): they would tear the driver down under it.
//
// Threads: start, swap() and destroy on one thread (the one whose context the swap borrows).
#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace plat {

class SwapThread {
 public:
  // Null, with a log line, when the thread or its event cannot be made (the caller then swaps on
  // its own thread). `swap` and `letGo` run on the thread; they must refer to nothing that goes
  // before the process does (an abandoned swap may still be running then).
  static std::unique_ptr<SwapThread> start(std::function<void()> swap, std::function<void()> letGo);
  // Joins an idle thread; an abandoned one is left where it is.
  ~SwapThread();
  SwapThread(const SwapThread&) = delete;
  SwapThread& operator=(const SwapThread&) = delete;

  enum class Outcome { Done, ConnectionClosed };
  // Runs swap, then letGo, on the thread and waits until they are done or the server closes its end
  // of `connection`. After ConnectionClosed the thread is abandoned, and every later swap() returns
  // ConnectionClosed at once.
  Outcome swap(int connection);

 private:
  struct Shared;
  explicit SwapThread(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  bool abandoned_ = false;
};

}  // namespace plat
