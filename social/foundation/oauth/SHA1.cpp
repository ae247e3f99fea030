// SHA-1 compression, message padding and length counting.
#include "social/foundation/oauth/SHA1.h"

#include <bit>
#include <cstring>

namespace oauth {

namespace {

std::uint32_t LoadBigEndian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

void StoreBigEndian(std::uint32_t value, unsigned char* bytes) {
  bytes[0] = static_cast<unsigned char>(value >> 24);
  bytes[1] = static_cast<unsigned char>(value >> 16);
  bytes[2] = static_cast<unsigned char>(value >> 8);
  bytes[3] = static_cast<unsigned char>(value);
}

// The four round functions of steps 0-19, 20-39, 40-59 and 60-79 with their constants.
struct Choose {
  static constexpr std::uint32_t kConstant = 0x5A827999;
  static std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); }
};
struct Parity {
  static constexpr std::uint32_t kConstant = 0x6ED9EBA1;
  static std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
};
struct Majority {
  static constexpr std::uint32_t kConstant = 0x8F1BBCDC;
  static std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (b & c) | (d & (b | c));
  }
};
struct LastParity : Parity {
  static constexpr std::uint32_t kConstant = 0xCA62C1D6;
};

// Word t of the message schedule, kept in a 16-word ring: W[t] for t < 16 is the block's word,
// later words are rotl1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]).
std::uint32_t ScheduleWord(std::uint32_t ring[16], int t) {
  if (t < 16) return ring[t];
  ring[t & 15] = std::rotl(ring[(t + 13) & 15] ^ ring[(t + 8) & 15] ^ ring[(t + 2) & 15] ^ ring[t & 15], 1);
  return ring[t & 15];
}

// One step, with the variables renamed instead of shifted: the caller rotates the argument order,
// so that e receives the new a and b becomes the new c.
template <typename Round>
void Step(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
          std::uint32_t word) {
  e += std::rotl(a, 5) + Round::F(b, c, d) + Round::kConstant + word;
  b = std::rotl(b, 30);
}

// The twenty steps of one round, five at a time so that the renaming comes back to its start.
// Unrolled, the schedule's t < 16 test and the ring indexes are settled at compile time (about a
// third faster).
template <typename Round>
void TwentySteps(std::uint32_t v[5], std::uint32_t ring[16], int first) {
#pragma GCC unroll 4
  for (int t = first; t < first + 20; t += 5) {
    Step<Round>(v[0], v[1], v[2], v[3], v[4], ScheduleWord(ring, t));
    Step<Round>(v[4], v[0], v[1], v[2], v[3], ScheduleWord(ring, t + 1));
    Step<Round>(v[3], v[4], v[0], v[1], v[2], ScheduleWord(ring, t + 2));
    Step<Round>(v[2], v[3], v[4], v[0], v[1], ScheduleWord(ring, t + 3));
    Step<Round>(v[1], v[2], v[3], v[4], v[0], ScheduleWord(ring, t + 4));
  }
}

}  // namespace

void SHA1Transform(std::uint32_t state[5], const unsigned char buffer[kSHA1BlockSize]) {
  std::uint32_t ring[16];
  for (int i = 0; i < 16; ++i) ring[i] = LoadBigEndian(buffer + 4 * i);
  std::uint32_t v[5] = {state[0], state[1], state[2], state[3], state[4]};
  TwentySteps<Choose>(v, ring, 0);
  TwentySteps<Parity>(v, ring, 20);
  TwentySteps<Majority>(v, ring, 40);
  TwentySteps<LastParity>(v, ring, 60);
  for (int i = 0; i < 5; ++i) state[i] += v[i];
}

void SHA1Init(SHA1_CTX* context) {
  context->state[0] = 0x67452301;
  context->state[1] = 0xEFCDAB89;
  context->state[2] = 0x98BADCFE;
  context->state[3] = 0x10325476;
  context->state[4] = 0xC3D2E1F0;
  context->count[0] = 0;
  context->count[1] = 0;
}

void SHA1Update(SHA1_CTX* context, const unsigned char* data, std::size_t len) {
  if (len == 0) return;
  std::size_t buffered = (context->count[0] >> 3) % kSHA1BlockSize;
  const std::uint64_t bits =
      ((std::uint64_t{context->count[1]} << 32) | context->count[0]) + (std::uint64_t{len} << 3);
  context->count[0] = static_cast<std::uint32_t>(bits);
  context->count[1] = static_cast<std::uint32_t>(bits >> 32);

  std::size_t consumed = 0;
  if (buffered + len >= kSHA1BlockSize) {
    consumed = kSHA1BlockSize - buffered;
    std::memcpy(context->buffer + buffered, data, consumed);
    SHA1Transform(context->state, context->buffer);
    for (; len - consumed >= kSHA1BlockSize; consumed += kSHA1BlockSize) {
      SHA1Transform(context->state, data + consumed);
    }
    buffered = 0;
  }
  if (consumed < len) std::memcpy(context->buffer + buffered, data + consumed, len - consumed);
}

void SHA1Final(unsigned char digest[kSHA1DigestSize], SHA1_CTX* context) {
  unsigned char length[8];
  StoreBigEndian(context->count[1], length);
  StoreBigEndian(context->count[0], length + 4);

  // 0x80, then zeros up to 56 bytes into a block, then the length taken before padding.
  static constexpr unsigned char kPadding[kSHA1BlockSize] = {0x80};
  const std::size_t buffered = (context->count[0] >> 3) % kSHA1BlockSize;
  SHA1Update(context, kPadding, buffered < 56 ? 56 - buffered : 120 - buffered);
  SHA1Update(context, length, sizeof length);

  for (int i = 0; i < 5; ++i) StoreBigEndian(context->state[i], digest + 4 * i);
  std::memset(context, 0, sizeof *context);
}

}  // namespace oauth
