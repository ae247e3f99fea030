// ns::NetworkReachability: the run-loop side of plat::Reachability (the platform's reachability
// target scheduled on a run loop). It checks the flags whenever asked (getFlags) and every
// kCheckInterval seconds while scheduled; a scheduled check calls the callback on the loop only when
// it finds flags that differ from the last ones found (or none were found before), as the platform's
// change callback does.
//
// A target whose reading does not wait (scripted flags, an address literal, no server) is read on the
// loop at once. One whose reading waits on the world outside the process (a host name to look up:
// plat::Reachability::readingWaits) is never read on the loop's thread: each check reads it on a
// thread of its own and posts what it found back to the loop. getFlags then returns the last flags
// found (0 before the first answer, hasFlags false) and starts a check; the answer, when it differs,
// reaches the callback. At most one such check is out at a time: a check asked for while one is out is
// left to it, so a name server that does not answer never piles up look-ups. A check still out when
// this goes away is abandoned: its thread ends on its own and its answer is dropped.
//
// States: unscheduled --scheduleWithRunLoop--> scheduled --unscheduleFromRunLoop or destruction-->
// unscheduled. Owns its plat::Reachability (shared with a check still out). Used on the thread of the
// loop it is scheduled on (where the answers arrive) only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/plat/net/Reachability.h"

namespace ns {

class NetworkReachability {
 public:
  using Flags = plat::Reachability::Flags;
  using Callback = std::function<void(Flags)>;

  static constexpr double kCheckInterval = 10.0;

  explicit NetworkReachability(std::unique_ptr<plat::Reachability> target);
  ~NetworkReachability();
  NetworkReachability(const NetworkReachability&) = delete;
  NetworkReachability& operator=(const NetworkReachability&) = delete;

  // The callback for changes found by scheduled checks and by the answers of checks that waited; an
  // empty one clears it.
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Starts checking every kCheckInterval seconds on the loop. Scheduling again moves the checks to
  // the new loop.
  void scheduleWithRunLoop(RunLoop& loop);
  void unscheduleFromRunLoop();
  bool isScheduled() const { return static_cast<bool>(timer_); }

  // The flags as they stand: read now from a target that does not wait; from one that waits, the
  // last ones found (0 before any), with a check started for newer ones. Later checks report changes
  // from these.
  Flags getFlags();
  // Whether a check has found flags: false only until the first answer of a target that waits.
  bool hasFlags() const { return lastFlags_.has_value(); }
  // Whether a check is out on its thread.
  bool isChecking() const { return checking_; }
  // Why the last check found the named server unreachable; nothing when it was reachable, no server
  // is named, or no check has answered yet.
  std::optional<plat::Unreachable> unreachable() const { return unreachable_; }

 private:
  void check();
  // Reads the target on a thread of its own; the answer comes to found() on the calling thread's
  // loop. Does nothing while a check is out.
  void startCheck();
  // Keeps what a check found; reports it (when asked to) if the flags changed.
  void found(Flags flags, std::optional<plat::Unreachable> why, bool report);

  std::shared_ptr<plat::Reachability> target_;
  Callback callback_;
  Ref<Timer> timer_;
  std::optional<Flags> lastFlags_;
  std::optional<plat::Unreachable> unreachable_;
  bool checking_ = false;
  // Read and cleared on the loop's thread only: tells a posted answer whether this still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ns
