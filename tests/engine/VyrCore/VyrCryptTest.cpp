// VyrCrypt: string hash values, XOR round trips, and MD5 against RFC 1321's suite and md5sum.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/VyrCore/common/VyrCrypt.h"

namespace {

// Each character is added to the hash so far times 16, so "ab" is 97 × 16 + 98 = 1650. For "\xE9"
// the sum is 0xFFFFFFE9; its top four bits, moved down to bit 4, give 0xF0, and XOR with that
// makes 0xFFFFFF19. "caf" gives 0x6976, and 0x69760 - 23 is 0x69749.
TEST(VyrCrypt, StringHashValues) {
  const struct {
    const char* text;
    uint32_t hash;
  } cases[] = {
      {"", 0u},
      {"a", 97u},
      {"ab", 97u * 16 + 98},
      {"ABCDEFGHI", 0x6789EEA9u},  // top bits folded in at bit 4 and left set
      {"VyrObjectProperties", 0x33678DF3u},
      {"\xE9", 0xFFFFFF19u},  // 0xE9 counts as -23, not 233
      {"caf\xE9", 0x00069749u},
  };
  for (const auto& c : cases) EXPECT_EQ(VyrCrypt::StringHash(c.text), c.hash) << c.text;
  // A null pointer hashes like the empty string, so a hash of 0 cannot tell the two apart.
  EXPECT_EQ(VyrCrypt::StringHash(nullptr), 0u);
}

TEST(VyrCrypt, XorEncryptRepeatsTheKeyAndRoundTrips) {
  char buffer[7] = {};
  // XOR with zero bytes leaves the key itself in the buffer, so the output shows directly how a
  // three-character key repeats over seven bytes.
  ASSERT_TRUE(VyrCrypt::XorEncrypt("abc", buffer, 7));
  EXPECT_EQ(std::string(buffer, 7), "abcabca");

  // Bytes of every value, NUL and high bytes included, come back after a second pass.
  std::string original(300, '\0');
  // 7 is odd, so i * 7 runs through all 256 byte values in the first 256 steps before it repeats.
  for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>(i * 7);
  std::string data = original;
  const char* key = "k\xF0y!";
  ASSERT_TRUE(VyrCrypt::XorEncrypt(key, data.data(), static_cast<int>(data.size())));
  EXPECT_NE(data, original);
  // The key has four characters, so byte 5 meets the key at 5 mod 4 = 1, which is 0xF0: 0x23
  // becomes 0xD3.
  EXPECT_EQ(static_cast<unsigned char>(data[5]), static_cast<unsigned char>(original[5] ^ '\xF0'));
  // The key starts again from its first character on each call, so the second pass meets the same
  // key bytes and cancels the first.
  ASSERT_TRUE(VyrCrypt::XorEncrypt(key, data.data(), static_cast<int>(data.size())));
  EXPECT_EQ(data, original);
}

TEST(VyrCrypt, XorEncryptRefusesAMissingKeyAndLeavesTheBuffer) {
  char buffer[] = "plain";
  EXPECT_FALSE(VyrCrypt::XorEncrypt("", buffer, 5));
  EXPECT_FALSE(VyrCrypt::XorEncrypt(nullptr, buffer, 5));
  EXPECT_FALSE(VyrCrypt::XorEncrypt("key", nullptr, 5));
  EXPECT_STREQ(buffer, "plain");
  // A length of zero or less is not an error: the call succeeds and changes nothing. A missing key
  // or buffer does fail.
  EXPECT_TRUE(VyrCrypt::XorEncrypt("key", buffer, 0));
  EXPECT_TRUE(VyrCrypt::XorEncrypt("key", buffer, -3));
  EXPECT_STREQ(buffer, "plain");
}

TEST(VyrCrypt, MD5HashAnswersTheRfc1321Suite) {
  const struct {
    const char* message;
    const char* digest;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& entry : suite) {
    // The string supplies the length, which MD5Hash takes separately instead of looking for a
    // terminator.
    const std::string message = entry.message;
    EXPECT_EQ(VyrCrypt::MD5Hash(message.data(), static_cast<int>(message.size())), entry.digest) << message;
  }
}

TEST(VyrCrypt, MD5HashOfNothingIsTheEmptyDigest) {
  const char* empty_digest = "d41d8cd98f00b204e9800998ecf8427e";
  EXPECT_EQ(VyrCrypt::MD5Hash("abc", 0), empty_digest);
  EXPECT_EQ(VyrCrypt::MD5Hash("abc", -1), empty_digest);
  // A null message counts as empty whatever length is given, so the pointer is not read.
  EXPECT_EQ(VyrCrypt::MD5Hash(nullptr, 10), empty_digest);
}

// Writes the bytes to a file of a private temporary folder and runs md5sum on it.
class Md5sumOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it has
    // chosen.
    char folder_template[] = "/tmp/vyrcrypt-XXXXXX";
    ASSERT_NE(mkdtemp(folder_template), nullptr);
    folder_ = folder_template;
    path_ = folder_ + "/data";
  }
  void TearDown() override {
    // The file goes first, since rmdir removes none but empty directories.
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }

  std::string Digest(const std::vector<char>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // md5sum opens the file.
    std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string command = "md5sum '" + path_ + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "popen failed";
    char line[256] = {};
    const bool has_line = std::fgets(line, sizeof(line), pipe) != nullptr;
    // Called before the result is judged, so the pipe is closed and the child reaped on the
    // failure path too.
    const int status = pclose(pipe);
    // The failure texts cannot equal a 32-digit digest, so they fail the comparison and show up in
    // its message.
    if (!has_line || status != 0) return "md5sum failed";
    // md5sum prints 32 hex digits followed by the file name; the digits are kept.
    return std::string(line, 32);
  }

  std::string folder_;
  std::string path_;
};

// Padding adds one byte and an eight-byte length, so 55 bytes fill a block exactly (55 + 1 + 8 =
// 64) and 56 need a second one. The same step recurs at 119 and 120.
TEST_F(Md5sumOracle, MD5HashMatchesMd5sumAcrossBlockBoundaries) {
  // Around the 56-byte padding limit and the 64-byte block, two blocks, and a large odd size.
  const int lengths[] = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, (1 << 20) + 13};
  // A fixed seed, so a failing length fails again with the same bytes.
  std::mt19937 random(20240613);
  for (const int length : lengths) {
    std::vector<char> bytes(static_cast<size_t>(length));
    for (char& byte : bytes) byte = static_cast<char>(random());
    EXPECT_EQ(std::string(VyrCrypt::MD5Hash(bytes.data(), length)), Digest(bytes)) << length << " bytes";
  }
}

}  // namespace
