// Character classes of XML 1.0 names beyond ASCII: the letters (base characters and ideographs) that may
// start a name, and the letters, digits, combining characters and extenders that may continue one.
// Characters outside the Basic Multilingual Plane belong to neither class.
#pragma once

#include <cstdint>

namespace saxparser {

// True when the code point (0x80 and above) may start an XML name.
bool IsNonAsciiNameStart(uint32_t codePoint);

// True when the code point (0x80 and above) may appear in an XML name after its first character.
bool IsNonAsciiNameChar(uint32_t codePoint);

}  // namespace saxparser
