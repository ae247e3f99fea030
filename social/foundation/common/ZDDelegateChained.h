// ZDDelegateChained: a delegate carried as another delegate's extra argument. A layer that puts its
// own handling in front of a caller's delegate receives this as its method's second argument, does
// its work, and passes its result on with invokeWith.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDDelegateChained final : public ns::Object {
 public:
  // A new object holding a copy of chained.
  static ns::Ref<ZDDelegateChained> delegateWith(const ZDDelegate& chained);

  // Invokes the chained delegate with no parameter, with parameter, or with parameter after delay seconds.
  void invoke() const { mChainedDelegate.invoke(); }
  void invokeWith(const ns::Value& parameter) const { mChainedDelegate.invoke(parameter); }
  void invokeWith(const ns::Value& parameter, double delay) const {
    mChainedDelegate.invoke(parameter, delay);
  }

 private:
  ZDDelegateChained() = default;
  ~ZDDelegateChained() override = default;
  void initWith(const ZDDelegate& chained) { mChainedDelegate = chained; }

  ZDDelegate mChainedDelegate;
};
