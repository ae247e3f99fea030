// HMAC-SHA1 against the RFC 2202 cases and, over assorted keys and messages, against OpenSSL.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <random>
#include <string>
#include <vector>

#include "social/foundation/oauth/HMACSHA1.h"
#include "tests/social/foundation/oauth/DigestTestSupport.h"

namespace {

using oauth::kSHA1DigestSize;
using oauth_test::Bytes;
using oauth_test::RandomBytes;
using oauth_test::ToHex;

// Computes HMAC-SHA1 digests as hexadecimal text and compares them with published cases and with
// OpenSSL. Both hex helpers take the text first and the key second, so the same arguments can go
// to either. The random test picks key lengths around SHA-1's 64-byte block, where the treatment
// of the key changes. The last test calls the function directly, because it passes one buffer as
// both input and output.
std::string HmacHex(const std::vector<unsigned char>& text, const std::vector<unsigned char>& key) {
  unsigned char digest[kSHA1DigestSize];
  oauth::hmac_sha1(text.data(), text.size(), key.data(), key.size(), digest);
  return ToHex(digest, sizeof digest);
}

// The buffer fits the largest digest OpenSSL has; HMAC reports the real size, 20 bytes for SHA-1,
// and just those are turned into text.
std::string OpenSslHmacHex(const std::vector<unsigned char>& text, const std::vector<unsigned char>& key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EXPECT_NE(
      HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), text.data(), text.size(), digest, &size),
      nullptr);
  return ToHex(digest, size);
}

std::vector<unsigned char> Repeated(unsigned char byte, std::size_t count) {
  return std::vector<unsigned char>(count, byte);
}

// The 80-byte keys are longer than a block and are hashed first. In the truncation case the full
// 20-byte digest is compared, not a shortened one.
TEST(HMACSHA1, Rfc2202Cases) {
  struct Case {
    std::vector<unsigned char> key;
    std::vector<unsigned char> text;
    const char* digest;
  };
  std::vector<unsigned char> countingKey;
  // Gives the 25 bytes 0x01 to 0x19 in ascending order.
  for (unsigned char b = 1; b <= 25; ++b) countingKey.push_back(b);
  const Case cases[] = {
      {Repeated(0x0b, 20), Bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
      {Bytes("Jefe"), Bytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {Repeated(0xaa, 20), Repeated(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {countingKey, Repeated(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {Repeated(0x0c, 20), Bytes("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {Repeated(0xaa, 80), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {Repeated(0xaa, 80), Bytes("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  for (const Case& c : cases) {
    const std::vector<unsigned char> keyBefore = c.key;
    EXPECT_EQ(HmacHex(c.text, c.key), c.digest) << "key length " << c.key.size();
    EXPECT_EQ(c.key, keyBefore);  // a long key is hashed in a buffer of the function's own
  }
}

TEST(HMACSHA1, MatchesOpenSslForKeysAroundTheBlockSize) {
  std::mt19937 random(2104);
  std::uniform_int_distribution<std::size_t> textLength(0, 700);
  // 63, 64 and 65 straddle the block size: a key of up to 64 bytes is padded with zeros, a longer
  // one is replaced by its digest. 19 to 21 straddle the digest size, and 0 is the empty key.
  for (std::size_t keyLength : {0, 1, 19, 20, 21, 63, 64, 65, 80, 128, 200, 1000}) {
    for (int round = 0; round < 4; ++round) {
      // Key and text come from one seeded generator, so changing the order of the draws or the
      // list of lengths changes the data of the later rounds.
      const std::vector<unsigned char> key = RandomBytes(random, keyLength);
      const std::vector<unsigned char> text = RandomBytes(random, textLength(random));
      EXPECT_EQ(HmacHex(text, key), OpenSslHmacHex(text, key))
          << "key length " << keyLength << ", text length " << text.size();
    }
  }
}

// The function has to finish reading the text before it writes the digest. The text is 28 bytes
// long, so the 20-byte digest fits over its start; a buffer shorter than 20 bytes would be
// overrun. The expected value is that of the same key and text in the table above.
TEST(HMACSHA1, DigestMayOverwriteTheText) {
  const std::vector<unsigned char> key = Bytes("Jefe");
  std::vector<unsigned char> buffer = Bytes("what do ya want for nothing?");
  oauth::hmac_sha1(buffer.data(), buffer.size(), key.data(), key.size(), buffer.data());
  EXPECT_EQ(ToHex(buffer.data(), kSHA1DigestSize), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

}  // namespace
