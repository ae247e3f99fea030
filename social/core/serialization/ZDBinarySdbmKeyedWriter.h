// ZDBinarySdbmKeyedWriter: the keyed binary stream with every key written as the 4-byte
// (little-endian) sdbm hash of its name, the root scope's key included. Used for inner streams that
// travel as one binary request parameter. Main thread.
#pragma once

#include "social/core/serialization/ZDBinaryKeyedWriter.h"

class ZDBinarySdbmKeyedWriter : public ZDBinaryKeyedWriter {
 public:
  // Writes into sink; the root scope opens at once.
  explicit ZDBinarySdbmKeyedWriter(ZDPointer<ZDBinarySink> sink);

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  // An ZDSdbmSerializerKey.
  ZDPointer<ZDISerializerKey> createKey(const char* name) const override;
  void writeKey(ZDISerializerKey* key) override;
};
