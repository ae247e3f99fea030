// ZDBinarySink: where a keyed binary writer puts its bytes. Counted (ZDSmartObject); main thread.
#pragma once

#include "social/foundation/common/ZDSmartObject.h"

class ZDBinarySink : public ZDSmartObject {
 public:
  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  // Appends count bytes (bytes may be null when count is 0).
  virtual void write(const void* bytes, unsigned int count) = 0;
};
