// ns::StringEncoding: the text encodings the platform decodes replies in, found by their IANA
// character-set names, and the decoding of bytes into the UTF-8 strings the client works with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ns/Data.h"

namespace ns {

enum class StringEncoding { UTF8, ASCII, ISOLatin1 };

// The encoding an IANA character-set name ("utf-8", "US-ASCII", "iso-8859-1", ...; any case) stands
// for; nothing for a name this platform does not know.
std::optional<StringEncoding> encodingForIANACharSetName(std::string_view name);

// The bytes decoded into UTF-8; nothing when they are not valid text in the encoding (malformed
// UTF-8, or a byte above 127 in ASCII).
std::optional<std::string> stringFromData(const Data& data, StringEncoding encoding);

}  // namespace ns
