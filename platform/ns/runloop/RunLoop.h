// ns::RunLoop: a per-thread queue of work, the platform's run loop. The main thread has one
// (RunLoop::main()); any other thread gets one from RunLoop::current() when it needs one.
//
// Work comes as posted tasks (perform: from any thread, wakes the loop), tasks after a delay
// (performAfterDelay, cancellable by owner), timers (ns::Timer) and watched file descriptors
// (watchDescriptor: sockets and pipes whose readiness runs a handler). Time comes from an injectable
// plat::Clock, so tests install a plat::ManualClock and run delays without sleeping.
//
// One pass (runOnce) runs the tasks that were posted before the pass began, in posting order, then the
// handlers of the watched descriptors that are ready at that moment (in descriptor order), and then
// fires the timers due at the pass's time, in order of due time and, for equal times, of scheduling.
// Work added during a pass runs in a later pass. Tasks, handlers and timer callbacks never run while
// the loop's lock is held, so they may post, schedule, watch and cancel freely.
//
// Threads: perform, performAfterDelay, cancelPerformRequests, stop, watchDescriptor, unwatchDescriptor
// and the timer calls are safe from any thread. The pumps (runOnce, runUntilIdle, advanceClock,
// waitAndRunOnce, run) work only on the loop's own thread; elsewhere they log and return false.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/plat/time/Clock.h"

namespace ns {

class Timer;

class RunLoop : public Object {
 public:
  using Task = std::function<void()>;
  // Called with the descriptor and the readiness poll reported (POLLIN, POLLOUT, POLLERR, POLLHUP,
  // POLLNVAL).
  using DescriptorHandler = std::function<void(int descriptor, short readyEvents)>;

  // The main thread's loop, created on first use from whichever thread asks and never destroyed
  // (work posted to it as the process exits is dropped with the process).
  static RunLoop& main();
  // The calling thread's loop (the main loop on the main thread), created on first use and released
  // when the thread ends.
  static RunLoop& current();
  static bool isMainThread();

  // A loop owned by the calling thread, reading time from clock (the system clock when null).
  explicit RunLoop(std::shared_ptr<plat::Clock> clock = nullptr);

  // True when the calling thread is the loop's thread.
  bool isCurrent() const;

  // Queues a task for the next pass and wakes the loop.
  void perform(Task task);
  // Runs a task once, no earlier than delay seconds from now (a negative or NaN delay counts as 0), on
  // a later pass. A positive delay, however small, is due strictly after now: a task that waits for
  // the rest of a time-out never comes due again at the same instant (laterBy). A non-null owner lets
  // cancelPerformRequests drop it before it runs.
  void performAfterDelay(double delay, Task task, const void* owner = nullptr);
  // Drops every delayed task of the owner that has not run yet; returns how many were dropped.
  int cancelPerformRequests(const void* owner);

  // Runs handler on each pass in which descriptor is ready for one of events (POLLIN, POLLOUT or
  // both); errors and hang-ups are reported whatever events asks for. Watching a descriptor again
  // replaces its registration. The loop neither owns nor closes the descriptor: unwatch it first. A
  // descriptor closed while watched (POLLNVAL) is reported to its handler once and then no longer
  // watched, with a log line: nothing could make it ready for anything else.
  void watchDescriptor(int descriptor, short events, DescriptorHandler handler);
  // Stops watching the descriptor; a handler picked earlier in the same pass no longer runs.
  void unwatchDescriptor(int descriptor);

  // The loop's time in seconds.
  double now() const;
  const std::shared_ptr<plat::Clock>& clock() const { return clock_; }
  // Replaces the clock (null: the system clock). Scheduled work keeps its remaining delay.
  void setClock(std::shared_ptr<plat::Clock> clock);

  // An outside event source polled at the start of every pass on the loop's thread (a window's event
  // queue, which cannot wake the loop): it handles what is pending and answers whether anything was.
  // While one is installed, waitAndRunOnce waits at most kEventSourceWait between polls. Empty: none.
  using EventSource = std::function<bool()>;
  static constexpr double kEventSourceWait = 0.004;
  void setEventSource(EventSource source);

  // Runs one pass; returns whether any task, timer or event-source event ran.
  bool runOnce();
  // Runs passes until one runs nothing. Returns false (with a log line) when work keeps arriving for
  // 100000 passes, which stops a task that re-posts itself forever from hanging a test.
  bool runUntilIdle();
  // With a plat::ManualClock: moves time forward by seconds, stopping at each due time on the way so
  // that every timer and delayed task fires at its own time, in order. False without a manual clock.
  bool advanceClock(double seconds);
  // Waits up to maxWait seconds of real time for posted work, a ready descriptor or a due timer, then
  // runs one pass.
  // Returns whether anything ran.
  bool waitAndRunOnce(double maxWait);
  // Runs passes, waiting between them, until stop() is called.
  bool run();
  // Makes run() return after its current pass (or at once, when it is not running yet: the request
  // is kept for the next run). Safe from any thread.
  void stop();

 private:
  friend class Timer;
  using ScheduleKey = std::pair<double, uint64_t>;  // due time, then scheduling order

  struct DescriptorWatch {
    short events;
    DescriptorHandler handler;
  };

  struct OnThread {};
  RunLoop(OnThread, pid_t thread, std::shared_ptr<plat::Clock> clock);

  ~RunLoop() override;

  // The time `delay` seconds after `time`; for a positive delay strictly later than `time`, even when
  // the delay is below what the clock can tell apart at that time.
  static double laterBy(double time, double delay);
  bool checkThread(const char* operation) const;
  void wake();
  void drainWakeups();
  // Schedule bookkeeping for timers; the caller holds mutex_.
  void scheduleLocked(Timer& timer, double fireTime);
  void unscheduleLocked(Timer& timer);
  bool fireDueTimers();
  // Polls the watched descriptors (waiting up to timeout milliseconds, together with the wake-up
  // descriptor when waitForWakeup is set) and, when dispatch is set, runs the ready ones' handlers.
  // Returns whether a handler ran.
  bool pollDescriptors(int timeout, bool waitForWakeup, bool dispatch);
  // Stops watching a descriptor found closed, unless its registration changed meanwhile.
  void dropClosedDescriptor(int descriptor, const std::shared_ptr<const DescriptorWatch>& watch);
  // The next due time, if any timer is scheduled.
  bool nextDueTime(double* dueTime);

  const pid_t thread_;
  const int wakeDescriptor_;
  mutable std::mutex mutex_;
  std::shared_ptr<plat::Clock> clock_;
  std::deque<Task> posted_;
  EventSource eventSource_;  // the loop's thread only
  std::map<ScheduleKey, Ref<Timer>> schedule_;
  std::map<int, std::shared_ptr<const DescriptorWatch>> watches_;
  uint64_t nextSequence_ = 0;
  bool stopRequested_ = false;
};

}  // namespace ns
