// White space as XML 1.0's S production defines it: exactly space, tab, CR and LF. It serves the
// XML parsers and writers and the text forms read and trimmed like XML (the data-stream text form,
// the engine's string trimming, the documents the client reads). Not isspace(), which also takes VT
// and FF and, under another locale, bytes such as 0xA0 that end a UTF-8 character; VT and FF may not
// stand in an XML document at all.
// Other grammars keep their own rule: HTTP header fields trim only space and tab, numbers are read
// as their readers define, page scripts follow their language, and what a player sees as blank
// (Unicode's spaces, characters that draw nothing) is social/dashboard/forms/ZDFieldText.h's answer.
// It lives here, in the library that uses nothing, because the engine and the client both may use it.
#pragma once

namespace saxparser {

// True for space, tab, CR and LF; false for anything else, a negative value (a byte read as a
// signed char, or an end-of-input marker) included.
constexpr bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace saxparser
