// ZDRetainedPtr<T>: the holder of platform objects (T derives from ns::Object). Taking a hold retains
// the object and dropping it releases it. A new ns::Object already carries its creator's reference,
// so wrap one made with ns::make through its ns::Ref (ZDRetainedPtr<T>(ref.get())), not from new.
#pragma once

#include "platform/ns/objects/Object.h"
#include "social/foundation/common/ZDHolder.h"

struct ZDRetainedPtrHold {
  static void Take(const ns::Object* object) { object->retain(); }
  static void Drop(const ns::Object* object) { object->release(); }
};

template <typename T>
using ZDRetainedPtr = ZDHolder<T, ZDRetainedPtrHold>;
