// Character-set names, decoding into UTF-8 and encoding from it.
#include "platform/ns/strings/StringEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ns/strings/AsciiText.h"
#include "platform/ns/strings/Utf8Character.h"

namespace ns {
namespace {

// The characters of NEXTSTEP bytes 0x80 to 0xFF; 0 marks a byte that stands for nothing.
constexpr std::array<char32_t, 128> kNextStepUpperHalf = {
    0x00A0, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C7,  // 80
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // 88
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D9,  // 90
    0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00B5, 0x00D7, 0x00F7,  // 98
    0x00A9, 0x00A1, 0x00A2, 0x00A3, 0x2044, 0x00A5, 0x0192, 0x00A7,  // A0
    0x00A4, 0x2019, 0x201C, 0x00AB, 0x2039, 0x203A, 0xFB01, 0xFB02,  // A8
    0x00AE, 0x2013, 0x2020, 0x2021, 0x00B7, 0x00A6, 0x00B6, 0x2022,  // B0
    0x201A, 0x201E, 0x201D, 0x00BB, 0x2026, 0x2030, 0x00AC, 0x00BF,  // B8
    0x00B9, 0x02CB, 0x00B4, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9,  // C0
    0x00A8, 0x00B2, 0x02DA, 0x00B8, 0x00B3, 0x02DD, 0x02DB, 0x02C7,  // C8
    0x2014, 0x00B1, 0x00BC, 0x00BD, 0x00BE, 0x00E0, 0x00E1, 0x00E2,  // D0
    0x00E3, 0x00E4, 0x00E5, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,  // D8
    0x00EC, 0x00C6, 0x00ED, 0x00AA, 0x00EE, 0x00EF, 0x00F0, 0x00F1,  // E0
    0x0141, 0x00D8, 0x0152, 0x00BA, 0x00F2, 0x00F3, 0x00F4, 0x00F5,  // E8
    0x00F6, 0x00E6, 0x00F9, 0x00FA, 0x00FB, 0x0131, 0x00FC, 0x00FD,  // F0
    0x0142, 0x00F8, 0x0153, 0x00DF, 0x00FE, 0x00FF, 0,      0,       // F8
};

// The code points of well-formed UTF-8 text; nothing for text holding a byte that starts no character.
std::optional<std::vector<char32_t>> decodeUTF8(std::string_view text) {
  std::vector<char32_t> codePoints;
  // A character takes at least one byte, so the byte count is an upper bound for the number of
  // code points.
  codePoints.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Utf8Character character = readUtf8Character(text, at);
    // One bad byte rejects the whole text; no replacement character is put in.
    if (character.value == kNotUtf8) return std::nullopt;
    codePoints.push_back(character.value);
    at += character.length;
  }
  return codePoints;
}

// Writes the shortest UTF-8 form: the lead byte carries the length mark and the top bits, each
// following byte six more bits. U+00E9 becomes C3 A9, and U+2019 becomes E2 80 99. The code point
// is not checked, so the caller must pass a valid one.
void appendUTF8(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The character a byte stands for in a single-byte encoding; nothing when it stands for none.
std::optional<char32_t> decodeByte(uint8_t byte, StringEncoding encoding) {
  // Bytes below 0x80 are ASCII in each of the single-byte encodings, so the table needs only the
  // upper half.
  if (byte < 0x80) return byte;
  switch (encoding) {
    case StringEncoding::ISOLatin1:
      return byte;
    case StringEncoding::NEXTSTEP:
      // The table starts at byte 0x80, so byte 0xA9 reads index 0x29 and gives U+2019. A zero
      // entry must not get through as a character, since it would put a null into the text.
      if (char32_t codePoint = kNextStepUpperHalf[byte - 0x80]; codePoint != 0) return codePoint;
      return std::nullopt;
    case StringEncoding::UTF8:
    // ASCII has no characters above 0x7F. UTF-8 is not a single-byte encoding, and both public
    // functions deal with it before they get here.
    case StringEncoding::ASCII:
      break;
  }
  return std::nullopt;
}

// The byte that stands for a character in a single-byte encoding; nothing when there is none.
std::optional<uint8_t> encodeCharacter(char32_t codePoint, StringEncoding encoding) {
  // Returning early for ASCII also means that the search below never looks for 0, which would
  // match the table's unmapped entries.
  if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
  switch (encoding) {
    case StringEncoding::ISOLatin1:
      if (codePoint <= 0xFF) return static_cast<uint8_t>(codePoint);
      return std::nullopt;
    case StringEncoding::NEXTSTEP: {
      auto found = std::find(kNextStepUpperHalf.begin(), kNextStepUpperHalf.end(), codePoint);
      if (found == kNextStepUpperHalf.end()) return std::nullopt;
      // The position in the table gives the byte back: U+00C0 is at index 1 and becomes 0x81.
      return static_cast<uint8_t>(0x80 + (found - kNextStepUpperHalf.begin()));
    }
    case StringEncoding::UTF8:
    case StringEncoding::ASCII:
      break;
  }
  return std::nullopt;
}

}  // namespace

// Letter case is removed once, so the names compared below must be written in lower case. None of
// them leads to NEXTSTEP; a caller who wants that encoding has to name the enum value directly.
std::optional<StringEncoding> encodingForIANACharSetName(std::string_view name) {
  const std::string lowered = asciiLowercase(name);
  if (lowered == "utf-8" || lowered == "utf8") return StringEncoding::UTF8;
  if (lowered == "us-ascii" || lowered == "ascii" || lowered == "ansi_x3.4-1968")
    return StringEncoding::ASCII;
  if (lowered == "iso-8859-1" || lowered == "iso_8859-1" || lowered == "latin1" || lowered == "l1") {
    return StringEncoding::ISOLatin1;
  }
  return std::nullopt;
}

std::optional<std::string> stringFromData(const Data& data, StringEncoding encoding) {
  if (encoding == StringEncoding::UTF8) {
    std::string text = data.text();
    // The decoding serves only as a check here; the bytes are already UTF-8 and are returned
    // unchanged.
    if (!decodeUTF8(text)) return std::nullopt;
    return text;
  }
  std::string text;
  // This is a lower bound, since a byte above 0x7F grows to two or three bytes of UTF-8.
  text.reserve(data.length());
  for (uint8_t byte : data) {
    std::optional<char32_t> codePoint = decodeByte(byte, encoding);
    // A single unmapped byte discards what has been decoded so far, so a caller never receives
    // partial text.
    if (!codePoint) return std::nullopt;
    appendUTF8(text, *codePoint);
  }
  return text;
}

std::optional<Data> dataFromString(std::string_view text, StringEncoding encoding) {
  std::optional<std::vector<char32_t>> codePoints = decodeUTF8(text);
  // The check comes before the choice of encoding, so malformed input is refused even when the
  // target is UTF-8 and the bytes would be passed on as they are.
  if (!codePoints) return std::nullopt;
  if (encoding == StringEncoding::UTF8)
    return Data(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<uint8_t> encoded;
  encoded.reserve(codePoints->size());
  for (char32_t codePoint : *codePoints) {
    std::optional<uint8_t> byte = encodeCharacter(codePoint, encoding);
    // As in decoding, the result is all or nothing: "é" fails in ASCII but becomes E9 in ISO Latin
    // 1.
    if (!byte) return std::nullopt;
    encoded.push_back(*byte);
  }
  return Data(std::move(encoded));
}

}  // namespace ns
