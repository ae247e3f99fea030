// One path segment from an outside value.
#include "social/core/requests/ZDPathSegment.h"

#include <algorithm>

namespace {

// Guards request paths on both sides of formatting: ZDPathSegment escapes a value before it goes
// in, and ZDPathLacksASegment looks at the finished path for the hole an empty value left. Both
// are pure functions on bytes; an empty value passes the first unchanged and is caught by the
// second.
bool isUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

// ".xml", ".blob": what follows an id in a path, with no id before it.
bool isExtensionAlone(std::string_view segment) {
  return segment.size() > 1 && segment.front() == '.' &&
         std::all_of(segment.begin() + 1, segment.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

}  // namespace

std::string ZDPathSegment(std::string_view value) {
  if (value == "@me" || value == "me") return std::string(value);
  // True for an empty value too, which does no harm as the loop then has nothing to escape. ".."
  // becomes "%2E%2E", while "a.b" keeps its dot.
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

bool ZDPathLacksASegment(std::string_view path) {
  path = path.substr(0, path.find('?'));
  if (path.starts_with('/')) path.remove_prefix(1);
  // Takes off one slash only, so "users//" becomes "users/" and its last segment is still found
  // empty.
  if (path.ends_with('/')) path.remove_suffix(1);
  for (size_t start = 0;;) {
    const size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty() || isExtensionAlone(segment)) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}
