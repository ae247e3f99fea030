// Percent escaping of HTTP parameter text.
#include "social/foundation/common/ZDStringUtility.h"

#include "platform/ns/strings/PercentEncoding.h"
#include "platform/plat/files/HexText.h"

namespace {

// Escapes parameter text through the platform's encoder with a byte test of its own, and undoes
// such escapes in one pass.
bool IsAsciiAlphanumeric(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool StaysUnescaped(unsigned char c) { return IsAsciiAlphanumeric(c) || c == '-' || c == '_'; }

}  // namespace

std::string ZDStringUtility::convertToValidParameter(std::string_view text) {
  return ns::percentEscape(text, StaysUnescaped);
}

std::string ZDStringUtility::convertFromValidParameter(std::string_view text) {
  std::string unescaped;
  unescaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" has size 3 and passes, while "%4" is copied as
    // it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = plat::hexDigitValue(text[i + 1]);
      const int low = plat::hexDigitValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        unescaped += static_cast<char>(high * 16 + low);
        // Skips the digits, so decoded bytes are not read again: "%2541" gives "%41", not "A".
        i += 2;
        continue;
      }
    }
    unescaped += text[i];
  }
  return unescaped;
}
