// What white space is, for every text the engine and the client read, write or trim: XML 1.0's S,
// exactly space, tab, CR and LF. Not isspace(), which also takes VT and FF and, under another
// locale, bytes such as 0xA0 that end a UTF-8 character; VT and FF may not stand in an XML document
// at all. What a player sees as blank (Unicode's spaces, characters that draw nothing) is another
// question: social/dashboard/forms/ZDFieldText.h answers it.
// It lives here, in the library that uses nothing, because the engine and the client both may use it.
#pragma once

namespace saxparser {

// True for space, tab, CR and LF; false for anything else, a negative value (a byte read as a
// signed char, or an end-of-input marker) included.
constexpr bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace saxparser
