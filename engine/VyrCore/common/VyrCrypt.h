// VyrCrypt: the engine's small static crypt module: a 32-bit string hash (the key of type and
// property names), an in-place XOR with a repeating key, and MD5 digests as hexadecimal text.
// Stateless; safe on any thread.
#pragma once

#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"

class VyrCrypt {
 public:
  VyrCrypt() = delete;

  // Hash of a NUL-terminated text, bytes taken as signed; the same hash the name index uses.
  // The empty text and a null pointer hash to 0.
  static uint32_t StringHash(const char* text);

  // buffer[i] ^= key[i % strlen(key)] for i in [0, length). True when done; false, with the buffer
  // unchanged, when the key is null or empty or the buffer is null with a positive length.
  static bool XorEncrypt(const char* key, char* buffer, int length);

  // MD5 (RFC 1321) of length bytes as 32 lower-case hexadecimal digits. A negative length or a null
  // pointer hashes as the empty message.
  static VyrString MD5Hash(const char* data, int length);
};
