// VyrUtf8: a strict decoder (no overlong forms, no surrogates, nothing above U+10FFFF).
#include "engine/VyrGfx/VyrUtf8.h"

// Decodes one code point by taking the sequence length from the lead byte, then folding in six
// bits per following byte. Each refusal returns the lead byte and advances by one, so a caller's
// loop always moves forward.
uint32_t VyrUtf8::Next(const char* text, std::size_t length, std::size_t& offset) {
  const auto byte = [&](std::size_t at) { return static_cast<uint8_t>(text[at]); };
  const uint8_t lead = byte(offset);
  int extra = 0;
  uint32_t code = 0;
  uint32_t minimum = 0;
  if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07u;
    minimum = 0x10000;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    extra = 2;
    code = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    extra = 1;
    code = lead & 0x1Fu;
    minimum = 0x80;
  }
  // With extra 2, three bytes must remain; two left means a cut-off sequence.
  if (extra == 0 || length - offset <= static_cast<std::size_t>(extra)) {
    ++offset;
    return lead;
  }
  for (int i = 1; i <= extra; ++i) {
    const uint8_t next = byte(offset + i);
    if ((next & 0xC0u) != 0x80u) {
      ++offset;
      return lead;
    }
    // E2 82 AC runs 0x2, 0x82, 0x20AC.
    code = code << 6 | (next & 0x3Fu);
  }
  // E0 80 80 gives 0, below 0x800, so it is refused as overlong.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++offset;
    return lead;
  }
  offset += static_cast<std::size_t>(extra) + 1;
  return code;
}
