// The check string that signs a stored value: the value's MD5 digest text XOR-ed with a repeating key
// and read as a zero-terminated text, so a digest character equal to its key byte ends it early.
// Each remaining byte becomes the character of the same code, written as UTF-8 text, because the
// user defaults hold only UTF-8 text. Stateless.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

namespace check_string {

// The digest text XOR-ed with key (byte i with key byte i modulo the key's zero-terminated length),
// cut at the first zero byte; the bytes as they are. The digest unchanged when the key is empty.
VyrString MaskDigest(const VyrString& digest, const char* key);

// Each byte as the UTF-8 encoding of the character with the byte's code (0x80 and above take two
// bytes), so the text reads back byte for byte.
VyrString BytesAsText(const VyrString& bytes);

}  // namespace check_string
