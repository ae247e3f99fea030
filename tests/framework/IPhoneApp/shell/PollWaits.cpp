// PollWaits, and the executable's poll() that tells it.
#include "tests/framework/IPhoneApp/shell/PollWaits.h"

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// Puts a poll() of the executable's own in front of the C library's and passes the timeouts it
// gets to whichever PollWaits is registered here.
std::atomic<shell_test::PollWaits*> listening{nullptr};

}  // namespace

extern "C" int poll(struct pollfd* descriptors, nfds_t count, int timeout) {
  using Poll = int (*)(struct pollfd*, nfds_t, int);
  // RTLD_NEXT skips this definition; looking up or calling plain poll would recurse.
  static const Poll next = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
  if (shell_test::PollWaits* waits = listening.load()) waits->heard(timeout);
  return next(descriptors, count, timeout);
}

namespace shell_test {

PollWaits::PollWaits() { listening.store(this); }

PollWaits::~PollWaits() { listening.store(nullptr); }

void PollWaits::heard(int timeout) {
  if (std::this_thread::get_id() != owner_) return;
  // INT_MAX sticks: after a timeout of -1, a later 5 leaves it unchanged.
  longest_ = timeout < 0 ? INT_MAX : std::max(longest_, timeout);
}

}  // namespace shell_test
