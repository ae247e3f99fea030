// White space is one rule, XML 1.0's S: the characters saxparser::IsWhiteSpace takes, and the parser
// taking the same ones in text and between attributes.
#include <gtest/gtest.h>

#include <string>

#include "social/foundation/saxparser/WhiteSpace.h"
#include "tests/social/foundation/saxparser/ParseRecorder.h"

namespace saxparser_test {
namespace {

struct Character {
  const char* name;
  std::string bytes;
  bool isWhiteSpace;
  const char* textEvent;  // what "<a>character</a>" delivers; "" when the parser refuses the character
};

// VT and FF are what isspace() takes beyond XML, and may not stand in a document at all; the no-break
// space is text.
const Character kCharacters[] = {
    {"space", " ", true, "ws: "},
    {"tab", "\t", true, "ws:\t"},
    {"CR", "\r", true, "ws:\n"},
    {"LF", "\n", true, "ws:\n"},
    {"VT", "\v", false, ""},
    {"FF", "\f", false, ""},
    {"NBSP", "\xC2\xA0", false, "chars:\xC2\xA0"},
};

TEST(WhiteSpace, IsSpaceTabCrAndLfAndNothingElse) {
  for (const Character& c : kCharacters) {
    for (const char byte : c.bytes) {
      EXPECT_EQ(saxparser::IsWhiteSpace(byte), c.isWhiteSpace) << c.name;
      EXPECT_EQ(saxparser::IsWhiteSpace(static_cast<unsigned char>(byte)), c.isWhiteSpace) << c.name;
    }
  }
  // NEL, and A0 alone (a no-break space in Latin-1): bytes that isspace() takes under some locales.
  EXPECT_FALSE(saxparser::IsWhiteSpace(0x85));
  EXPECT_FALSE(saxparser::IsWhiteSpace(0xA0));
  EXPECT_FALSE(saxparser::IsWhiteSpace(-1));
}

TEST(WhiteSpace, TheParserTakesTheSameCharacters) {
  for (const Character& c : kCharacters) {
    SCOPED_TRACE(c.name);
    const ParseRecord text = Record("<a>" + c.bytes + "</a>");
    if (*c.textEvent != '\0') {
      ASSERT_EQ(text.result, 1);
      EXPECT_EQ(text.events[2], c.textEvent);
    } else {
      EXPECT_EQ(text.code, saxparser::kErrorIllegalCharacter);
    }
    EXPECT_EQ(Record("<a x='1'" + c.bytes + "y='2'/>").result == 1, c.isWhiteSpace);
  }
}

}  // namespace
}  // namespace saxparser_test
