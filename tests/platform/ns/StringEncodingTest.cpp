// Character-set names, decoding into UTF-8 (validity by RFC 3629) and encoding from it; the 8-bit
// NEXTSTEP table is checked both ways against Perl's Encode table of that name.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/ns/strings/StringEncoding.h"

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

// Each upper-half byte and the UTF-8 text Perl's Encode decodes it to ("" for an unmapped byte),
// one "XX text-in-hex" line per byte.
std::vector<std::pair<int, std::string>> perlNextStepTable() {
  const char* script =
      "/usr/bin/perl -MEncode -e 'for $b (128..255) { my $c = decode(\"nextstep\", chr($b), "
      "Encode::FB_QUIET); printf \"%d %s\\n\", $b, unpack(\"H*\", encode(\"UTF-8\", $c)); }'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(script, "r"), pclose);
  std::vector<std::pair<int, std::string>> table;
  if (!pipe) return table;
  char line[64];
  while (fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    int byte = 0;
    std::string hex;
    fields >> byte >> hex;
    std::string text;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
      text += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    table.emplace_back(byte, text);
  }
  return table;
}

TEST(NsStringEncoding, NextStepUpperHalfMatchesPerlEncodeBothWays) {
  auto table = perlNextStepTable();
  ASSERT_EQ(table.size(), 128u) << "needs /usr/bin/perl with Encode";
  size_t unmapped = 0;
  for (const auto& [byte, text] : table) {
    SCOPED_TRACE(byte);
    ns::Data single = bytes({byte});
    // Perl's table leaves 0xFE out and maps 0xFF to the replacement character: both stand for nothing.
    if (text.empty() || text == "\xEF\xBF\xBD") {
      ++unmapped;
      EXPECT_EQ(ns::stringFromData(single, ns::StringEncoding::NEXTSTEP), std::nullopt);
      continue;
    }
    EXPECT_EQ(ns::stringFromData(single, ns::StringEncoding::NEXTSTEP), text);
    EXPECT_EQ(ns::dataFromString(text, ns::StringEncoding::NEXTSTEP), single);
  }
  EXPECT_EQ(unmapped, 2u) << "0xFE and 0xFF stand for nothing";
}

TEST(NsStringEncoding, EncodesOrRefuses) {
  // ASCII passes unchanged; a character outside the encoding, or malformed UTF-8, gives nothing.
  EXPECT_EQ(ns::dataFromString("abc ~", ns::StringEncoding::NEXTSTEP), ns::Data::fromString("abc ~"));
  EXPECT_EQ(ns::dataFromString("caf\xC3\xA9", ns::StringEncoding::NEXTSTEP), bytes({0x63, 0x61, 0x66, 0xDD}));
  EXPECT_EQ(ns::dataFromString("\xE2\x82\xAC", ns::StringEncoding::NEXTSTEP), std::nullopt);  // euro sign
  EXPECT_EQ(ns::dataFromString("\xE6\x97\xA5", ns::StringEncoding::NEXTSTEP), std::nullopt);
  EXPECT_EQ(ns::dataFromString("\xC3", ns::StringEncoding::NEXTSTEP), std::nullopt);
  EXPECT_EQ(ns::dataFromString("caf\xC3\xA9", ns::StringEncoding::ISOLatin1),
            bytes({0x63, 0x61, 0x66, 0xE9}));
  EXPECT_EQ(ns::dataFromString("\xC5\x81", ns::StringEncoding::ISOLatin1), std::nullopt);
  EXPECT_EQ(ns::dataFromString("\xC3\xA9", ns::StringEncoding::ASCII), std::nullopt);
  EXPECT_EQ(ns::dataFromString("\xC3\xA9", ns::StringEncoding::UTF8), bytes({0xC3, 0xA9}));
}

}  // namespace
