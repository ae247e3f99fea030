// ns::NetworkReachability: the run-loop side of plat::Reachability (the platform's reachability
// target scheduled on a run loop). It reads the flags whenever asked (getFlags) and every
// kCheckInterval seconds while scheduled; a scheduled check calls the callback on the loop only when
// the flags differ from the last ones read (or none were read before), as the platform's change
// callback does.
//
// States: unscheduled --scheduleWithRunLoop--> scheduled --unscheduleFromRunLoop or destruction-->
// unscheduled. Owns its plat::Reachability. Used on the loop's thread only.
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

  // The callback for changes found by scheduled checks; an empty one clears it.
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Starts checking every kCheckInterval seconds on the loop. Scheduling again moves the checks to
  // the new loop.
  void scheduleWithRunLoop(RunLoop& loop);
  void unscheduleFromRunLoop();
  bool isScheduled() const { return static_cast<bool>(timer_); }

  // Reads the flags synchronously; later checks report changes from these.
  Flags getFlags();
  // Why the last read found the named server unreachable; nothing when it was reachable or no server
  // is named.
  std::optional<plat::Unreachable> unreachable() const { return target_->unreachable(); }

 private:
  void check();

  std::unique_ptr<plat::Reachability> target_;
  Callback callback_;
  Ref<Timer> timer_;
  std::optional<Flags> lastFlags_;
};

}  // namespace ns
