// ZDBinaryMemorySink: a sink that collects the bytes in memory. A binary request parameter keeps the
// sink of an inner stream, so the bytes stay reachable after the writer that filled it is gone.
#pragma once

#include <cstdint>

#include "platform/ns/data/Data.h"
#include "social/core/serialization/ZDBinarySink.h"

class ZDBinaryMemorySink : public ZDBinarySink {
 public:
  ZDBinaryMemorySink() = default;
  // A sink that starts out holding data.
  explicit ZDBinaryMemorySink(ns::Data data) : mData(std::move(data)) {}

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  void write(const void* bytes, unsigned int count) override;

  const ns::Data& getNSData() const { return mData; }
  const std::uint8_t* getDataBuffer() const { return mData.bytes(); }
  unsigned int getDataSize() const { return static_cast<unsigned int>(mData.length()); }

 private:
  ns::Data mData;
};
