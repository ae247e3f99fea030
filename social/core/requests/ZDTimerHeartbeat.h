// ZDTimerHeartbeat: the target of a repeating run-loop timer that calls a method on an object it
// does not keep alive. The timer holds the heartbeat; the heartbeat holds its target weakly, so an
// owner can keep the timer without a reference cycle. A pulse after the target is gone does
// nothing. Main thread (the timer fires on the run loop it was scheduled on).
#pragma once

#include <functional>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/Timer.h"

class ZDTimerHeartbeat final : public ns::Object {
 public:
  using Selector = std::function<void(ns::Object& target)>;

  ZDTimerHeartbeat(ns::Weak<ns::Object> target, Selector selector)
      : mTarget(std::move(target)), mSelector(std::move(selector)) {}

  // A repeating timer on the current run loop, every interval seconds calling method on target
  // (not retained). The caller invalidates the timer when done with it.
  template <typename Target>
  static ns::Ref<ns::Timer> scheduledTimerWithInterval(double interval, Target* target, void (Target::*method)()) {
    auto heartbeat = ns::make<ZDTimerHeartbeat>(
        ns::Weak<ns::Object>(target), [method](ns::Object& object) { (static_cast<Target&>(object).*method)(); });
    return ns::Timer::scheduledTimer(interval, true, [heartbeat](ns::Timer&) { heartbeat->pulse(); });
  }

  // Sends the selector to the target when it still exists.
  void pulse();

 private:
  ~ZDTimerHeartbeat() override = default;

  ns::Weak<ns::Object> mTarget;
  Selector mSelector;
};
