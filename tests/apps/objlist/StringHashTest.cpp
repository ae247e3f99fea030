// MathFuncs::stringHash: the djb2 keys of object-list attributes, against hand-worked values and a
// 64-bit reference for long texts where the 32-bit arithmetic wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/GameCore3D/math/MathFuncs.h"

namespace {

// The same hash in wide arithmetic, reduced at the end: equal only if the 32-bit one wraps right.
uint32_t WideReference(const std::string& text) {
  uint64_t hash = 5381;
  for (char c : text)
    hash = hash * 33 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)));
  return static_cast<uint32_t>(hash);
}

TEST(StringHashTest, KnownValues) {
  const struct {
    const char* text;
    uint32_t hash;
  } cases[] = {
      {"", 5381u},           {"a", 177670u},  // 5381 * 33 + 97
      {"ab", 5863208u},                       // 177670 * 33 + 98
      {"\xE9", 177550u},                      // a byte above 127 counts as -23
      {"\xFF", 177572u},                      // and 0xFF as -1
      {"speed", 274671510u},                  // wraps past 2^32
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MathFuncs::stringHash(c.text), c.hash) << '"' << c.text << '"';
  }
}

TEST(StringHashTest, NullHashesLikeEmpty) { EXPECT_EQ(MathFuncs::stringHash(nullptr), 5381u); }

TEST(StringHashTest, LongAndHighBitTextsWrapLikeTheWideReference) {
  for (const std::string& text : {std::string(200, 'z'),
                                  std::string("Stra\xC3\x9F"
                                              "e caf\xC3\xA9"),
                                  std::string(64, '\x80'), std::string("team=1;jump=0.35")}) {
    EXPECT_EQ(MathFuncs::stringHash(text.c_str()), WideReference(text)) << text;
  }
}

}  // namespace
