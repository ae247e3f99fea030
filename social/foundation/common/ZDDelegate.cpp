// Delegate values and their invocation.
#include "social/foundation/common/ZDDelegate.h"

#include "social/foundation/common/ZDDeferredThreadedCallback.h"
#include "social/foundation/common/ZDDelegateChained.h"

ZDDelegate::ZDDelegate(ns::Object* target, ZDSelector selector, ns::Value extraArgument)
    : mTarget(target),
      mExtraArgument(std::move(extraArgument)),
      mCallbackThread(&ns::RunLoop::main()),
      mSelector(selector) {}

ZDDelegate& ZDDelegate::operator=(const ZDDelegate& other) {
  ZDDelegate copy(other);  // first: other may be owned by what this delegate holds
  releaseOnCallbackThread();
  mTarget = copy.mTarget;
  mExtraArgument = copy.mExtraArgument;
  mCallbackThread = copy.mCallbackThread;
  mSelector = copy.mSelector;
  return *this;
}

ZDDelegate::~ZDDelegate() { releaseOnCallbackThread(); }

void ZDDelegate::releaseOnCallbackThread() {
  if (!mCallbackThread || mCallbackThread->isCurrent() || (!mTarget && mExtraArgument.isNull())) return;
  // The task takes its references before this delegate drops its own, and this thread keeps none
  // once the task is posted: whichever reference is last is dropped on the callback thread.
  auto dropThere = [target = ns::Ref<ns::Object>(mTarget.get()), extra = std::move(mExtraArgument)] {};
  mTarget.reset();
  mExtraArgument = ns::Value();
  mCallbackThread->perform(std::move(dropThere));
}

ns::Value ZDDelegate::chainedArgument(const ZDDelegate& chained) {
  return ns::Value(ZDDelegateChained::delegateWith(chained));
}

void ZDDelegate::invoke(const ns::Value& parameter, double delay) const {
  if (!isValid()) return;
  ZDDeferredThreadedCallback::deferredThreadedCallbackWith(mTarget.get(), mSelector, parameter,
                                                           mExtraArgument, *mCallbackThread, delay);
}
