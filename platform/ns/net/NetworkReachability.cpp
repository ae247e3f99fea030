// Periodic reachability checks on a run loop, reporting changes only.
#include "platform/ns/net/NetworkReachability.h"

namespace ns {

NetworkReachability::NetworkReachability(std::unique_ptr<plat::Reachability> target)
    : target_(std::move(target)) {}

NetworkReachability::~NetworkReachability() { unscheduleFromRunLoop(); }

void NetworkReachability::scheduleWithRunLoop(RunLoop& loop) {
  unscheduleFromRunLoop();
  timer_ = Timer::scheduledTimer(
      kCheckInterval, true, [this](Timer&) { check(); }, loop);
}

void NetworkReachability::unscheduleFromRunLoop() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

NetworkReachability::Flags NetworkReachability::getFlags() {
  Flags flags = target_ ? target_->currentFlags() : 0;
  lastFlags_ = flags;
  return flags;
}

void NetworkReachability::check() {
  std::optional<Flags> previous = lastFlags_;
  Flags flags = getFlags();
  if (previous && *previous == flags) return;
  if (callback_) callback_(flags);
}

}  // namespace ns
