// SHA-1 (FIPS 180-1) over byte buffers, for the OAuth signer's HMAC. No allocation: the running
// state lives in the caller's SHA1_CTX and each call works on its own stack.
#pragma once

#include <cstddef>
#include <cstdint>

namespace oauth {

inline constexpr std::size_t kSHA1DigestSize = 20;
inline constexpr std::size_t kSHA1BlockSize = 64;

// The running state of one digest.
struct SHA1_CTX {
  std::uint32_t state[5];                // chaining values
  std::uint32_t count[2];                // message length in bits: [0] low 32 bits, [1] high 32 bits
  unsigned char buffer[kSHA1BlockSize];  // bytes of the block not yet compressed
};

// Sets the initial chaining values and a length of 0.
void SHA1Init(SHA1_CTX* context);

// Adds len bytes of data to the message (data may be null when len is 0).
void SHA1Update(SHA1_CTX* context, const unsigned char* data, std::size_t len);

// Pads the message, writes the 20-byte digest (chaining values big-endian, first value first) and
// clears the context to zero; SHA1Init must run before the context is used again.
void SHA1Final(unsigned char digest[kSHA1DigestSize], SHA1_CTX* context);

// Compresses one 64-byte block (words read big-endian) into the five chaining values.
void SHA1Transform(std::uint32_t state[5], const unsigned char buffer[kSHA1BlockSize]);

}  // namespace oauth
