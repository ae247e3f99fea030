// Percent escaping of parameter text and its reversal.
#include <gtest/gtest.h>

#include <string>

#include "social/foundation/common/ZDStringUtility.h"

namespace {

struct EscapeCase {
  std::string text;
  std::string escaped;
};

// Each row is checked in both directions, so the table covers escaping and unescaping alike.
TEST(ZDStringUtility, EscapesAllButLettersDigitsHyphenAndUnderscore) {
  // Escaping works byte by byte: the two UTF-8 bytes of the accented letter become two escapes.
  // The last row gives its length, 5, because a plain literal would end at its leading zero byte.
  const EscapeCase cases[] = {
      {"", ""},
      {"AZaz09-_", "AZaz09-_"},
      {"a b.c", "a%20b%2Ec"},
      {"!@#$%^&*()+=\\][{}|';:\"/.,<>?`~ ",
       "%21%40%23%24%25%5E%26%2A%28%29%2B%3D%5C%5D%5B%7B%7D%7C%27%3B%3A%22%2F%2E%2C%3C%3E%3F%60%7E%20"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {std::string("\x00\x01\n\x7f\xff", 5), "%00%01%0A%7F%FF"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(ZDStringUtility::convertToValidParameter(c.text), c.escaped);
    EXPECT_EQ(ZDStringUtility::convertFromValidParameter(c.escaped), c.text);
  }
}

TEST(ZDStringUtility, EveryByteSurvivesTheRoundTrip) {
  std::string allBytes;
  // The counter is an int because a char could not reach 256 to end the loop.
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  const std::string escaped = ZDStringUtility::convertToValidParameter(allBytes);
  // The 64 are 26 + 26 letters, 10 digits, the hyphen and the underscore, so the total is 640.
  EXPECT_EQ(escaped.size(), 64u + 192u * 3u);  // 64 kept, the rest three characters each
  EXPECT_EQ(ZDStringUtility::convertFromValidParameter(escaped), allBytes);
}

TEST(ZDStringUtility, UnescapesOnlyWellFormedEscapes) {
  struct UnescapeCase {
    std::string escaped;
    std::string text;
  };
  // A percent sign without two hex digits after it stays, and the scan goes on behind it: "%%41"
  // gives "%A". Output is not unescaped again, so "%252F" stops at "%2F". A plus sign is not a
  // space here.
  const UnescapeCase cases[] = {
      {"%2e%2E", ".."},   {"a+b", "a+b"}, {"100%", "100%"}, {"%4", "%4"},
      {"%zz%41", "%zzA"}, {"%%41", "%A"}, {"%252F", "%2F"},
  };
  for (const UnescapeCase& c : cases) {
    EXPECT_EQ(ZDStringUtility::convertFromValidParameter(c.escaped), c.text) << c.escaped;
  }
}

}  // namespace
