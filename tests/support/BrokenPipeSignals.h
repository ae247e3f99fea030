// Test support: counts SIGPIPE while an instance lives, in place of its default action (which ends
// the process), so that a test can show that no write raised it. The action before it is put back
// at the end. One instance at a time.
#pragma once

#include <signal.h>

#include <atomic>

namespace test_support {

class BrokenPipeSignals {
 public:
  BrokenPipeSignals() {
    raised().store(0);
    struct sigaction action {};
    action.sa_handler = [](int) { raised().fetch_add(1); };
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, &previous_);
  }
  ~BrokenPipeSignals() { sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipeSignals(const BrokenPipeSignals&) = delete;
  BrokenPipeSignals& operator=(const BrokenPipeSignals&) = delete;

  int count() const { return raised().load(); }

 private:
  // Reached from the handler, so it lives at function scope; made in the constructor, before any
  // signal can come.
  static std::atomic<int>& raised() {
    static std::atomic<int> count{0};
    return count;
  }

  struct sigaction previous_ {};
};

}  // namespace test_support
