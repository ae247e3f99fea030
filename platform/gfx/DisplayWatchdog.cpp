// The watchdog's thread, its looks at the connection and the giving up.
#include "platform/gfx/DisplayWatchdog.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/gfx/X11Connection.h"
#include "platform/plat/system/Log.h"
#include "platform/plat/system/TerminationSignals.h"

namespace plat {
namespace {

double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The bytes sent on the socket that its other end has not taken yet; -1 when it cannot be told.
long unsentBytes(int descriptor) {
  int unsent = 0;
  return ioctl(descriptor, SIOCOUTQ, &unsent) == 0 ? unsent : -1;
}

}  // namespace

std::unique_ptr<DisplayWatchdog> DisplayWatchdog::start(int connection, const TerminationSignals* termination,
                                                        UnansweredDisplay::Bounds bounds) {
  const int descriptor = fcntl(connection, F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) {
    Log("Surface: the display's connection cannot be watched (%s)", std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<DisplayWatchdog> watchdog(new DisplayWatchdog(descriptor, termination, bounds));
  try {
    watchdog->thread_ = std::thread([watching = watchdog.get()] { watching->watch(); });
  } catch (const std::system_error& error) {
    Log("Surface: no thread to watch the display's connection (%s)", error.what());
    return nullptr;
  }
  return watchdog;
}

DisplayWatchdog::DisplayWatchdog(int descriptor, const TerminationSignals* termination,
                                 UnansweredDisplay::Bounds bounds)
    : descriptor_(descriptor), termination_(termination), rule_(bounds) {}

DisplayWatchdog::~DisplayWatchdog() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  close(descriptor_);
}

DisplayWatchdog::Call::Call(DisplayWatchdog* watchdog) : watchdog_(watchdog) {
  if (watchdog_ != nullptr && watchdog_->depth_++ == 0) watchdog_->call_ = ++watchdog_->lastCall_;
}

DisplayWatchdog::Call::~Call() {
  if (watchdog_ != nullptr && --watchdog_->depth_ == 0) watchdog_->call_ = 0;
}

bool DisplayWatchdog::gaveUp() const { return gaveUp_; }

void DisplayWatchdog::watch() {
  const auto interval = std::chrono::duration<double>(kLookInterval);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_.wait_for(lock, interval, [this] { return stopping_; })) return;
    }
    const bool terminationAsked = termination_ != nullptr && termination_->received();
    const std::string lost =
        rule_.look(monotonicSeconds(), call_, unsentBytes(descriptor_), terminationAsked);
    if (!lost.empty()) {
      giveUp(lost);
      return;
    }
  }
}

void DisplayWatchdog::giveUp(const std::string& reason) {
  x11::reportLoss(reason.c_str());
  gaveUp_ = true;
  // Every wait on it reads the end of the stream at once; writes, which nothing waits on, still go,
  // so none of them raises SIGPIPE in a program that keeps the signal's default.
  shutdown(descriptor_, SHUT_RD);
}

}  // namespace plat
