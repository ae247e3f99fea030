// Periodic reachability checks on a run loop, reporting changes only; checks that wait run on a
// thread of their own.
#include "platform/ns/net/NetworkReachability.h"

#include <system_error>
#include <thread>

#include "platform/plat/system/Log.h"

namespace ns {

NetworkReachability::NetworkReachability(std::unique_ptr<plat::Reachability> target)
    : target_(std::move(target)) {}

NetworkReachability::~NetworkReachability() {
  *alive_ = false;
  unscheduleFromRunLoop();
}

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
  if (target_ && target_->readingWaits()) {
    startCheck();
    return lastFlags_.value_or(0);
  }
  const Flags flags = target_ ? target_->currentFlags() : 0;
  found(flags, target_ ? target_->unreachable() : std::nullopt, false);
  return flags;
}

void NetworkReachability::check() {
  if (target_ && target_->readingWaits()) {
    startCheck();
    return;
  }
  const Flags flags = target_ ? target_->currentFlags() : 0;
  found(flags, target_ ? target_->unreachable() : std::nullopt, true);
}

void NetworkReachability::startCheck() {
  if (checking_) return;
  checking_ = true;
  Ref<RunLoop> loop(&RunLoop::current());
  try {
    // Nothing of this object goes to the thread but what it reads: the target it shares, and the
    // flag that tells the answer, back on the loop, whether this still exists to take it.
    std::thread([target = target_, loop, alive = alive_, self = this] {
      const Flags flags = target->currentFlags();
      const std::optional<plat::Unreachable> why = target->unreachable();
      loop->perform([alive, self, flags, why] {
        if (*alive) self->found(flags, why, true);
      });
    }).detach();
  } catch (const std::system_error& error) {
    checking_ = false;
    plat::Log("reachability: no thread to check on (%s); the next check tries again", error.what());
  }
}

void NetworkReachability::found(Flags flags, std::optional<plat::Unreachable> why, bool report) {
  checking_ = false;
  const std::optional<Flags> previous = lastFlags_;
  lastFlags_ = flags;
  unreachable_ = why;
  if (!report || (previous && *previous == flags)) return;
  if (callback_) callback_(flags);
}

}  // namespace ns
