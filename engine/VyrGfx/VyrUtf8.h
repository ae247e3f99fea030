// VyrUtf8: code points out of UTF-8 text, for glyph keys. ASCII gives its bytes; a byte that does
// not start a well-formed sequence gives its own value (so stray Latin-1 bytes still find glyphs)
// and decoding goes on at the next byte.
#pragma once

#include <cstddef>
#include <cstdint>

class VyrUtf8 {
 public:
  VyrUtf8() = delete;

  // The code point starting at `offset` (which must be below `length`); moves `offset` past it.
  static uint32_t Next(const char* text, std::size_t length, std::size_t& offset);
};
