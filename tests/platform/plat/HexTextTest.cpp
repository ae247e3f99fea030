// Hexadecimal text of bytes: every byte value survives, malformed text is refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/plat/files/HexText.h"

namespace {

// Turns bytes into hexadecimal text and back, and checks that the two directions undo each other
// for every byte value.
TEST(PlatHexText, EveryByteRoundTripsThroughLowerCaseDigits) {
  std::string allBytes;
  for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
  const std::string text = plat::hexText(allBytes);
  EXPECT_EQ(text.substr(0, 8), "00010203");
  // Bytes 254 and 255 end the text; widening a signed char without care would spoil them.
  EXPECT_EQ(text.substr(text.size() - 4), "feff");
  EXPECT_EQ(plat::bytesFromHexText(text), allBytes);
  EXPECT_EQ(plat::bytesFromHexText("DEADbeef"), std::string("\xde\xad\xbe\xef"));
  EXPECT_EQ(plat::hexText(""), "");
  EXPECT_EQ(plat::bytesFromHexText(""), "");
}

TEST(PlatHexText, MalformedTextGivesNothing) {
  // One bad character or an odd length refuses the whole text; no leading part is returned.
  for (const char* text : {"abc", "0g", "zz", " 0", "0x1F", "-1"}) {
    EXPECT_EQ(plat::bytesFromHexText(text), std::nullopt) << text;
  }
  EXPECT_EQ(plat::hexDigitValue('F'), 15);
  EXPECT_EQ(plat::hexDigitValue('g'), -1);
  EXPECT_EQ(plat::hexDigitValue('\xff'), -1);
}

}  // namespace
