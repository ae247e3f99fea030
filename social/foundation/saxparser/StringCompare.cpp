// saxparser::strcasecmp: case-insensitive comparison over upper-cased signed bytes.
#include "social/foundation/saxparser/StringCompare.h"

#include <cctype>

namespace saxparser {

namespace {

// Walks two texts in step and compares upper-cased bytes as signed values, so 0x80 becomes -128
// and sorts below "A" (65).
signed char UpperByte(char c) {
  return static_cast<signed char>(std::toupper(static_cast<unsigned char>(c)) & 0xFF);
}

}  // namespace

int strcasecmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Ends are tested first because a terminator's 0 would otherwise sort above negative bytes.
    if (*a == '\0') return *b == '\0' ? 0 : -1;
    if (*b == '\0') return 1;
    const signed char ca = UpperByte(*a);
    const signed char cb = UpperByte(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
}

}  // namespace saxparser
