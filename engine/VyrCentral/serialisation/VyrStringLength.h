// VyrStringLength: the 16-bit little-endian length in front of the characters of the binary string
// serialisers.
#pragma once

class VyrStream;

class VyrStringLength {
 public:
  VyrStringLength() = delete;

  // False for a null stream or when fewer than two bytes could be read.
  static bool Read(VyrStream* stream, unsigned long& length);
  // `length` must be at most 0xFFFF. False for a null stream or a short write.
  static bool Write(VyrStream* stream, unsigned long length);
};
