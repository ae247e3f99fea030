// ZDPointer<T>: the holder of the client's counted objects (T derives from ZDSmartObject). Taking a
// hold adds one to the object's count; dropping it calls Release, which deletes the object when the
// last hold goes. A new object has count 0, so the first holder makes it count 1.
#pragma once

#include "social/foundation/common/ZDHolder.h"
#include "social/foundation/common/ZDSmartObject.h"

struct ZDPointerHold {
  static void Take(ZDSmartObject* object) { ++object->refCount_; }
  static void Drop(ZDSmartObject* object) { object->Release(); }
};

template <typename T>
using ZDPointer = ZDHolder<T, ZDPointerHold>;
