// plat::TerminationSignals: the first SIGTERM, SIGINT or SIGHUP is a request (a flag and a readable
// descriptor), a second one ends the process by that signal, any one ends it while a start-up wants
// so, and the handlers that were there before come back when the watcher goes.
#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "platform/plat/system/TerminationSignals.h"

namespace {

// Tests raise signals in their own process and check how plat::TerminationSignals answers. A
// raised signal's handler has run by the time raise returns, so the flag and the descriptor can be
// checked on the next line. Cases that should end the process run in a child through EXPECT_EXIT.
// Readable polls with a zero timeout, so it reports the present state without waiting.
bool Readable(int descriptor) {
  pollfd entry{descriptor, POLLIN, 0};
  return poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

TEST(TerminationSignalsTest, TheFirstSignalIsARequestThatWakesTheDescriptor) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    // A fresh watcher for each number, because a second signal on the same one would end the test
    // process.
    plat::TerminationSignals signals;
    ASSERT_GE(signals.descriptor(), 0);
    EXPECT_FALSE(signals.received());
    EXPECT_FALSE(Readable(signals.descriptor()));
    raise(number);
    EXPECT_TRUE(signals.received());
    EXPECT_EQ(signals.signalNumber(), number);
    EXPECT_TRUE(Readable(signals.descriptor()));
    // Draining empties the descriptor only; the request itself stays.
    signals.drain();
    EXPECT_FALSE(Readable(signals.descriptor()));
    EXPECT_TRUE(signals.received());
  }
}

TEST(TerminationSignalsTest, ASecondSignalEndsTheProcessByThatSignal) {
  struct Case {
    int first;
    int second;
  };
  // The mixed pairs tell the two signals apart: SIGTERM then SIGINT must end the child by SIGINT.
  // A child that outlives both exits with 0, which fails the check.
  for (const Case c : {Case{SIGTERM, SIGTERM}, Case{SIGTERM, SIGINT}, Case{SIGINT, SIGTERM}, Case{SIGHUP, SIGHUP}}) {
    EXPECT_EXIT(
        {
          plat::TerminationSignals signals;
          raise(c.first);
          raise(c.second);
          _exit(0);
        },
        ::testing::KilledBySignal(c.second), "");
  }
}

TEST(TerminationSignalsTest, EndingAtOnceEverySignalEndsTheProcessUntilDeferredFromNow) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          plat::TerminationSignals signals(plat::TerminationSignals::FirstSignal::EndingAtOnce);
          raise(number);
          _exit(0);
        },
        ::testing::KilledBySignal(number), "");
  }
  plat::TerminationSignals signals(plat::TerminationSignals::FirstSignal::EndingAtOnce);
  // From here the signal is raised in the test process itself, which survives only if deferring
  // took effect.
  signals.deferFromNow();
  raise(SIGTERM);
  EXPECT_TRUE(signals.received());
  EXPECT_TRUE(Readable(signals.descriptor()));
}

volatile sig_atomic_t calls_before = 0;
void CountCall(int) { calls_before = calls_before + 1; }

TEST(TerminationSignalsTest, TheHandlersThatWereThereBeforeComeBack) {
  calls_before = 0;
  struct sigaction counting {};
  counting.sa_handler = CountCall;
  struct sigaction original {};
  // The earlier action is kept for the last line, so the counting handler doesn't outlast this
  // test.
  ASSERT_EQ(sigaction(SIGINT, &counting, &original), 0);
  {
    plat::TerminationSignals signals;
    raise(SIGINT);
    EXPECT_TRUE(signals.received());
  }
  // Still 0, as the watcher took the first SIGINT without passing it on; the next one reaches
  // CountCall.
  EXPECT_EQ(calls_before, 0);
  raise(SIGINT);
  EXPECT_EQ(calls_before, 1);
  {
    plat::TerminationSignals again;
    EXPECT_FALSE(again.received());
  }
  sigaction(SIGINT, &original, nullptr);
}

}  // namespace
