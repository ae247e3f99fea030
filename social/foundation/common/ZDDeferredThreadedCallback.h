// ZDDeferredThreadedCallback: one pending delegate call. Made by ZDDelegate::invoke, it moves to the
// callback thread (at once when that is the current thread, else as a task posted to its run loop),
// waits out the delay on that thread's run loop when there is one, asks the target whether it can
// receive callbacks, and then performs the method with the two arguments. It keeps the target and
// both arguments retained until then; the run loop keeps it alive while it waits.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDRetainedPtr.h"
#include "social/foundation/common/ZDSelector.h"

class ZDDeferredThreadedCallback final : public ns::Object {
 public:
  // Creates the call and starts it on thread: when thread is the current thread, the call (with delay
  // 0) is made before this returns. target must accept callbacks (ZDCallbackable). The call is not
  // handed back: from another thread, the caller's reference could be the last one, and would then
  // release the target off its thread.
  static void deferredThreadedCallbackWith(ns::Object* target, const ZDSelector& selector,
                                           const ns::Value& paramOne, const ns::Value& paramTwo,
                                           ns::RunLoop& thread, double delay);

 private:
  ZDDeferredThreadedCallback(ns::Object* target, const ZDSelector& selector, const ns::Value& paramOne,
                             const ns::Value& paramTwo, double delay);
  ~ZDDeferredThreadedCallback() override = default;

  // On the callback thread: calls now when the delay is exactly 0, else after the delay on the
  // current run loop.
  void invokeCallbackWithDelay();
  // Performs the call unless the target refuses callbacks at this moment.
  void invokeCallback();

  ZDRetainedPtr<ns::Object> mTarget;
  ZDSelector mSelector;
  ns::Value mParamOne;
  ns::Value mParamTwo;
  float mTimeDelay;
};
