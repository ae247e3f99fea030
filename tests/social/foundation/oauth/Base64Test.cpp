// Base64 against the RFC 4648 vectors and OpenSSL, with the 72-character line rule and the
// buffer-capacity rule.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "social/foundation/oauth/Base64.h"
#include "tests/social/foundation/oauth/DigestTestSupport.h"

namespace {

using oauth_test::RandomBytes;

// Checks the encoder against fixed vectors, a table of lengths and OpenSSL. The tests encode
// through this helper, which asks for the estimate, gives the encoder a buffer of exactly that
// size and expects the reported size to equal it, so each of its calls tests the estimate too.
// Output is broken with "\r\n" after each full 72 characters, even when nothing follows. OpenSSL's
// text has no breaks, so they are stripped before the two are compared. The refusal test calls the
// encoder directly, since it needs buffers of other sizes.
std::string Encode(const std::vector<unsigned char>& data) {
  std::size_t size = oauth::EstimateBas64EncodedDataSize(data.size());
  std::vector<char> out(size);  // exactly the estimate, so any overrun is caught
  EXPECT_TRUE(oauth::Base64EncodeData(data.data(), data.size(), out.data(), &size));
  EXPECT_EQ(size, out.size());
  return std::string(out.begin(), out.end());
}

std::string Encode(const std::string& text) {
  return Encode(std::vector<unsigned char>(text.begin(), text.end()));
}

// OpenSSL's encoding, unbroken.
std::string OpenSslEncode(const std::vector<unsigned char>& data) {
  // Four characters for each group of three bytes begun, and one more for the terminating NUL that
  // EVP_EncodeBlock writes but leaves out of its result.
  std::vector<unsigned char> out(4 * ((data.size() + 2) / 3) + 1);
  const int size = EVP_EncodeBlock(out.data(), data.data(), static_cast<int>(data.size()));
  return std::string(out.begin(), out.begin() + size);
}

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [text, encoded] : vectors) EXPECT_EQ(Encode(std::string(text)), encoded) << text;
}

TEST(Base64, BreaksAfterEveryFullLineOf72Characters) {
  struct Case {
    std::size_t inputLength;
    std::size_t outputLength;
  };
  // 54 bytes make 72 characters, a full line, so 2 more for its break give 74. 52 bytes are padded
  // to the same 72. 55 bytes make 76 + 2 = 78, and 109 make 148 characters with two breaks, 152.
  const Case cases[] = {{20, 28}, {51, 68}, {52, 74}, {54, 74}, {55, 78}, {108, 148}, {109, 152}, {0, 0}};
  for (const Case& c : cases) {
    const std::string encoded = Encode(std::vector<unsigned char>(c.inputLength, 0xA5));
    EXPECT_EQ(encoded.size(), c.outputLength) << c.inputLength << " bytes";
    EXPECT_EQ(oauth::EstimateBas64EncodedDataSize(c.inputLength), c.outputLength);
  }
  const std::string full = Encode(std::vector<unsigned char>(54, 0xA5));
  // The break follows a full line even at the very end of the text.
  EXPECT_EQ(full.substr(72), "\r\n");
  const std::string over = Encode(std::vector<unsigned char>(55, 0xA5));
  EXPECT_EQ(over.substr(72, 2), "\r\n");
  // The second line is four characters at 74 to 77. The 55th byte stands alone in its group, so
  // the last two of them are padding.
  EXPECT_EQ(over.substr(76), "==");
}

TEST(Base64, MatchesOpenSslOnceTheLineBreaksAreRemoved) {
  std::mt19937 random(4648);
  std::uniform_int_distribution<std::size_t> length(0, 1200);
  for (int round = 0; round < 300; ++round) {
    // The first 120 rounds take the lengths 0 to 119 in turn, which covers each padding remainder
    // and both sides of the line ends at 54 and 108 bytes. The fixed seed makes a failure repeat.
    const std::vector<unsigned char> data = RandomBytes(random, round < 120 ? round : length(random));
    const std::string encoded = Encode(data);
    std::string unbroken;
    // A full line is 72 characters and its break, hence steps of 74. A shorter piece can only be
    // the last one, and it must hold no break.
    for (std::size_t at = 0; at < encoded.size(); at += 74) {
      const std::string line = encoded.substr(at, 74);
      if (line.size() == 74) {
        ASSERT_EQ(line.substr(72), "\r\n") << data.size() << " bytes, line at " << at;
      } else {
        ASSERT_EQ(line.find('\r'), std::string::npos) << data.size() << " bytes, last line";
      }
      unbroken += line.substr(0, 72);
    }
    EXPECT_EQ(unbroken, OpenSslEncode(data)) << data.size() << " bytes";
  }
}

TEST(Base64, RefusesABufferOneShortOfTheEstimate) {
  const std::vector<unsigned char> data(55, 0x42);
  const std::size_t needed = oauth::EstimateBas64EncodedDataSize(data.size());
  std::vector<char> out(needed, '#');
  // 55 bytes need 78 characters and 77 are offered. The refusal must come before anything is
  // written: the capacity and the buffer's filling stay as they were.
  std::size_t capacity = needed - 1;
  EXPECT_FALSE(oauth::Base64EncodeData(data.data(), data.size(), out.data(), &capacity));
  EXPECT_EQ(capacity, needed - 1);
  EXPECT_EQ(std::string(out.begin(), out.end()), std::string(needed, '#'));

  capacity = needed + 10;  // a larger buffer is fine and reports the size written
  std::vector<char> roomy(needed + 10, '#');
  EXPECT_TRUE(oauth::Base64EncodeData(data.data(), data.size(), roomy.data(), &capacity));
  EXPECT_EQ(capacity, needed);
  // The character just past the 78 written still holds the filling, so no terminator is added.
  EXPECT_EQ(roomy[needed], '#');
}

}  // namespace
