// VyrCrypt, with MD5 laid out as the RFC 1321 routines: MD5Init / MD5Update / MD5Final over a
// context, MD5Transform for one 64-byte block, Encode / Decode between little-endian bytes and
// words, and MDPrint for the hexadecimal text.
#include "engine/VyrCore/common/VyrCrypt.h"

#include <cstring>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"

namespace {

struct MD5Context {
  uint32_t state[4];   // A, B, C, D
  uint32_t count[2];   // message length in bits, low word first
  uint8_t buffer[64];  // bytes of the block being gathered
};

void MD5_memcpy(uint8_t* output, const uint8_t* input, size_t length) { std::memcpy(output, input, length); }

void MD5_memset(void* output, int value, size_t length) { std::memset(output, value, length); }

// Writes words as little-endian bytes; length is in bytes, a multiple of 4.
void Encode(uint8_t* output, const uint32_t* input, size_t length) {
  for (size_t i = 0, j = 0; j < length; ++i, j += 4) {
    output[j] = static_cast<uint8_t>(input[i]);
    output[j + 1] = static_cast<uint8_t>(input[i] >> 8);
    output[j + 2] = static_cast<uint8_t>(input[i] >> 16);
    output[j + 3] = static_cast<uint8_t>(input[i] >> 24);
  }
}

// Reads little-endian bytes into words; length is in bytes, a multiple of 4.
void Decode(uint32_t* output, const uint8_t* input, size_t length) {
  for (size_t i = 0, j = 0; j < length; ++i, j += 4) {
    output[i] = static_cast<uint32_t>(input[j]) | (static_cast<uint32_t>(input[j + 1]) << 8) |
                (static_cast<uint32_t>(input[j + 2]) << 16) | (static_cast<uint32_t>(input[j + 3]) << 24);
  }
}

constexpr uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Per-step shift amounts, one row per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The additive constants T[i] = floor(2^32 * |sin(i + 1)|).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// One of the 64 steps; the step number fixes the round's function, the message word, the shift and
// the constant at compile time.
template <int kStep>
inline void MD5Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, const uint32_t x[16]) {
  constexpr int kRound = kStep / 16;
  uint32_t mixed;
  int word;
  if constexpr (kRound == 0) {
    mixed = (b & c) | (~b & d);
    word = kStep;
  } else if constexpr (kRound == 1) {
    mixed = (b & d) | (c & ~d);
    word = (5 * kStep + 1) % 16;
  } else if constexpr (kRound == 2) {
    mixed = b ^ c ^ d;
    word = (3 * kStep + 5) % 16;
  } else {
    mixed = c ^ (b | ~d);
    word = (7 * kStep) % 16;
  }
  a = b + RotateLeft(a + mixed + x[word] + kSine[kStep], kShift[kRound][kStep % 4]);
}

// Four steps with the registers rotated as the rounds prescribe: a, d, c, b take turns as target.
template <int kFirstStep>
inline void MD5FourSteps(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t x[16]) {
  MD5Step<kFirstStep>(a, b, c, d, x);
  MD5Step<kFirstStep + 1>(d, a, b, c, x);
  MD5Step<kFirstStep + 2>(c, d, a, b, x);
  MD5Step<kFirstStep + 3>(b, c, d, a, x);
}

template <int... kGroups>
inline void MD5AllSteps(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t x[16],
                        std::integer_sequence<int, kGroups...>) {
  (MD5FourSteps<4 * kGroups>(a, b, c, d, x), ...);
}

// Mixes one 64-byte block into the state: four rounds of sixteen steps.
void MD5Transform(uint32_t state[4], const uint8_t block[64]) {
  uint32_t x[16];
  Decode(x, block, 64);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  MD5AllSteps(a, b, c, d, x, std::make_integer_sequence<int, 16>());
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  MD5_memset(x, 0, sizeof(x));
}

void MD5Init(MD5Context* context) {
  context->count[0] = context->count[1] = 0;
  context->state[0] = 0x67452301;
  context->state[1] = 0xefcdab89;
  context->state[2] = 0x98badcfe;
  context->state[3] = 0x10325476;
}

// Adds input to the message: completes a gathered block, transforms every whole block, keeps the rest.
void MD5Update(MD5Context* context, const uint8_t* input, size_t length) {
  size_t index = (context->count[0] >> 3) & 0x3F;
  const uint64_t bits = static_cast<uint64_t>(length) << 3;
  const uint32_t low_before = context->count[0];
  context->count[0] += static_cast<uint32_t>(bits);
  if (context->count[0] < low_before) ++context->count[1];
  context->count[1] += static_cast<uint32_t>(bits >> 32);

  const size_t part_length = 64 - index;
  size_t i = 0;
  if (length >= part_length) {
    MD5_memcpy(&context->buffer[index], input, part_length);
    MD5Transform(context->state, context->buffer);
    for (i = part_length; i + 63 < length; i += 64) MD5Transform(context->state, &input[i]);
    index = 0;
  }
  MD5_memcpy(&context->buffer[index], &input[i], length - i);
}

// Pads to 56 bytes modulo 64, appends the bit length, writes the digest and clears the context.
void MD5Final(uint8_t digest[16], MD5Context* context) {
  static constexpr uint8_t kPadding[64] = {0x80};
  uint8_t bit_count[8];
  Encode(bit_count, context->count, 8);
  const size_t index = (context->count[0] >> 3) & 0x3F;
  const size_t pad_length = index < 56 ? 56 - index : 120 - index;
  MD5Update(context, kPadding, pad_length);
  MD5Update(context, bit_count, 8);
  Encode(digest, context->state, 16);
  MD5_memset(context, 0, sizeof(*context));
}

VyrString MDPrint(const uint8_t digest[16]) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  VyrString text(32, '0');
  for (int i = 0; i < 16; ++i) {
    text[2 * i] = kHexDigits[digest[i] >> 4];
    text[2 * i + 1] = kHexDigits[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace

uint32_t VyrCrypt::StringHash(const char* text) {
  return text == nullptr ? 0 : HashFunction<const char*>()(text);
}

bool VyrCrypt::XorEncrypt(const char* key, char* buffer, int length) {
  if (key == nullptr || key[0] == '\0' || (buffer == nullptr && length > 0)) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrCrypt: XorEncrypt needs a non-empty key and a buffer");
    return false;
  }
  const size_t key_length = std::strlen(key);
  for (int i = 0; i < length; ++i)
    buffer[i] = static_cast<char>(buffer[i] ^ key[static_cast<size_t>(i) % key_length]);
  return true;
}

VyrString VyrCrypt::MD5Hash(const char* data, int length) {
  MD5Context context;
  MD5Init(&context);
  if (data == nullptr || length < 0) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "VyrCrypt: MD5Hash given %d bytes at %p, hashing nothing",
                length, static_cast<const void*>(data));
  } else if (length > 0) {
    MD5Update(&context, reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(length));
  }
  uint8_t digest[16];
  MD5Final(digest, &context);
  return MDPrint(digest);
}
