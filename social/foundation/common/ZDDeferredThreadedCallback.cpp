// Pending delegate calls: thread hop, delay, acceptance check, call.
#include "social/foundation/common/ZDDeferredThreadedCallback.h"

#include "social/foundation/common/ZDCallbackable.h"

// Carries one delegate call from scheduling to execution: construction captures target and
// arguments, the run loop supplies the right thread, an optional timer adds the delay, and the
// target is asked for consent last, just before the call. Ownership passes along with each step,
// so the object lives exactly as long as something still has to run.
void ZDDeferredThreadedCallback::deferredThreadedCallbackWith(ns::Object* target, const ZDSelector& selector,
                                                              const ns::Value& paramOne,
                                                              const ns::Value& paramTwo, ns::RunLoop& thread,
                                                              double delay) {
  ns::Ref<ZDDeferredThreadedCallback> callback = ns::Ref<ZDDeferredThreadedCallback>::adopt(
      new ZDDeferredThreadedCallback(target, selector, paramOne, paramTwo, delay));
  if (thread.isCurrent()) {
    callback->invokeCallbackWithDelay();
  } else {
    // The task holds the only reference, so the call and what it retains end on thread.
    thread.perform([callback = std::move(callback)] { callback->invokeCallbackWithDelay(); });
  }
}

ZDDeferredThreadedCallback::ZDDeferredThreadedCallback(ns::Object* target, const ZDSelector& selector,
                                                       const ns::Value& paramOne, const ns::Value& paramTwo,
                                                       double delay)
    : mTarget(target),
      mSelector(selector),
      mParamOne(paramOne),
      mParamTwo(paramTwo),
      mTimeDelay(static_cast<float>(delay)) {}

void ZDDeferredThreadedCallback::invokeCallbackWithDelay() {
  if (mTimeDelay == 0.0f) {
    invokeCallback();
    return;
  }
  // The lambda's reference keeps this object alive until the timer fires; the caller's own ends
  // sooner.
  ns::Ref<ZDDeferredThreadedCallback> self(this);
  ns::RunLoop::current().performAfterDelay(mTimeDelay, [self] { self->invokeCallback(); });
}

void ZDDeferredThreadedCallback::invokeCallback() {
  // A null target, or one that is not a ZDCallbackable, also ends here silently.
  auto* receiver = dynamic_cast<ZDCallbackable*>(mTarget.get());
  if (receiver == nullptr || !receiver->canReceiveCallbacksNow()) return;
  mSelector.perform(*mTarget, mParamOne, mParamTwo);
}
