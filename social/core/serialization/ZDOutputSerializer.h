// ZDOutputSerializer: the base of the writing serializers; it only answers that it does not read.
#pragma once

#include "social/core/serialization/ZDISerializer.h"

class ZDOutputSerializer : public ZDISerializer {
 public:
  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;  // defined with the family's records in ZDISerializer.cpp

  bool isReading() const override { return false; }
};
