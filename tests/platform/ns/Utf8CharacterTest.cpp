// The one reading of a UTF-8 character: each length at its least and most, and every way a byte
// starts none (RFC 3629), read as one byte so that reading goes on after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ns/strings/Utf8Character.h"

namespace {

TEST(NsUtf8Character, ReadsEachLengthAndTakesABrokenSequenceAsOneByte) {
  const struct {
    std::string text;
    char32_t value;
    std::size_t length;
  } cases[] = {
      {std::string(1, '\0'), 0, 1},
      {"\x7F", 0x7F, 1},
      {"\xC2\x80", 0x80, 2},
      {"\xDF\xBF", 0x7FF, 2},
      {"\xE0\xA0\x80", 0x800, 3},
      {"\xEF\xBF\xBD", 0xFFFD, 3},
      {"\xF0\x90\x80\x80", 0x10000, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\xE2\x80\xA8x", 0x2028, 3},               // what follows is not read
      {"\x80", ns::kNotUtf8, 1},                  // a continuation alone
      {"\xC3", ns::kNotUtf8, 1},                  // cut short
      {"\xE2\x80", ns::kNotUtf8, 1},              // cut short after two
      {"\xC0\xAF", ns::kNotUtf8, 1},              // overlong "/"
      {"\xE0\x9F\xBF", ns::kNotUtf8, 1},          // overlong U+07FF
      {"\xED\xA0\x80", ns::kNotUtf8, 1},          // a surrogate
      {"\xF4\x90\x80\x80", ns::kNotUtf8, 1},      // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", ns::kNotUtf8, 1},  // a five-byte form
      {"\xE2\x28\xA1", ns::kNotUtf8, 1},          // a broken continuation
      {"\xFF", ns::kNotUtf8, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const ns::Utf8Character read = ns::readUtf8Character(c.text, 0);
    EXPECT_EQ(read.value, c.value);
    EXPECT_EQ(read.length, c.length);
  }
  // Read from the middle of a text, a character ends at the text's end, not past it.
  const std::string text = "a\xC3\xA9\xE2\x82";
  EXPECT_EQ(ns::readUtf8Character(text, 1).value, 0xE9u);
  EXPECT_EQ(ns::readUtf8Character(text, 3).value, ns::kNotUtf8);
  EXPECT_EQ(ns::readUtf8Character(text, 4).value, ns::kNotUtf8);
}

}  // namespace
