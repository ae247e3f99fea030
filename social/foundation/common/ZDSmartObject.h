// ZDSmartObject: the base of the client's own counted classes. An intrusive reference count that
// starts at 0; the first ZDPointer raises it to 1 and the object deletes itself when a Release
// brings it from 1 back to 0. An object that is never held is never freed by the count.
// Not thread-safe: an object and its holders are used on one thread at a time (the main thread).
#pragma once

#include <cstdint>

#include "social/foundation/common/ZDRTTI.h"

class ZDSmartObject {
 public:
  ZDSmartObject() = default;
  // Copies would carry a count that does not describe their own holders.
  ZDSmartObject(const ZDSmartObject&) = delete;
  ZDSmartObject& operator=(const ZDSmartObject&) = delete;
  virtual ~ZDSmartObject() = default;

  // The type record of the object's class; subclasses with a record of their own override it.
  virtual const ZDRTTI* GetRTTI() const { return &s_RTTI; }

  // Drops one count; deletes the object when the count was 1. Only holders call it: there is no
  // matching public operation to add a count, the holder (ZDPointerHold) adds it directly.
  void Release();

  // The number of holds on the object, for diagnostics.
  std::int32_t GetRefCount() const { return refCount_; }

  static const ZDRTTI s_RTTI;

 private:
  friend struct ZDPointerHold;

  std::int32_t refCount_ = 0;
};
