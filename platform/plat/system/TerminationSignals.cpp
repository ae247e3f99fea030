// plat::TerminationSignals: the handler, the eventfd and the handlers put back.
#include "platform/plat/system/TerminationSignals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "platform/plat/system/Log.h"

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// A signal handler reaches only what lives at file scope: whether the first signal is deferred, the
// signal received (0 for none) and the descriptor it wakes, all lock-free atomics.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
std::atomic<bool> deferring{true};
std::atomic<int> received_signal{0};
std::atomic<int> wake_descriptor{-1};
std::array<struct sigaction, kSignals.size()> previous_actions;
bool installed = false;

void OnTerminationSignal(int number) {
  const int saved_errno = errno;
  int none = 0;
  if (!deferring.load() || !received_signal.compare_exchange_strong(none, number)) {
    // Asked again while the first request is being honoured (or asked before requests are taken):
    // end now, as the signal would have.
    signal(number, SIG_DFL);
    raise(number);
  } else if (const int descriptor = wake_descriptor.load(); descriptor >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(descriptor, &one, sizeof one);
  }
  errno = saved_errno;
}

}  // namespace

namespace plat {

TerminationSignals::TerminationSignals(FirstSignal first) {
  if (installed) {
    Log("TerminationSignals: already installed; this one watches nothing");
    return;
  }
  installed = true;
  received_signal.store(0);
  deferring.store(first == FirstSignal::Deferred);
  const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (descriptor < 0) Log("TerminationSignals: no eventfd (%s); the flag alone tells", std::strerror(errno));
  wake_descriptor.store(descriptor);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : kSignals) sigaddset(&action.sa_mask, number);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_actions[i]);
}

TerminationSignals::~TerminationSignals() {
  if (!installed) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_actions[i], nullptr);
  const int descriptor = wake_descriptor.exchange(-1);
  if (descriptor >= 0) close(descriptor);
  received_signal.store(0);
  deferring.store(true);
  installed = false;
}

bool TerminationSignals::received() const { return received_signal.load() != 0; }

int TerminationSignals::signalNumber() const { return received_signal.load(); }

int TerminationSignals::descriptor() const { return wake_descriptor.load(); }

void TerminationSignals::deferFromNow() {
  if (installed) deferring.store(true);
}

void TerminationSignals::drain() const {
  uint64_t count = 0;
  if (const int descriptor = wake_descriptor.load(); descriptor >= 0) {
    [[maybe_unused]] const ssize_t read_bytes = read(descriptor, &count, sizeof count);
  }
}

}  // namespace plat
