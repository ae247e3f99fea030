// Hexadecimal text of bytes.
#include "platform/plat/files/HexText.h"

namespace plat {

std::string hexText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // A plain char may be signed, so without the cast a byte such as 0xE9 could give a negative
    // index into kDigits.
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::optional<std::string> bytesFromHexText(std::string_view text) {
  // An even length keeps text[at + 1] below in range; empty text passes and gives empty bytes, not
  // nullopt.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (size_t at = 0; at < text.size(); at += 2) {
    const int high = hexDigitValue(text[at]);
    const int low = hexDigitValue(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The bound lets an escape end the text: in "%41" at + 2 is 2, below the size 3, while "%4" is
    // copied as written.
    if (text[at] == '%' && at + 2 < text.size() && hexDigitValue(text[at + 1]) >= 0 &&
        hexDigitValue(text[at + 2]) >= 0) {
      decoded += static_cast<char>(hexDigitValue(text[at + 1]) * 16 + hexDigitValue(text[at + 2]));
      // With the loop's own step this passes the whole escape, so a decoded "%" starts no new one:
      // "%2541" gives "%41", not "A".
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

}  // namespace plat
