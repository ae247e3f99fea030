// Reading one UTF-8 character.
#include "platform/ns/strings/Utf8Character.h"

namespace ns {

// Takes length, first bits and smallest allowed value from the lead byte, then adds six bits per
// continuation byte. Each failure reports length 1, so a caller's loop always advances.
Utf8Character readUtf8Character(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2, value = first & 0x1F, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, value = first & 0x0F, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, value = first & 0x07, least = 0x10000;
  } else {
    return {kNotUtf8, 1};
  }
  if (text.size() - at < length) return {kNotUtf8, 1};
  for (std::size_t index = 1; index < length; ++index) {
    const unsigned char next = byte(at + index);
    if ((next & 0xC0) != 0x80) return {kNotUtf8, 1};
    value = (value << 6) | (next & 0x3F);
  }
  // These forms have correct bit patterns but forbidden values: C0 AF, for example, gives 0x2F,
  // below the two-byte minimum of 0x80.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kNotUtf8, 1};
  return {value, length};
}

}  // namespace ns
