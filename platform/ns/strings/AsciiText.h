// Small tests and comparisons of ASCII text, as protocols and formats define them (not the locale's).
#pragma once

#include <strings.h>

#include <string_view>

namespace ns {

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Equal but for the case of ASCII letters.
inline bool equalsIgnoringCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && strncasecmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace ns
