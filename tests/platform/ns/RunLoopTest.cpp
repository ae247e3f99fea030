// Run loops: posted and delayed tasks, cancellation, the manual clock, pumps on their own thread,
// wake-ups from other threads and watched descriptors.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/plat/time/ManualClock.h"

namespace {

// A private loop on the test's thread with a manual clock.
class NsRunLoop : public ::testing::Test {
 protected:
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(100.0);
  ns::Ref<ns::RunLoop> loop_ = ns::make<ns::RunLoop>(clock_);
  std::vector<std::string> ran_;
};

TEST_F(NsRunLoop, PostedTasksRunInOrderAndLaterPostsWaitForTheNextPass) {
  loop_->perform([&] {
    ran_.push_back("first");
    loop_->perform([&] { ran_.push_back("posted by first"); });
  });
  loop_->perform([&] { ran_.push_back("second"); });
  EXPECT_TRUE(ran_.empty());  // nothing runs inside perform

  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(ran_.back(), "posted by first");
  EXPECT_FALSE(loop_->runOnce());
}

TEST_F(NsRunLoop, DelayedTasksWaitForTheClockAndRunInDueOrder) {
  loop_->performAfterDelay(0.5, [&] { ran_.push_back("0.5 s"); });
  loop_->performAfterDelay(0.2, [&] { ran_.push_back("0.2 s"); });
  loop_->performAfterDelay(0.2, [&] { ran_.push_back("0.2 s, later"); });
  loop_->performAfterDelay(-1.0, [&] { ran_.push_back("negative"); });
  loop_->perform([&] { ran_.push_back("posted"); });

  EXPECT_TRUE(loop_->runUntilIdle());
  EXPECT_EQ(ran_, (std::vector<std::string>{"posted", "negative"}));

  EXPECT_TRUE(loop_->advanceClock(0.19));
  EXPECT_EQ(ran_.size(), 2u);
  EXPECT_TRUE(loop_->advanceClock(0.01));
  EXPECT_EQ(ran_, (std::vector<std::string>{"posted", "negative", "0.2 s", "0.2 s, later"}));
  EXPECT_TRUE(loop_->advanceClock(10.0));
  EXPECT_EQ(ran_.back(), "0.5 s");
  EXPECT_DOUBLE_EQ(clock_->now(), 110.2);
}

TEST_F(NsRunLoop, AdvancingRunsEachTaskAtItsOwnTime) {
  std::vector<double> times;
  for (double delay : {0.3, 0.1, 0.2}) {
    loop_->performAfterDelay(delay, [&] {
      times.push_back(loop_->now());
      if (times.size() == 1) loop_->performAfterDelay(0.05, [&] { times.push_back(loop_->now()); });
    });
  }
  EXPECT_TRUE(loop_->advanceClock(1.0));
  ASSERT_EQ(times.size(), 4u);
  EXPECT_DOUBLE_EQ(times[0], 100.1);
  EXPECT_DOUBLE_EQ(times[1], 100.15);  // scheduled while the clock stood at the first task's time
  EXPECT_DOUBLE_EQ(times[2], 100.2);
  EXPECT_DOUBLE_EQ(times[3], 100.3);
}

TEST_F(NsRunLoop, CancellingByOwnerDropsOnlyThatOwnersDelayedTasks) {
  int owner = 0;
  int otherOwner = 0;
  loop_->performAfterDelay(
      1.0, [&] { ran_.push_back("mine"); }, &owner);
  loop_->performAfterDelay(
      2.0, [&] { ran_.push_back("mine too"); }, &owner);
  loop_->performAfterDelay(
      1.0, [&] { ran_.push_back("other"); }, &otherOwner);
  loop_->performAfterDelay(1.0, [&] { ran_.push_back("anonymous"); });

  EXPECT_EQ(loop_->cancelPerformRequests(&owner), 2);
  EXPECT_EQ(loop_->cancelPerformRequests(&owner), 0);
  EXPECT_EQ(loop_->cancelPerformRequests(nullptr), 0);
  EXPECT_TRUE(loop_->advanceClock(5.0));
  EXPECT_EQ(ran_, (std::vector<std::string>{"other", "anonymous"}));
}

TEST_F(NsRunLoop, ATaskMayCancelAnotherDueInTheSamePass) {
  int owner = 0;
  loop_->performAfterDelay(1.0, [&] {
    ran_.push_back("canceller");
    loop_->cancelPerformRequests(&owner);
  });
  loop_->performAfterDelay(
      1.0, [&] { ran_.push_back("cancelled"); }, &owner);
  EXPECT_TRUE(loop_->advanceClock(1.0));
  EXPECT_EQ(ran_, (std::vector<std::string>{"canceller"}));
}

TEST_F(NsRunLoop, ReplacingTheClockKeepsRemainingDelays) {
  loop_->performAfterDelay(1.0, [&] { ran_.push_back("due"); });
  clock_->advance(0.25);
  auto later = std::make_shared<plat::ManualClock>(5000.0);
  loop_->setClock(later);
  EXPECT_TRUE(loop_->advanceClock(0.74));
  EXPECT_TRUE(ran_.empty());
  EXPECT_TRUE(loop_->advanceClock(0.01));
  EXPECT_EQ(ran_, (std::vector<std::string>{"due"}));
}

TEST_F(NsRunLoop, AdvancingNeedsAManualClock) {
  auto loop = ns::make<ns::RunLoop>();  // system clock
  EXPECT_FALSE(loop->advanceClock(1.0));
}

TEST_F(NsRunLoop, RunUntilIdleGivesUpOnEndlessWork) {
  std::function<void()> again = [&] { loop_->perform(again); };
  loop_->perform(again);
  EXPECT_FALSE(loop_->runUntilIdle());
}

// A check that waits for the rest of an idle time-out, as a connection's does, at times where the rest
// (7e-15 s) is below what the clock tells apart at about 64 s: a positive delay still comes due after
// the pass that asked for it, so the check ends instead of coming due at the same instant for ever.
TEST(NsRunLoopDelays, APositiveDelayComesDueLaterHoweverSmall) {
  const double lastActivity = 4.000084802624636;
  const double timeout = 60.0;
  auto clock = std::make_shared<plat::ManualClock>(64.00008480262463);
  ns::Ref<ns::RunLoop> loop = ns::make<ns::RunLoop>(clock);
  ASSERT_LT(clock->now() - lastActivity, timeout);
  ASSERT_EQ(clock->now() + (timeout - (clock->now() - lastActivity)), clock->now()) << "the rest is lost";
  int checks = 0;
  bool timedOut = false;
  std::function<void()> check = [&] {
    ++checks;
    const double idle = loop->now() - lastActivity;
    if (idle < timeout) {
      loop->performAfterDelay(timeout - idle, check);
    } else {
      timedOut = true;
    }
  };
  check();
  EXPECT_TRUE(loop->runUntilIdle()) << "a delayed check ran again at the same instant";
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(loop->advanceClock(1.0));
  EXPECT_TRUE(timedOut);
  EXPECT_LE(checks, 3);

  // A repeating timer of such an interval comes back after each pass, never within it.
  int fired = 0;
  ns::Ref<ns::Timer> repeating = ns::Timer::scheduledTimer(
      1e-15, true, [&](ns::Timer&) { ++fired; }, *loop);
  EXPECT_TRUE(loop->runUntilIdle());
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(loop->advanceClock(1e-13)) << "the timer came back at the same instant";
  EXPECT_GT(fired, 0);
  repeating->invalidate();
}

TEST_F(NsRunLoop, PumpsRefuseToRunOnAnotherThread) {
  std::atomic<int> refused{0};
  loop_->perform([&] { ran_.push_back("must not run on the helper"); });
  std::thread helper([&] {
    refused += !loop_->runOnce();
    refused += !loop_->runUntilIdle();
    refused += !loop_->advanceClock(1.0);
    refused += !loop_->waitAndRunOnce(0.0);
    refused += !loop_->run();
  });
  helper.join();
  EXPECT_EQ(refused, 5);
  EXPECT_TRUE(ran_.empty());
  EXPECT_TRUE(loop_->runOnce());
}

TEST(NsRunLoopThreads, MainLoopIsTheMainThreadsLoop) {
  EXPECT_TRUE(ns::RunLoop::isMainThread());  // GoogleTest runs tests on the main thread
  EXPECT_EQ(&ns::RunLoop::current(), &ns::RunLoop::main());
  EXPECT_TRUE(ns::RunLoop::main().isCurrent());

  ns::RunLoop* helperLoop = nullptr;
  bool helperIsMain = true;
  bool mainIsCurrentOnHelper = true;
  std::thread helper([&] {
    helperIsMain = ns::RunLoop::isMainThread();
    helperLoop = &ns::RunLoop::current();
    mainIsCurrentOnHelper = ns::RunLoop::main().isCurrent();
  });
  helper.join();
  EXPECT_FALSE(helperIsMain);
  EXPECT_NE(helperLoop, &ns::RunLoop::main());
  EXPECT_FALSE(mainIsCurrentOnHelper);
}

// A thread left running as the process exits (a network thread its owner never stopped) posts to the
// main loop while static destruction runs: the post must find a loop, not freed memory.
TEST(NsRunLoopThreads, AThreadMayPostToTheMainLoopWhileTheProcessExits) {
  // The child starts afresh rather than as a fork of this process and its threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int exitNumber = 0; exitNumber < 5; ++exitNumber) {
    EXPECT_EXIT(
        {
          ns::RunLoop& loop = ns::RunLoop::main();
          std::atomic<int> posted = 0;
          std::thread poster([&loop, &posted] {
            for (;;) {
              loop.perform([] {});
              ++posted;
            }
          });
          poster.detach();
          while (posted < 1000) std::this_thread::yield();
          std::exit(0);
        },
        testing::ExitedWithCode(0), "")
        << "exit " << exitNumber;
  }
}

TEST(NsRunLoopThreads, AnotherThreadWakesAWaitingLoop) {
  ns::Ref<ns::RunLoop> loop = ns::make<ns::RunLoop>();
  std::atomic<bool> ranOnLoopThread{false};
  std::thread poster([&] { loop->perform([&] { ranOnLoopThread = loop->isCurrent(); }); });
  // Without a wake-up this would wait the full minute and run nothing.
  bool ran = false;
  for (int attempt = 0; attempt < 2 && !ran; ++attempt) ran = loop->waitAndRunOnce(60.0);
  poster.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ranOnLoopThread);
}

TEST(NsRunLoopThreads, RunReturnsWhenAnotherThreadStopsIt) {
  ns::Ref<ns::RunLoop> loop = ns::make<ns::RunLoop>();
  std::vector<int> seen;
  std::thread worker([&] {
    for (int index = 0; index < 100; ++index) loop->perform([&seen, index] { seen.push_back(index); });
    loop->perform([&] { loop->stop(); });
  });
  EXPECT_TRUE(loop->run());
  worker.join();
  ASSERT_EQ(seen.size(), 100u);
  for (int index = 0; index < 100; ++index) EXPECT_EQ(seen[index], index);
}

TEST(NsRunLoopThreads, WaitEndsAtTheNextTimerOnTheSystemClock) {
  ns::Ref<ns::RunLoop> loop = ns::make<ns::RunLoop>();
  bool ran = false;
  loop->performAfterDelay(0.01, [&] { ran = true; });
  for (int attempt = 0; attempt < 100 && !ran; ++attempt) loop->waitAndRunOnce(60.0);
  EXPECT_TRUE(ran);
}

// A pipe whose ends close with the test.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(ends_), 0); }
  ~Pipe() {
    ::close(ends_[0]);
    closeWriteEnd();
  }
  void closeWriteEnd() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }
  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void write(char byte) const { EXPECT_EQ(::write(ends_[1], &byte, 1), 1); }
  char read() const {
    char byte = 0;
    EXPECT_EQ(::read(ends_[0], &byte, 1), 1);
    return byte;
  }

 private:
  int ends_[2] = {-1, -1};
};

TEST_F(NsRunLoop, ReadyDescriptorsRunTheirHandlersAfterTasksAndBeforeTimers) {
  Pipe pipe;
  loop_->watchDescriptor(pipe.readEnd(), POLLIN, [&](int descriptor, short ready) {
    EXPECT_EQ(descriptor, pipe.readEnd());
    EXPECT_TRUE(ready & POLLIN);
    ran_.push_back(std::string("read ") + pipe.read());
  });
  EXPECT_FALSE(loop_->runOnce());  // nothing to read yet

  pipe.write('a');
  loop_->perform([&] { ran_.push_back("task"); });
  loop_->performAfterDelay(0.0, [&] { ran_.push_back("timer"); });
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(ran_, (std::vector<std::string>{"task", "read a", "timer"}));
  EXPECT_FALSE(loop_->runOnce());  // the byte was consumed

  loop_->unwatchDescriptor(pipe.readEnd());
  pipe.write('b');
  EXPECT_FALSE(loop_->runOnce());
  EXPECT_EQ(pipe.read(), 'b');
}

TEST_F(NsRunLoop, AHandlerMayUnwatchAnotherReadyDescriptorOrReplaceItself) {
  Pipe first;
  Pipe second;
  int secondRuns = 0;
  int replacementRuns = 0;
  loop_->watchDescriptor(first.readEnd(), POLLIN, [&](int, short) {
    first.read();
    loop_->unwatchDescriptor(second.readEnd());
    loop_->watchDescriptor(first.readEnd(), POLLIN, [&](int, short) {
      first.read();
      ++replacementRuns;
    });
  });
  loop_->watchDescriptor(second.readEnd(), POLLIN, [&](int, short) { ++secondRuns; });
  ASSERT_LT(first.readEnd(), second.readEnd());  // the first handler runs first in the pass
  first.write('x');
  second.write('y');
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(secondRuns, 0);
  first.write('z');
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(replacementRuns, 1);
}

TEST_F(NsRunLoop, HangUpIsReportedWithoutBeingAskedFor) {
  Pipe pipe;
  short seen = 0;
  loop_->watchDescriptor(pipe.readEnd(), POLLIN, [&](int descriptor, short ready) {
    seen = ready;
    loop_->unwatchDescriptor(descriptor);
  });
  pipe.closeWriteEnd();
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_TRUE(seen & POLLHUP);
}

// A descriptor closed while still watched (its owner forgot to unwatch it) is ready for ever as
// invalid: its handler hears of it once, and the loop stops watching it and becomes idle.
TEST_F(NsRunLoop, ADescriptorClosedWhileWatchedIsReportedOnceAndDropped) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::vector<short> reported;
  loop_->watchDescriptor(ends[0], POLLIN, [&](int, short ready) { reported.push_back(ready); });
  close(ends[0]);
  EXPECT_TRUE(loop_->runUntilIdle());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0] & POLLNVAL, 0);
  close(ends[1]);
}

TEST(NsRunLoopThreads, AWaitingLoopWakesForADescriptorWrittenOnAnotherThread) {
  ns::Ref<ns::RunLoop> loop = ns::make<ns::RunLoop>();
  Pipe pipe;
  char received = 0;
  loop->watchDescriptor(pipe.readEnd(), POLLIN, [&](int, short) { received = pipe.read(); });
  std::thread writer([&] { pipe.write('w'); });
  // The wait ends when the byte arrives, long before the minute.
  for (int attempt = 0; attempt < 2 && received == 0; ++attempt) loop->waitAndRunOnce(60.0);
  writer.join();
  EXPECT_EQ(received, 'w');
}

}  // namespace
