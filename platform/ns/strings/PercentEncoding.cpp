// Percent escapes with upper-case hexadecimal digits.
#include "platform/ns/strings/PercentEncoding.h"

namespace ns {

// Copies kept bytes and expands each other byte to three characters, so the reserve covers the
// worst case. The unsigned cast keeps both table indexes within 0 to 15: byte 0xE9 becomes "%E9".
std::string percentEscape(std::string_view text, bool (*stays)(unsigned char byte)) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size() * 3);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (stays(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 0x0F];
    }
  }
  return escaped;
}

}  // namespace ns
