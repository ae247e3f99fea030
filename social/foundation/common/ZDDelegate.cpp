// Delegate values and their invocation.
#include "foundation/common/ZDDelegate.h"

#include "foundation/common/ZDDeferredThreadedCallback.h"
#include "foundation/common/ZDDelegateChained.h"

ZDDelegate::ZDDelegate(ns::Object* target, ZDSelector selector, ns::Value extraArgument)
    : mTarget(target),
      mExtraArgument(std::move(extraArgument)),
      mCallbackThread(&ns::RunLoop::main()),
      mSelector(selector) {}

ns::Value ZDDelegate::chainedArgument(const ZDDelegate& chained) {
  return ns::Value(ZDDelegateChained::delegateWith(chained));
}

void ZDDelegate::invoke(const ns::Value& parameter, double delay) const {
  if (!isValid()) return;
  ZDDeferredThreadedCallback::deferredThreadedCallbackWith(mTarget.get(), mSelector, parameter,
                                                           mExtraArgument, *mCallbackThread, delay);
}
