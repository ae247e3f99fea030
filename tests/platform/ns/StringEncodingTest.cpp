// Character-set names and decoding into UTF-8, with UTF-8 validity by RFC 3629.
#include <gtest/gtest.h>

#include "ns/StringEncoding.h"

namespace {

ns::Data bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> data;
  for (int value : values) data.push_back(static_cast<uint8_t>(value));
  return ns::Data(std::move(data));
}

TEST(NsStringEncoding, KnownNamesInAnyCase) {
  EXPECT_EQ(ns::encodingForIANACharSetName("UTF-8"), ns::StringEncoding::UTF8);
  EXPECT_EQ(ns::encodingForIANACharSetName("us-ascii"), ns::StringEncoding::ASCII);
  EXPECT_EQ(ns::encodingForIANACharSetName("ISO-8859-1"), ns::StringEncoding::ISOLatin1);
  EXPECT_EQ(ns::encodingForIANACharSetName("koi8-r"), std::nullopt);
  EXPECT_EQ(ns::encodingForIANACharSetName(""), std::nullopt);
}

TEST(NsStringEncoding, DecodesOrRefuses) {
  EXPECT_EQ(ns::stringFromData(bytes({0x63, 0x61, 0x66, 0xE9}), ns::StringEncoding::ISOLatin1),
            "caf\xC3\xA9");
  EXPECT_EQ(ns::stringFromData(bytes({0x63, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}), ns::StringEncoding::UTF8),
            "c\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(ns::stringFromData(bytes({0x41, 0x80}), ns::StringEncoding::ASCII), std::nullopt);
  EXPECT_EQ(ns::stringFromData(ns::Data(), ns::StringEncoding::UTF8), "");
  const std::initializer_list<int> invalidUTF8[] = {
      {0xE9},                    // Latin-1 byte alone
      {0xC3},                    // cut short
      {0xC0, 0xAF},              // overlong "/"
      {0xED, 0xA0, 0x80},        // surrogate
      {0xF4, 0x90, 0x80, 0x80},  // above U+10FFFF
      {0xE2, 0x28, 0xA1},        // bad continuation
  };
  for (const auto& invalid : invalidUTF8) {
    EXPECT_EQ(ns::stringFromData(bytes(invalid), ns::StringEncoding::UTF8), std::nullopt);
  }
}

}  // namespace
