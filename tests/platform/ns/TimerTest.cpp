// Timers: one-shot and repeating firing on a manual clock, invalidation, fire-date changes and
// lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ns/runloop/Timer.h"
#include "platform/plat/time/ManualClock.h"

namespace {

class NsTimer : public ::testing::Test {
 protected:
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(0.0);
  ns::Ref<ns::RunLoop> loop_ = ns::make<ns::RunLoop>(clock_);
  std::vector<double> firedAt_;

  ns::Timer::Callback recordTime() {
    return [this](ns::Timer&) { firedAt_.push_back(clock_->now()); };
  }
};

TEST_F(NsTimer, OneShotFiresOnceAndBecomesInvalid) {
  ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(2.0, false, recordTime(), *loop_);
  EXPECT_TRUE(timer->isValid());
  EXPECT_DOUBLE_EQ(timer->fireDate(), 2.0);
  EXPECT_TRUE(loop_->advanceClock(10.0));
  EXPECT_EQ(firedAt_, (std::vector<double>{2.0}));
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(timer->fireDate(), 0.0);
}

TEST_F(NsTimer, RepeatingFiresEveryIntervalUntilInvalidated) {
  ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(3.0, true, recordTime(), *loop_);
  EXPECT_TRUE(loop_->advanceClock(10.0));
  EXPECT_EQ(firedAt_, (std::vector<double>{3.0, 6.0, 9.0}));
  EXPECT_DOUBLE_EQ(timer->fireDate(), 12.0);
  timer->invalidate();
  EXPECT_TRUE(loop_->advanceClock(10.0));
  EXPECT_EQ(firedAt_.size(), 3u);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(NsTimer, ALateRepeatingTimerFiresOnceAndKeepsItsRhythm) {
  ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(1.0, true, recordTime(), *loop_);
  clock_->advance(3.5);  // the loop did not run for three and a half intervals
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(firedAt_, (std::vector<double>{3.5}));
  EXPECT_DOUBLE_EQ(timer->fireDate(), 4.0);
  timer->invalidate();
}

TEST_F(NsTimer, LoopKeepsAScheduledTimerAliveUntilItIsInvalidated) {
  ns::Weak<ns::Timer> weak;
  {
    ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(1.0, true, recordTime(), *loop_);
    weak = timer;
  }
  EXPECT_TRUE(loop_->advanceClock(2.0));
  EXPECT_EQ(firedAt_.size(), 2u);
  ns::Ref<ns::Timer> timer = weak.lock();
  ASSERT_TRUE(timer);
  timer->invalidate();
  timer.reset();
  EXPECT_EQ(weak.lock(), nullptr);
}

TEST_F(NsTimer, CallbackMayInvalidateItsOwnTimer) {
  int fired = 0;
  ns::Timer::scheduledTimer(
      1.0, true,
      [&](ns::Timer& timer) {
        if (++fired == 2) timer.invalidate();
      },
      *loop_);
  EXPECT_TRUE(loop_->advanceClock(10.0));
  EXPECT_EQ(fired, 2);
}

TEST_F(NsTimer, PushingTheFireDateBackDelaysTheNextFiring) {
  // A frame timer whose next firing is pushed back by a processing slice each frame.
  ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(
      1.0, true,
      [&](ns::Timer& self) {
        firedAt_.push_back(clock_->now());
        self.setFireDate(clock_->now() + 0.25);
      },
      *loop_);
  EXPECT_TRUE(loop_->advanceClock(1.6));
  EXPECT_EQ(firedAt_, (std::vector<double>{1.0, 1.25, 1.5}));
  timer->setFireDate(5.0);
  EXPECT_TRUE(loop_->advanceClock(3.0));
  EXPECT_EQ(firedAt_.size(), 3u);
  EXPECT_TRUE(loop_->advanceClock(0.4));
  EXPECT_EQ(firedAt_.back(), 5.0);
  timer->invalidate();
  timer->setFireDate(6.0);  // ignored once invalid
  EXPECT_TRUE(loop_->advanceClock(5.0));
  EXPECT_EQ(firedAt_.size(), 4u);
}

TEST_F(NsTimer, TimersAndDelayedTasksFireInDueOrder) {
  std::vector<int> order;
  ns::Timer::scheduledTimer(
      0.3, false, [&](ns::Timer&) { order.push_back(3); }, *loop_);
  loop_->performAfterDelay(0.1, [&] { order.push_back(1); });
  ns::Timer::scheduledTimer(
      0.2, false, [&](ns::Timer&) { order.push_back(2); }, *loop_);
  EXPECT_TRUE(loop_->advanceClock(1.0));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(NsTimer, AZeroIntervalFiresOnTheNextPassThenStillAdvances) {
  ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(0.0, true, recordTime(), *loop_);
  EXPECT_GT(timer->timeInterval(), 0.0);
  EXPECT_TRUE(loop_->runOnce());
  EXPECT_EQ(firedAt_.size(), 1u) << "due at once, though the manual clock stands still";
  EXPECT_TRUE(loop_->advanceClock(0.00105));  // ten intervals of 0.1 ms, with room for rounding
  EXPECT_EQ(firedAt_.size(), 11u);
  timer->invalidate();
}

TEST_F(NsTimer, NotANumberNeitherStallsNorDisordersTheSchedule) {
  const double nan = std::nan("");
  std::vector<int> order;
  ns::Ref<ns::Timer> first = ns::Timer::scheduledTimer(
      nan, false, [&](ns::Timer&) { order.push_back(1); }, *loop_);
  loop_->performAfterDelay(nan, [&] { order.push_back(0); });
  ns::Ref<ns::Timer> last = ns::Timer::scheduledTimer(
      1.0, false, [&](ns::Timer&) { order.push_back(3); }, *loop_);
  ns::Timer::scheduledTimer(
      0.5, false, [&](ns::Timer&) { order.push_back(2); }, *loop_);
  last->setFireDate(nan);  // ignored: stays due at 1.0
  EXPECT_DOUBLE_EQ(last->fireDate(), 1.0);
  EXPECT_TRUE(loop_->advanceClock(2.0));
  // The NaN timer and the NaN task are both due at once: they fire in the order they were scheduled.
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(NsTimer, TimersDieWithTheirLoop) {
  ns::Ref<ns::Timer> timer = ns::Timer::scheduledTimer(1.0, true, recordTime(), *loop_);
  loop_.reset();
  EXPECT_FALSE(timer->isValid());
  timer->invalidate();  // harmless without a loop
  timer->setFireDate(3.0);
}

}  // namespace
