// The type record of the counted base class and the release that ends an object's life.
#include "social/foundation/common/ZDSmartObject.h"

const ZDRTTI ZDSmartObject::s_RTTI("ZDSmartObject", nullptr, nullptr);

void ZDSmartObject::Release() {
  if (refCount_-- == 1) delete this;
}
