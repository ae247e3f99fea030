// ASCII case: only A-Z and a-z change, bytes at the edges of those ranges and every byte above 0x7F
// (UTF-8 sequences, Latin-1 letters) stay as they are, and comparisons stay within the views.
#include <gtest/gtest.h>

#include <string>

#include "platform/ns/strings/AsciiText.h"

namespace {

TEST(NsAsciiText, OnlyAsciiLettersChangeCase) {
  const struct {
    char byte;
    char lower;
    char upper;
  } cases[] = {
      {'A', 'a', 'A'},          {'Z', 'z', 'Z'},          {'a', 'a', 'A'},          {'z', 'z', 'Z'},
      {'M', 'm', 'M'},          {'@', '@', '@'},          {'[', '[', '['},          {'`', '`', '`'},
      {'{', '{', '{'},          {'0', '0', '0'},          {'-', '-', '-'},          {'\0', '\0', '\0'},
      {'\x80', '\x80', '\x80'}, {'\xC9', '\xC9', '\xC9'}, {'\xE9', '\xE9', '\xE9'}, {'\xFF', '\xFF', '\xFF'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.byte)));
    EXPECT_EQ(ns::asciiLowercase(c.byte), c.lower);
    EXPECT_EQ(ns::asciiUppercase(c.byte), c.upper);
  }
  // "Été à ISTANBUL": the UTF-8 bytes of É, é and à are left whole.
  const std::string text = "\xC3\x89t\xC3\xA9 \xC3\xA0 ISTANBUL";
  EXPECT_EQ(ns::asciiLowercase(text), "\xC3\x89t\xC3\xA9 \xC3\xA0 istanbul");
  EXPECT_EQ(ns::asciiUppercase(text), "\xC3\x89T\xC3\xA9 \xC3\xA0 ISTANBUL");
  EXPECT_EQ(ns::asciiLowercase(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(NsAsciiText, EqualsIgnoringCaseComparesAsciiLettersOnly) {
  const struct {
    std::string_view left;
    std::string_view right;
    bool equal;
  } cases[] = {
      {"Content-Type", "content-TYPE", true},
      {"", "", true},
      {"charset", "charset ", false},
      {"@", "`", false},  // 0x40 and 0x60 differ by the case bit but are no letters
      {"[", "{", false},
      {"\xC9", "\xE9", false},  // É and é in Latin-1: not ASCII
      {"\xC3\x89", "\xC3\xA9", false},
      {std::string_view("ab\0c", 4), std::string_view("AB\0C", 4), true},
      {std::string_view("ab\0c", 4), std::string_view("AB\0D", 4), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ns::equalsIgnoringCase(c.left, c.right), c.equal) << c.left << " / " << c.right;
    EXPECT_EQ(ns::equalsIgnoringCase(c.right, c.left), c.equal) << c.right << " / " << c.left;
  }
  // Only the views' own bytes count: the text behind a view's end is never read.
  const std::string_view page = "URL=x";
  EXPECT_TRUE(ns::equalsIgnoringCase(page.substr(0, 3), "url"));
  EXPECT_FALSE(ns::equalsIgnoringCase(page.substr(0, 2), "url"));
}

}  // namespace
