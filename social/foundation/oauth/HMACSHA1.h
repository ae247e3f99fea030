// HMAC-SHA1 (RFC 2104, 64-byte blocks): the OAuth request signature. No allocation.
#pragma once

#include <cstddef>

#include "social/foundation/oauth/SHA1.h"

namespace oauth {

// Writes the 20-byte HMAC-SHA1 of text under key into digest. A key longer than 64 bytes is first
// replaced by its SHA-1 digest in a buffer of this function; the caller's key is only read. text or
// key may be null when its length is 0; digest may be the text's own buffer.
void hmac_sha1(const unsigned char* text, std::size_t text_len, const unsigned char* key, std::size_t key_len,
               unsigned char digest[kSHA1DigestSize]);

}  // namespace oauth
