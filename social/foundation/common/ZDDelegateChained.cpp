// Delegates carried inside delegates.
#include "social/foundation/common/ZDDelegateChained.h"

// Wraps a copy of a delegate in a reference-counted object, so that an ns::Value can carry it.
ns::Ref<ZDDelegateChained> ZDDelegateChained::delegateWith(const ZDDelegate& chained) {
  ns::Ref<ZDDelegateChained> holder = ns::Ref<ZDDelegateChained>::adopt(new ZDDelegateChained());
  holder->initWith(chained);
  return holder;
}
