// ns::StringEncoding: the text encodings the platform decodes replies in, found by their IANA
// character-set names, the decoding of bytes into the UTF-8 strings the client works with, and the
// encoding of such strings into bytes. NEXTSTEP is the 8-bit encoding of the keyed binary stream:
// ASCII below 0x80, a fixed table of Latin letters, punctuation and symbols above (0xFE and 0xFF
// stand for nothing).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/data/Data.h"

namespace ns {

enum class StringEncoding { UTF8, ASCII, ISOLatin1, NEXTSTEP };

// The encoding an IANA character-set name ("utf-8", "US-ASCII", "iso-8859-1", ...; any case) stands
// for; nothing for a name this platform does not know.
std::optional<StringEncoding> encodingForIANACharSetName(std::string_view name);

// The bytes decoded into UTF-8; nothing when they are not valid text in the encoding (malformed
// UTF-8, a byte above 127 in ASCII, a byte NEXTSTEP does not map).
std::optional<std::string> stringFromData(const Data& data, StringEncoding encoding);

// The UTF-8 text encoded in the encoding; nothing when the text is not valid UTF-8 or holds a
// character the encoding cannot represent (the text is never approximated).
std::optional<Data> dataFromString(std::string_view text, StringEncoding encoding);

}  // namespace ns
