// SHA-1 against the FIPS 180-1 vectors and, over assorted lengths and splits, against OpenSSL.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "social/foundation/oauth/SHA1.h"
#include "tests/social/foundation/oauth/DigestTestSupport.h"

namespace {

using oauth::kSHA1DigestSize;
using oauth::SHA1_CTX;
using oauth_test::Bytes;
using oauth_test::RandomBytes;
using oauth_test::ToHex;

// Digest of data added in pieces of at most chunk bytes (all at once when chunk is 0).
std::string Sha1Hex(const std::vector<unsigned char>& data, std::size_t chunk = 0) {
  SHA1_CTX context;
  oauth::SHA1Init(&context);
  if (chunk == 0) chunk = std::max<std::size_t>(data.size(), 1);
  for (std::size_t at = 0; at < data.size(); at += chunk) {
    oauth::SHA1Update(&context, data.data() + at, std::min(chunk, data.size() - at));
  }
  unsigned char digest[kSHA1DigestSize];
  oauth::SHA1Final(digest, &context);
  return ToHex(digest, sizeof digest);
}

std::string OpenSslSha1Hex(const std::vector<unsigned char>& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr), 1);
  return ToHex(digest, size);
}

TEST(SHA1, PublishedVectors) {
  struct Vector {
    std::vector<unsigned char> message;
    const char* digest;
  };
  const Vector vectors[] = {
      {Bytes(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {Bytes("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::vector<unsigned char>(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const Vector& v : vectors) {
    for (std::size_t chunk :
         {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1000}}) {
      if (chunk == 1 && v.message.size() > 100000) continue;  // byte by byte is covered by the short ones
      EXPECT_EQ(Sha1Hex(v.message, chunk), v.digest) << "length " << v.message.size() << ", chunk " << chunk;
    }
  }
}

TEST(SHA1, MatchesOpenSslAcrossBlockBoundariesAndSplits) {
  std::mt19937 random(1802);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (std::size_t n : {511, 512, 513, 4095, 4096, 4097, 65536 + 55}) lengths.push_back(n);
  std::uniform_int_distribution<std::size_t> chunk(1, 150);
  for (std::size_t length : lengths) {
    const std::vector<unsigned char> data = RandomBytes(random, length);
    const std::string expected = OpenSslSha1Hex(data);
    EXPECT_EQ(Sha1Hex(data), expected) << "length " << length;
    EXPECT_EQ(Sha1Hex(data, chunk(random)), expected) << "length " << length;
  }
}

TEST(SHA1, FinalClearsTheContext) {
  SHA1_CTX context;
  oauth::SHA1Init(&context);
  const std::vector<unsigned char> data = Bytes("some bytes that stay in the block buffer");
  oauth::SHA1Update(&context, data.data(), data.size());
  unsigned char digest[kSHA1DigestSize];
  oauth::SHA1Final(digest, &context);

  const SHA1_CTX cleared{};
  EXPECT_EQ(std::memcmp(&context, &cleared, sizeof context), 0);
}

TEST(SHA1, CountsTheLengthInBitsAcrossBothWords) {
  SHA1_CTX context{};
  oauth::SHA1Init(&context);
  context.count[0] = 0xFFFFFFF8u;  // one byte short of carrying into the high word
  const unsigned char bytes[2] = {1, 2};
  oauth::SHA1Update(&context, bytes, 2);
  EXPECT_EQ(context.count[0], 8u);
  EXPECT_EQ(context.count[1], 1u);
}

}  // namespace
