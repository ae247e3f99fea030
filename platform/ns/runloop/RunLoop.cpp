// Run loops: posted tasks, delayed tasks and timers, woken across threads through an eventfd.
#include "platform/ns/runloop/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/ns/runloop/Timer.h"
#include "platform/plat/system/Log.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/plat/time/SystemClock.h"

namespace ns {
namespace {

// Other threads hand in work under mutex_, through posted_, schedule_ or watches_, and then write
// to an eventfd that ends the loop thread's poll. runOnce empties that eventfd, takes work out
// under the lock and calls it with the lock released. The other pumps are built on runOnce:
// waitAndRunOnce sleeps before one pass, run repeats that until stopped, and runUntilIdle and
// advanceClock repeat passes without sleeping. Timers and delayed tasks share schedule_, ordered
// by due time and sequence number, so its first entry is the next one due.
constexpr int kMaximumIdlePasses = 100000;

std::shared_ptr<plat::Clock> orSystemClock(std::shared_ptr<plat::Clock> clock) {
  return clock ? std::move(clock) : std::make_shared<plat::SystemClock>();
}

}  // namespace

RunLoop& RunLoop::main() {
  // The main thread's id equals the process id. Never destroyed: a thread still running while the
  // process exits may post to it after static destruction has begun, and the post must find a loop.
  static RunLoop* const loop = new RunLoop(OnThread{}, getpid(), nullptr);
  return *loop;
}

RunLoop& RunLoop::current() {
  if (isMainThread()) return main();
  thread_local Ref<RunLoop> loop = make<RunLoop>();
  return *loop;
}

bool RunLoop::isMainThread() { return gettid() == getpid(); }

RunLoop::RunLoop(std::shared_ptr<plat::Clock> clock) : RunLoop(OnThread{}, gettid(), std::move(clock)) {}

// The thread id is a parameter because main() may first be called from another thread, which must
// not become the main loop's owner.
RunLoop::RunLoop(OnThread, pid_t thread, std::shared_ptr<plat::Clock> clock)
    : thread_(thread),
      wakeDescriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      clock_(orSystemClock(std::move(clock))) {
  if (wakeDescriptor_ < 0) plat::Log("run loop: no eventfd (%d); other threads cannot wake it", errno);
}

// Timers can outlive the loop through references held elsewhere, so each one still scheduled is
// marked invalid here.
RunLoop::~RunLoop() {
  for (auto& [key, timer] : schedule_) {
    timer->scheduled_ = false;
    timer->valid_.store(false, std::memory_order_release);
  }
  if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
}

bool RunLoop::isCurrent() const { return gettid() == thread_; }

void RunLoop::perform(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(task));
  }
  wake();
}

// A delayed task is a one-shot timer. Its interval of 0.0 plays no part, since the due time is
// computed here and fireDueTimers reads the interval of repeating timers only.
void RunLoop::performAfterDelay(double delay, Task task, const void* owner) {
  Ref<Timer> timer = Ref<Timer>::adopt(new Timer(
      *this, 0.0, false, [task = std::move(task)](Timer&) { task(); }, owner));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A NaN delay would break the schedule's ordering; like a negative one it counts as 0.
    scheduleLocked(*timer, laterBy(clock_->now(), delay > 0.0 ? delay : 0.0));
  }
  wake();
}

int RunLoop::cancelPerformRequests(const void* owner) {
  // Timers from scheduledTimer and delayed tasks without an owner carry a null owner, so matching
  // null would cancel all of them.
  if (owner == nullptr) return 0;
  std::vector<Ref<Timer>> cancelled;  // released after the lock, since a task may own the last references
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto entry = schedule_.begin(); entry != schedule_.end();) {
    Timer& timer = *entry->second;
    if (timer.owner_ != owner) {
      ++entry;
      continue;
    }
    timer.scheduled_ = false;
    timer.valid_.store(false, std::memory_order_release);
    cancelled.push_back(std::move(entry->second));
    entry = schedule_.erase(entry);
  }
  return static_cast<int>(cancelled.size());
}

// Near time 1e9 neighbouring doubles lie about 1.2e-7 apart, so adding a delay of 1e-9 gives back
// the same time; nextafter then returns the next double above it.
double RunLoop::laterBy(double time, double delay) {
  const double later = time + delay;
  return delay > 0.0 && !(later > time) ? std::nextafter(time, INFINITY) : later;
}

double RunLoop::now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clock_->now();
}

void RunLoop::setClock(std::shared_ptr<plat::Clock> clock) {
  clock = orSystemClock(std::move(clock));
  std::lock_guard<std::mutex> lock(mutex_);
  // If the old clock reads 100 and the new one 20, the shift is -80: a timer due at 105 moves to
  // 25 and is still 5 seconds away.
  double shift = clock->now() - clock_->now();
  std::map<ScheduleKey, Ref<Timer>> rebased;
  for (auto& [key, timer] : schedule_) {
    timer->fireTime_ += shift;
    // The due time is part of the map's constant key, so the map is rebuilt. Key and fireTime_
    // must change together, because unscheduleLocked finds the entry by fireTime_.
    rebased.emplace(ScheduleKey(timer->fireTime_, key.second), std::move(timer));
  }
  schedule_ = std::move(rebased);
  clock_ = std::move(clock);
}

bool RunLoop::checkThread(const char* operation) const {
  if (isCurrent()) return true;
  plat::Log("run loop: %s called from a thread that does not own the loop", operation);
  return false;
}

bool RunLoop::runOnce() {
  if (!checkThread("runOnce")) return false;
  // Emptying the counter before any work is taken leaves a wake sent during the pass pending, so
  // the next wait returns at once.
  drainWakeups();
  bool ran = eventSource_ ? eventSource_() : false;
  std::deque<Task> tasks;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap fixes this pass's batch: a task that posts itself again lands in the emptied
    // posted_, so the loop below still ends.
    tasks.swap(posted_);
  }
  ran = !tasks.empty() || ran;
  for (Task& task : tasks) task();
  tasks.clear();  // destroy what the tasks captured before the timers run
  // The call stands to the left of || so that it is made even when ran is already true; the same
  // holds for fireDueTimers below.
  ran = pollDescriptors(0, false, true) || ran;
  return fireDueTimers() || ran;
}

void RunLoop::watchDescriptor(int descriptor, short events, DescriptorHandler handler) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A new object for each registration lets pollDescriptors recognise a replaced watch by
    // comparing pointers.
    watches_[descriptor] =
        std::make_shared<const DescriptorWatch>(DescriptorWatch{events, std::move(handler)});
  }
  wake();  // a waiting loop must poll the new set
}

void RunLoop::unwatchDescriptor(int descriptor) {
  std::shared_ptr<const DescriptorWatch> removed;  // destroyed after the lock: it may own anything
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = watches_.find(descriptor);
    if (found == watches_.end()) return;
    removed = std::move(found->second);
    watches_.erase(found);
  }
  wake();
}

// The two vectors run in parallel, and a null watch marks the wake-up descriptor, which has no
// handler. Copying the shared pointers lets poll sleep without the lock while other threads change
// watches_.
bool RunLoop::pollDescriptors(int timeout, bool waitForWakeup, bool dispatch) {
  std::vector<pollfd> descriptors;
  std::vector<std::shared_ptr<const DescriptorWatch>> watches;
  if (waitForWakeup && wakeDescriptor_ >= 0) {
    descriptors.push_back({wakeDescriptor_, POLLIN, 0});
    watches.push_back(nullptr);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [descriptor, watch] : watches_) {
      descriptors.push_back({descriptor, watch->events, 0});
      watches.push_back(watch);
    }
  }
  if (descriptors.empty()) return false;
  int ready;
  while ((ready = poll(descriptors.data(), descriptors.size(), timeout)) < 0 && errno == EINTR) {
  }
  // A call that only waits stops here. Nothing is lost, as poll reports a descriptor again for as
  // long as it stays ready.
  if (ready <= 0 || !dispatch) return false;
  bool ran = false;
  for (size_t index = 0; index < descriptors.size(); ++index) {
    const pollfd& entry = descriptors[index];
    if (entry.revents == 0 || watches[index] == nullptr) continue;
    {
      // An earlier handler of this pass may have unwatched or replaced this registration.
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = watches_.find(entry.fd);
      if (found == watches_.end() || found->second != watches[index]) continue;
    }
    // The copy in watches keeps the handler alive, even if it unwatches its own descriptor while
    // running.
    watches[index]->handler(entry.fd, entry.revents);
    ran = true;
    // poll reports POLLNVAL immediately on each call, so a closed descriptor left in the set would
    // stop the loop from sleeping.
    if ((entry.revents & POLLNVAL) != 0) dropClosedDescriptor(entry.fd, watches[index]);
  }
  return ran;
}

void RunLoop::dropClosedDescriptor(int descriptor, const std::shared_ptr<const DescriptorWatch>& watch) {
  std::shared_ptr<const DescriptorWatch> removed;  // destroyed after the lock: it may own anything
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = watches_.find(descriptor);
    // Its handler may have unwatched it, or watched a new descriptor of the same number.
    if (found == watches_.end() || found->second != watch) return;
    removed = std::move(found->second);
    watches_.erase(found);
  }
  plat::Log("run loop: descriptor %d was closed while watched; no longer watched", descriptor);
}

bool RunLoop::fireDueTimers() {
  std::vector<Ref<Timer>> due;
  double passTime;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // One clock reading decides the whole pass, so time that goes by during callbacks makes no
    // further timers due in it.
    passTime = clock_->now();
    for (auto& [key, timer] : schedule_) {
      if (key.first > passTime) break;
      due.push_back(timer);
    }
  }
  bool ran = false;
  for (Ref<Timer>& timer : due) {
    {
      // An earlier callback of this pass may have invalidated or moved this timer.
      std::lock_guard<std::mutex> lock(mutex_);
      if (!timer->scheduled_ || timer->fireTime_ > passTime) continue;
      // This must come before fireTime_ changes, since the map key is built from it. Rescheduling
      // before the callback lets the callback invalidate or move its own timer.
      unscheduleLocked(*timer);
      if (timer->repeats_) {
        // Due at 10 with an interval of 2 and a pass at 15: floor(2.5) + 1 = 3 intervals, so the
        // next firing is at 16. Exactly on time, at 10, it is one interval, so 12.
        double behind = std::floor((passTime - timer->fireTime_) / timer->interval_) + 1.0;
        double next = timer->fireTime_ + behind * timer->interval_;
        // An interval below what the clock tells apart at this time must still move the timer on.
        if (!(next > passTime)) next = laterBy(passTime, timer->interval_);
        scheduleLocked(*timer, next);
      } else {
        timer->valid_.store(false, std::memory_order_release);
      }
    }
    // A one-shot timer is already invalid here, so setFireDate from its own callback has no
    // effect.
    timer->callback_(*timer);
    ran = true;
  }
  return ran;
}

bool RunLoop::runUntilIdle() {
  if (!checkThread("runUntilIdle")) return false;
  for (int pass = 0; pass < kMaximumIdlePasses; ++pass) {
    if (!runOnce()) return true;
  }
  plat::Log("run loop: still busy after %d passes", kMaximumIdlePasses);
  return false;
}

bool RunLoop::advanceClock(double seconds) {
  if (!checkThread("advanceClock")) return false;
  auto* manual = dynamic_cast<plat::ManualClock*>(clock_.get());
  if (manual == nullptr) {
    plat::Log("run loop: advanceClock needs a manual clock");
    return false;
  }
  double target = manual->now() + std::max(seconds, 0.0);
  // Work due now runs before time moves, so the delays it starts count from the present time.
  if (!runUntilIdle()) return false;
  double dueTime;
  // The next due time is read afresh each round, which includes timers started by earlier
  // callbacks. Advancing 5 seconds from 0 with a timer due every 2 stops at 2 and 4, then ends at
  // 5.
  while (nextDueTime(&dueTime) && dueTime <= target) {
    manual->set(dueTime);
    if (!runUntilIdle()) return false;
  }
  manual->set(target);
  return runUntilIdle();
}

bool RunLoop::nextDueTime(double* dueTime) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (schedule_.empty()) return false;
  *dueTime = schedule_.begin()->first.first;
  return true;
}

bool RunLoop::waitAndRunOnce(double maxWait) {
  if (!checkThread("waitAndRunOnce")) return false;
  double wait = std::max(maxWait, 0.0);
  if (eventSource_) wait = std::min(wait, kEventSourceWait);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!posted_.empty()) {
      wait = 0.0;
    } else if (!schedule_.empty()) {
      double untilDue = schedule_.begin()->first.first - clock_->now();
      // A manual clock does not move while we wait, so only an already due timer shortens the wait.
      bool manual = dynamic_cast<plat::ManualClock*>(clock_.get()) != nullptr;
      if (untilDue <= 0.0) {
        wait = 0.0;
      } else if (!manual) {
        wait = std::min(wait, untilDue);
      }
    }
  }
  if (wait > 0.0) {
    // Rounding up matters: 0.0004 seconds becomes 1 ms, whereas rounding down would give a timeout
    // of 0 and keep the loop spinning until the timer is due.
    double milliseconds = std::ceil(wait * 1000.0);
    int timeout = milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
    pollDescriptors(timeout, true, false);  // runOnce dispatches whatever is ready
  }
  return runOnce();
}

void RunLoop::setEventSource(EventSource source) {
  if (!checkThread("setEventSource")) return;
  eventSource_ = std::move(source);
}

bool RunLoop::run() {
  if (!checkThread("run")) return false;
  // This is only an upper limit: after an idle hour the loop makes an empty pass and waits again.
  constexpr double kLongWait = 3600.0;
  while (true) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopRequested_) {
        stopRequested_ = false;
        return true;
      }
    }
    waitAndRunOnce(kLongWait);
  }
}

void RunLoop::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested_ = true;
  }
  wake();
}

void RunLoop::wake() {
  if (wakeDescriptor_ < 0) return;
  uint64_t one = 1;
  // A full counter (EAGAIN) already means "awake"; nothing else can fail on a valid eventfd.
  [[maybe_unused]] ssize_t written = write(wakeDescriptor_, &one, sizeof one);
}

// One read returns the whole count and resets it to 0, so three wakes are cleared together. The
// descriptor is non-blocking, so reading with no wake pending returns at once.
void RunLoop::drainWakeups() {
  if (wakeDescriptor_ < 0) return;
  uint64_t count;
  [[maybe_unused]] ssize_t drained = read(wakeDescriptor_, &count, sizeof count);
}

// The timer must not be scheduled already, or its old entry would stay in the map. The fresh
// sequence number keeps keys unique when due times are equal.
void RunLoop::scheduleLocked(Timer& timer, double fireTime) {
  timer.fireTime_ = fireTime;
  timer.sequence_ = nextSequence_++;
  timer.scheduled_ = true;
  schedule_.emplace(ScheduleKey(fireTime, timer.sequence_), Ref<Timer>(&timer));
}

// Erasing drops the schedule's reference, so the caller must hold its own to go on using the
// timer.
void RunLoop::unscheduleLocked(Timer& timer) {
  if (!timer.scheduled_) return;
  timer.scheduled_ = false;
  schedule_.erase(ScheduleKey(timer.fireTime_, timer.sequence_));
}

}  // namespace ns
