// ZDDelegate: the client's callback value: a retained target, a method of it (ZDSelector), the
// retained main run loop on which the call is made, and an optional extra argument (a user parameter,
// or a ZDDelegateChained carrying the next delegate). Copied freely; invoked later.
//
// invoke never calls the target directly: it makes a ZDDeferredThreadedCallback, which calls on the
// main thread, after the delay, and only if the target's canReceiveCallbacksNow answers true at that
// moment. On the main thread with delay 0 the call happens before invoke returns; from another thread
// it happens on the main run loop's next pass. Target, argument and extra argument stay retained from
// invoke until the call is made or dropped.
//
// A delegate without a target is invalid, and invoking it does nothing. The value itself is not
// thread-safe: do not change one delegate from two threads at once (copying it is fine). A copy that
// is destroyed or assigned on another thread hands its references to the main run loop, so that a
// target (a main-thread object) never loses its last reference, and never runs its destructor, off
// the main thread.
#pragma once

#include <concepts>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDRetainedPtr.h"
#include "social/foundation/common/ZDSelector.h"

// A target is a platform object that accepts callbacks and has the method's class among its bases.
template <typename Target, typename Receiver>
concept ZDDelegateTarget = std::derived_from<Target, ns::Object> &&
    std::derived_from<Target, ZDCallbackable> && std::derived_from<Target, Receiver>;

class ZDDelegate {
 public:
  // An empty delegate: invalid, invoking it does nothing.
  ZDDelegate() = default;

  template <typename Target, typename Receiver>
  requires ZDDelegateTarget<Target, Receiver> ZDDelegate(Target* target, ZDSelector::Method<Receiver> method)
      : ZDDelegate(target, ZDSelector(method), ns::Value()) {}

  // userParam reaches the method as its second argument.
  template <typename Target, typename Receiver>
  requires ZDDelegateTarget<Target, Receiver> ZDDelegate(Target* target, ZDSelector::Method<Receiver> method,
                                                         ns::Value userParam)
      : ZDDelegate(target, ZDSelector(method), std::move(userParam)) {}

  // The method receives, as its second argument, a ZDDelegateChained holding chained; it passes its
  // result on with invokeWith.
  template <typename Target, typename Receiver>
  requires ZDDelegateTarget<Target, Receiver> ZDDelegate(Target* target, ZDSelector::Method<Receiver> method,
                                                         const ZDDelegate& chained)
      : ZDDelegate(target, ZDSelector(method), chainedArgument(chained)) {}

  ZDDelegate(const ZDDelegate&) = default;
  // Releases its own references (on the main thread, see above) and copies the other's.
  ZDDelegate& operator=(const ZDDelegate& other);
  ~ZDDelegate();

  // True when the delegate has a target and a callback thread.
  bool isValid() const { return mTarget && mCallbackThread; }

  // Calls back with parameter (null when there is nothing to pass) as the method's first argument.
  void invoke(const ns::Value& parameter = ns::Value()) const { invoke(parameter, 0.0); }
  // The same, delay seconds later.
  void invoke(const ns::Value& parameter, double delay) const;

 private:
  ZDDelegate(ns::Object* target, ZDSelector selector, ns::Value extraArgument);
  static ns::Value chainedArgument(const ZDDelegate& chained);
  // Off the callback thread: moves the target and extra argument into a task on the callback thread's
  // run loop, which drops them there. On it, or when there is nothing to drop: does nothing.
  void releaseOnCallbackThread();

  ZDRetainedPtr<ns::Object> mTarget;
  ns::Value mExtraArgument;
  ZDRetainedPtr<ns::RunLoop> mCallbackThread;
  ZDSelector mSelector;
};
