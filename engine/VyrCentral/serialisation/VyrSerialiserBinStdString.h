// VyrSerialiserBinStdString: the binary form of a VyrString: a 16-bit little-endian length, then
// the characters.
//
// Threads: no state.
#pragma once

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrSerialiserBinStdString : public VyrSerialiser {
 public:
  static constexpr unsigned long kMaxLength = 0xFFFF;

  // `value` points at a VyrString, replaced only when the length and every character were read.
  bool DeSerialise(VyrStream* stream, void* value) override;
  // False for a string longer than kMaxLength (nothing is written) or a short write.
  bool Serialise(const void* value, VyrStream* stream) override;
  unsigned long GetResidentSize() override { return sizeof(VyrString); }
};
