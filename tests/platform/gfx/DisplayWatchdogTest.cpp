// plat::DisplayWatchdog over one end of a socket pair standing for the X connection, whose other end
// (the server's) takes nothing: a call held past the bound, or past a termination signal's grace,
// has the connection given up, its wait woken as a server's closing would wake it and the loss
// reported with its reason. Each case runs in a child process: the loss it reports is the process's.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include "platform/gfx/DisplayWatchdog.h"
#include "platform/gfx/X11Connection.h"
#include "platform/plat/system/TerminationSignals.h"

namespace {

// Far above the bounds the cases give (a look every quarter second).
constexpr int kWaitMilliseconds = 30000;

// In the child: a call waiting on a connection whose server takes nothing; exits 0 once the wait
// ends as the watchdog gives the connection up.
[[noreturn]] void CallHeldByAServerThatTakesNothing(plat::UnansweredDisplay::Bounds bounds,
                                                    bool terminationAsked) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) _exit(10);
  std::optional<plat::TerminationSignals> signals;
  if (terminationAsked) {
    signals.emplace();
    raise(SIGTERM);
  }
  std::unique_ptr<plat::DisplayWatchdog> watchdog =
      plat::DisplayWatchdog::start(ends[0], signals ? &*signals : nullptr, bounds);
  if (!watchdog) _exit(11);
  {
    const plat::DisplayWatchdog::Call call(watchdog.get());
    // A request sent and never taken, and the wait for its answer, as Xlib's.
    if (write(ends[0], "request", 7) != 7) _exit(12);
    pollfd answer{ends[0], POLLIN | POLLRDHUP, 0};
    if (poll(&answer, 1, kWaitMilliseconds) != 1 || (answer.revents & POLLRDHUP) == 0) _exit(13);
  }
  if (!watchdog->gaveUp() || !plat::x11::displayLost()) _exit(14);
  watchdog.reset();
  // The server's end is read no more: what it sends is refused.
  if (send(ends[1], "reply", 5, MSG_NOSIGNAL) != -1 || errno != EPIPE) _exit(15);
  _exit(0);
}

TEST(DisplayWatchdog, ACallTheServerHoldsIsGivenUpAsIfTheServerHadClosedItsEnd) {
  // 13: the wait was not woken; 14: no loss reported; 15: the server's answers still taken.
  EXPECT_EXIT(CallHeldByAServerThatTakesNothing({0.5, 600}, false), ::testing::ExitedWithCode(0),
              "the display is gone \\(its server took and answered nothing for 0.5 s\\)");
  EXPECT_EXIT(CallHeldByAServerThatTakesNothing({600, 0.5}, true), ::testing::ExitedWithCode(0),
              "the display is gone \\(its server did not answer within 0.5 s of the termination signal\\)");
}

}  // namespace
