// Delegates: the call on the main thread, inside invoke or on a later pass, delays, the acceptance
// check at call time, chained delegates and the lifetime of targets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/objects/Weak.h"
#include "platform/plat/time/ManualClock.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDDelegateChained.h"

namespace {

// A delegate target that records every call: the two arguments and whether it ran on the main thread.
class Recorder : public ns::Object, public ZDCallbackable {
 public:
  struct Call {
    ns::Value paramOne;
    ns::Value paramTwo;
    bool onMainThread;
  };

  bool canReceiveCallbacksNow() override { return accepting; }

  void onResult(const ns::Value& paramOne, const ns::Value& paramTwo) {
    calls.push_back({paramOne, paramTwo, ns::RunLoop::isMainThread()});
    if (whileCalled) whileCalled();
  }

  bool accepting = true;
  std::vector<Call> calls;
  std::function<void()> whileCalled;
};

// A layer that does its own step and hands its result on to the delegate it was chained with.
class Relay : public ns::Object, public ZDCallbackable {
 public:
  explicit Relay(std::string step) : step_(std::move(step)) {}
  bool canReceiveCallbacksNow() override { return true; }

  void onResult(const ns::Value& paramOne, const ns::Value& paramTwo) {
    ns::Ref<ZDDelegateChained> next = paramTwo.objectAs<ZDDelegateChained>();
    ASSERT_TRUE(next);
    next->invokeWith(ns::Value(paramOne.stringValue() + " > " + step_));
  }

 private:
  std::string step_;
};

// The main run loop with a manual clock; whatever a test leaves pending is run off afterwards.
class ZDDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(clock_);
  }
  void TearDown() override {
    ns::RunLoop::main().advanceClock(3600.0);
    ns::RunLoop::main().setClock(nullptr);
  }

  static bool pump() { return ns::RunLoop::main().runOnce(); }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(0.0);
  ns::Ref<Recorder> recorder_ = ns::make<Recorder>();
};

TEST_F(ZDDelegateTest, OnTheMainThreadWithoutDelayTheCallHappensInsideInvoke) {
  ZDDelegate delegate(recorder_.get(), &Recorder::onResult, ns::Value("user parameter"));
  ASSERT_TRUE(delegate.isValid());
  delegate.invoke(ns::Value(42));
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_EQ(recorder_->calls[0].paramOne, ns::Value(42));
  EXPECT_EQ(recorder_->calls[0].paramTwo, ns::Value("user parameter"));
  EXPECT_TRUE(recorder_->calls[0].onMainThread);
  EXPECT_FALSE(pump());  // nothing was left on the run loop
}

TEST_F(ZDDelegateTest, WithoutParametersBothArgumentsAreNull) {
  ZDDelegate(recorder_.get(), &Recorder::onResult).invoke();
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_TRUE(recorder_->calls[0].paramOne.isNull());
  EXPECT_TRUE(recorder_->calls[0].paramTwo.isNull());
}

TEST_F(ZDDelegateTest, FromAnotherThreadTheCallWaitsForTheMainLoopsNextPass) {
  ZDDelegate delegate(recorder_.get(), &Recorder::onResult);
  std::thread worker([&] { delegate.invoke(ns::Value("from worker")); });
  worker.join();
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(pump());
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_EQ(recorder_->calls[0].paramOne, ns::Value("from worker"));
  EXPECT_TRUE(recorder_->calls[0].onMainThread);
}

TEST_F(ZDDelegateTest, ADelegateMadeOnAnotherThreadStillCallsBackOnTheMainThread) {
  std::thread worker([&] {
    ZDDelegate delegate(recorder_.get(), &Recorder::onResult);
    delegate.invoke(ns::Value("made on worker"));
  });
  worker.join();
  EXPECT_TRUE(recorder_->calls.empty());  // not inside invoke, on the worker's own loop
  EXPECT_TRUE(pump());
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_EQ(recorder_->calls[0].paramOne, ns::Value("made on worker"));
  EXPECT_TRUE(recorder_->calls[0].onMainThread);
}

TEST_F(ZDDelegateTest, FromAnotherThreadTheDelayStartsOnTheMainThread) {
  ZDDelegate delegate(recorder_.get(), &Recorder::onResult);
  std::thread worker([&] { delegate.invoke(ns::Value(), 0.5); });
  worker.join();
  EXPECT_TRUE(pump());  // the hop to the main thread; the delay begins here
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(0.49));
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(0.01));
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_TRUE(recorder_->calls[0].onMainThread);
}

TEST_F(ZDDelegateTest, ADelayIsHonouredOnTheManualClock) {
  ZDDelegate delegate(recorder_.get(), &Recorder::onResult);
  delegate.invoke(ns::Value(1), 0.5);
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(ns::RunLoop::main().runUntilIdle());
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(0.25));
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(0.25));
  EXPECT_EQ(recorder_->calls.size(), 1u);
}

TEST_F(ZDDelegateTest, ATargetThatStopsAcceptingGetsNothing) {
  ZDDelegate delegate(recorder_.get(), &Recorder::onResult);
  delegate.invoke(ns::Value(1), 0.5);  // accepted when invoked...
  recorder_->accepting = false;        // ...but not when the call is due
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(1.0));
  delegate.invoke(ns::Value(2));
  EXPECT_TRUE(recorder_->calls.empty());
  recorder_->accepting = true;  // a dropped call is not retried
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(1.0));
  EXPECT_TRUE(recorder_->calls.empty());
}

TEST_F(ZDDelegateTest, ChainedDelegatesPassResultsDownTwoLevels) {
  ns::Ref<Relay> outer = ns::make<Relay>("outer");
  ns::Ref<Relay> inner = ns::make<Relay>("inner");
  ZDDelegate caller(recorder_.get(), &Recorder::onResult);
  ZDDelegate innerStep(inner.get(), &Relay::onResult, caller);
  ZDDelegate outerStep(outer.get(), &Relay::onResult, innerStep);
  outerStep.invoke(ns::Value("reply"));
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_EQ(recorder_->calls[0].paramOne, ns::Value("reply > outer > inner"));

  // From another thread the whole chain runs on the main thread's next pass.
  std::thread worker([&] { outerStep.invoke(ns::Value("late reply")); });
  worker.join();
  EXPECT_EQ(recorder_->calls.size(), 1u);
  EXPECT_TRUE(pump());
  ASSERT_EQ(recorder_->calls.size(), 2u);
  EXPECT_EQ(recorder_->calls[1].paramOne, ns::Value("late reply > outer > inner"));
  EXPECT_TRUE(recorder_->calls[1].onMainThread);
}

TEST_F(ZDDelegateTest, ChainedObjectAlsoInvokesWithoutParameterAndAfterADelay) {
  ns::Ref<ZDDelegateChained> chained =
      ZDDelegateChained::delegateWith(ZDDelegate(recorder_.get(), &Recorder::onResult));
  chained->invoke();
  chained->invokeWith(ns::Value("later"), 2.0);
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_TRUE(recorder_->calls[0].paramOne.isNull());
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(2.0));
  ASSERT_EQ(recorder_->calls.size(), 2u);
  EXPECT_EQ(recorder_->calls[1].paramOne, ns::Value("later"));
}

// A target that notes on which thread it was destroyed.
class DestroyedWhere : public ns::Object, public ZDCallbackable {
 public:
  explicit DestroyedWhere(std::optional<bool>* onMainThread) : onMainThread_(onMainThread) {}
  ~DestroyedWhere() override { *onMainThread_ = ns::RunLoop::isMainThread(); }
  bool canReceiveCallbacksNow() override { return true; }
  void onResult(const ns::Value&, const ns::Value&) {}

 private:
  std::optional<bool>* onMainThread_;
};

TEST_F(ZDDelegateTest, AWorkerDroppingTheLastCopyLeavesTheTargetToTheMainThread) {
  // The worker's copy outlives every reference of the main thread, as a request running on a worker
  // may. Table: the worker drops its copy by destroying it, by assigning another delegate, or after
  // invoking it.
  enum class Drop { Destroy, Assign, AfterInvoke };
  for (Drop drop : {Drop::Destroy, Drop::Assign, Drop::AfterInvoke}) {
    SCOPED_TRACE(static_cast<int>(drop));
    std::optional<bool> destroyedOnMainThread;
    std::optional<ZDDelegate> held;
    ns::Ref<DestroyedWhere> target = ns::make<DestroyedWhere>(&destroyedOnMainThread);
    held.emplace(target.get(), &DestroyedWhere::onResult, ZDDelegate(recorder_.get(), &Recorder::onResult));
    target.reset();
    std::thread worker([&] {
      if (drop == Drop::Assign) held = ZDDelegate();
      if (drop == Drop::AfterInvoke) held->invoke(ns::Value("result"));
      held.reset();
    });
    worker.join();
    while (pump()) {
    }
    ASSERT_TRUE(destroyedOnMainThread.has_value());
    EXPECT_TRUE(*destroyedOnMainThread);
  }
  EXPECT_EQ(recorder_->retainCount(), 1) << "the chained delegate's target is released too";
}

TEST_F(ZDDelegateTest, EmptyDelegatesNeverSchedule) {
  ZDDelegate empty;
  ZDDelegate nilTarget(static_cast<Recorder*>(nullptr), &Recorder::onResult);
  EXPECT_FALSE(empty.isValid());
  EXPECT_FALSE(nilTarget.isValid());
  empty.invoke(ns::Value(1));
  nilTarget.invoke(ns::Value(1), 0.5);
  std::thread worker([&] {
    empty.invoke(ns::Value(2));
    nilTarget.invoke(ns::Value(2));
  });
  worker.join();
  EXPECT_FALSE(pump());  // no task was posted
  clock_->advance(1.0);
  EXPECT_FALSE(pump());  // and no delayed call was scheduled
}

TEST_F(ZDDelegateTest, CopiesKeepTheTargetAlive) {
  int destroyed = 0;
  class Counted : public Recorder {
   public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

   private:
    int* destroyed_;
  };
  ns::Ref<Counted> target = ns::make<Counted>(&destroyed);
  Counted* raw = target.get();
  auto first = std::make_unique<ZDDelegate>(raw, &Recorder::onResult, ns::Value("param"));
  ZDDelegate copy = *first;
  ZDDelegate assigned;
  assigned = copy;
  const ZDDelegate& itself = assigned;
  assigned = itself;  // self-assignment changes nothing
  first.reset();
  target.reset();
  EXPECT_EQ(destroyed, 0);
  copy.invoke(ns::Value(7));
  ASSERT_EQ(raw->calls.size(), 1u);
  EXPECT_EQ(raw->calls[0].paramTwo, ns::Value("param"));
  copy = ZDDelegate();
  EXPECT_EQ(destroyed, 0);
  assigned.invoke(ns::Value(8), 1.0);
  assigned = ZDDelegate();  // the pending call still holds the target
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(ns::RunLoop::main().advanceClock(1.0));
  EXPECT_EQ(destroyed, 1);  // released once the call was made
}

TEST_F(ZDDelegateTest, TheTargetSurvivesDroppingItsLastOwnerDuringTheCall) {
  ns::Ref<Recorder> owner = ns::make<Recorder>();
  Recorder* raw = owner.get();
  ns::Weak<Recorder> watch(owner);
  ZDDelegate delegate(raw, &Recorder::onResult);
  raw->whileCalled = [&] {
    delegate = ZDDelegate();
    owner.reset();
    raw->calls.back().paramTwo = ns::Value("still alive");  // the call keeps its own reference
  };
  delegate.invoke(ns::Value(1));
  EXPECT_EQ(watch.lock(), nullptr);
}

TEST_F(ZDDelegateTest, SynchronousCallsNestInOrder) {
  // A callback that invokes delegates runs them inside its own call, before it returns.
  std::vector<std::string> order;
  ns::Ref<Recorder> second = ns::make<Recorder>();
  ZDDelegate secondDelegate(second.get(), &Recorder::onResult);
  int depth = 0;
  second->whileCalled = [&] { order.push_back("second at depth " + std::to_string(depth)); };
  ZDDelegate firstDelegate(recorder_.get(), &Recorder::onResult);
  recorder_->whileCalled = [&] {
    ++depth;
    order.push_back("first begins");
    if (recorder_->calls.size() < 3)
      firstDelegate.invoke(ns::Value(static_cast<int>(recorder_->calls.size())));
    secondDelegate.invoke();
    order.push_back("first ends");
    --depth;
  };
  firstDelegate.invoke(ns::Value(0));
  EXPECT_EQ(order, (std::vector<std::string>{"first begins", "first begins", "first begins",
                                             "second at depth 3", "first ends", "second at depth 2",
                                             "first ends", "second at depth 1", "first ends"}));
  ASSERT_EQ(recorder_->calls.size(), 3u);
  EXPECT_EQ(recorder_->calls[2].paramOne, ns::Value(2));
  EXPECT_FALSE(pump());
}

TEST_F(ZDDelegateTest, ACallbackMayReplaceTheDelegateThatCalledIt) {
  ZDDelegate delegate(recorder_.get(), &Recorder::onResult, ns::Value("first extra"));
  ns::Ref<Recorder> other = ns::make<Recorder>();
  recorder_->whileCalled = [&] { delegate = ZDDelegate(other.get(), &Recorder::onResult); };
  delegate.invoke(ns::Value(1));
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_EQ(recorder_->calls[0].paramTwo, ns::Value("first extra"));
  delegate.invoke(ns::Value(2));
  EXPECT_EQ(other->calls.size(), 1u);
}

}  // namespace
