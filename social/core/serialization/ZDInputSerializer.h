// ZDInputSerializer: the base of reading serializers. The client has none; tests derive their
// readers from it.
#pragma once

#include "social/core/serialization/ZDISerializer.h"

class ZDInputSerializer : public ZDISerializer {
 public:
  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;  // defined with the family's records in ZDISerializer.cpp

  bool isReading() const override { return true; }
};
