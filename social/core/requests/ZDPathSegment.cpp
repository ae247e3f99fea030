// One path segment from an outside value.
#include "social/core/requests/ZDPathSegment.h"

#include <algorithm>

namespace {

bool isUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

}  // namespace

std::string ZDPathSegment(std::string_view value) {
  if (value == "@me" || value == "me") return std::string(value);
  const bool onlyDots = std::all_of(value.begin(), value.end(), [](char c) { return c == '.'; });
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string segment;
  segment.reserve(value.size());
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte) && !(onlyDots && byte == '.')) {
      segment += c;
    } else {
      segment += '%';
      segment += kHex[byte >> 4];
      segment += kHex[byte & 0x0F];
    }
  }
  return segment;
}
