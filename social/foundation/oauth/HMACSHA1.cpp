// HMAC over SHA-1: inner digest under the 0x36 pad, outer digest under the 0x5c pad.
#include "social/foundation/oauth/HMACSHA1.h"

#include <cstring>

namespace oauth {

// Hashes in two SHA-1 passes that share one context, re-initialised before each pass. The digest
// buffer carries the inner result into the outer pass.
void hmac_sha1(const unsigned char* text, std::size_t text_len, const unsigned char* key, std::size_t key_len,
               unsigned char digest[kSHA1DigestSize]) {
  SHA1_CTX context;
  unsigned char hashedKey[kSHA1DigestSize];
  // A 64-byte key is used as it is, while one of 65 shrinks to 20 bytes, so the copies below
  // cannot overrun the pads.
  if (key_len > kSHA1BlockSize) {
    SHA1Init(&context);
    SHA1Update(&context, key, key_len);
    SHA1Final(hashedKey, &context);
    key = hashedKey;
    key_len = kSHA1DigestSize;
  }

  unsigned char innerPad[kSHA1BlockSize] = {};
  unsigned char outerPad[kSHA1BlockSize] = {};
  // memcpy must not be given a null pointer, even for 0 bytes.
  if (key_len > 0) {
    std::memcpy(innerPad, key, key_len);
    std::memcpy(outerPad, key, key_len);
  }
  for (std::size_t i = 0; i < kSHA1BlockSize; ++i) {
    innerPad[i] ^= 0x36;
    outerPad[i] ^= 0x5c;
  }

  SHA1Init(&context);
  SHA1Update(&context, innerPad, kSHA1BlockSize);
  SHA1Update(&context, text, text_len);
  // First write to digest; text has been read in full by now, which is why the two may overlap.
  SHA1Final(digest, &context);

  SHA1Init(&context);
  SHA1Update(&context, outerPad, kSHA1BlockSize);
  SHA1Update(&context, digest, kSHA1DigestSize);
  SHA1Final(digest, &context);
}

}  // namespace oauth
