// MathFuncs: small numeric helpers of the 3D game core. stringHash gives the keys under which
// object-list files store their attributes, so the asset tools and the game must agree on it bit
// for bit: djb2 over the text's bytes taken as signed 8-bit values, in wrapping 32-bit arithmetic.
#pragma once

#include <cstdint>

class MathFuncs {
 public:
  MathFuncs() = delete;

  // djb2 of a NUL-terminated text: 5381, then hash * 33 + byte for each byte (bytes above 127
  // count as negative). A null text hashes like the empty one.
  static uint32_t stringHash(const char* text);
};
