// OAuth percent-escaping and the IP-address test.
#include "social/foundation/oauth/URLEscapingAdditions.h"

#include <cctype>

#include "platform/ns/strings/PercentEncoding.h"

namespace URLEscapingAdditions {
namespace {

// Percent-escapes text and URLs through one byte test and checks host text for four dotted
// numbers; testing below 0x80 first keeps isalnum's locale from admitting a byte of a multi-byte
// character.
bool isUnreserved(unsigned char c) {
  return c < 0x80 && (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~');
}

}  // namespace

std::string stringByAddingURIPercentEscapes(std::string_view text) {
  return ns::percentEscape(text, isUnreserved);
}

std::string stringByAddingURIPercentEscapes(const ns::URL& url) {
  return stringByAddingURIPercentEscapes(url.absoluteString());
}

bool isIPAddress(std::string_view text) {
  int parts = 0;
  while (true) {
    size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    if (part.empty()) return false;
    int number = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
      // Checking after each digit stops a long run before it can overflow: number is at most 254
      // here, so the next step reaches at most 2549.
      if (number > 254) return false;
    }
    ++parts;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts == 4;
}

}  // namespace URLEscapingAdditions
