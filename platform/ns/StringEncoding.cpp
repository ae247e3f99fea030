// Character-set names and decoding into UTF-8.
#include "ns/StringEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace ns {
namespace {

// Maps a character-set name to an encoding after lowering its case, and turns bytes in that
// encoding into UTF-8. UTF-8 and ASCII input is checked and then passed through unchanged, while
// Latin-1 is converted byte by byte and cannot fail.
std::string lowerCase(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// RFC 3629: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUTF8(const Data& data) {
  const uint8_t* bytes = data.bytes();
  size_t length = data.length();
  size_t at = 0;
  while (at < length) {
    uint8_t lead = bytes[at];
    size_t extra;
    // The smallest code point that needs this many bytes; a lower result is an overlong form, such
    // as C0 80 for 0.
    uint32_t minimum;
    uint32_t codePoint;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end is rejected before its bytes are read: a three-byte lead at 0
    // with length 2 gives 0 + 2 >= 2.
    if (at + extra >= length) return false;
    for (size_t index = 1; index <= extra; ++index) {
      uint8_t next = bytes[at + index];
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The upper limit matters because leads F5 to F7 pass the mask above; F5 80 80 80 would give
    // 0x140000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    at += extra + 1;
  }
  return true;
}

}  // namespace

std::optional<StringEncoding> encodingForIANACharSetName(std::string_view name) {
  std::string lowered = lowerCase(name);
  if (lowered == "utf-8" || lowered == "utf8") return StringEncoding::UTF8;
  if (lowered == "us-ascii" || lowered == "ascii" || lowered == "ansi_x3.4-1968")
    return StringEncoding::ASCII;
  if (lowered == "iso-8859-1" || lowered == "iso_8859-1" || lowered == "latin1" || lowered == "l1") {
    return StringEncoding::ISOLatin1;
  }
  return std::nullopt;
}

std::optional<std::string> stringFromData(const Data& data, StringEncoding encoding) {
  switch (encoding) {
    case StringEncoding::UTF8:
      if (!isValidUTF8(data)) return std::nullopt;
      return data.text();
    case StringEncoding::ASCII:
      if (std::any_of(data.begin(), data.end(), [](uint8_t byte) { return byte > 0x7F; }))
        return std::nullopt;
      return data.text();
    case StringEncoding::ISOLatin1: {
      std::string text;
      text.reserve(data.length());
      for (uint8_t byte : data) {
        if (byte < 0x80) {
          text += static_cast<char>(byte);
        } else {
          // Latin-1 bytes equal their code points, so those from 0x80 up need two UTF-8 bytes: E9
          // becomes C3 A9.
          text += static_cast<char>(0xC0 | (byte >> 6));
          text += static_cast<char>(0x80 | (byte & 0x3F));
        }
      }
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace ns
