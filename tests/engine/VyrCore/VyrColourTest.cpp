// VyrColour: packing into 32 bits in each byte order, truncation, out-of-range components and the
// named constants' exact bit patterns.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/VyrCore/math/VyrColour.h"

namespace {

// Padding, a further member or a virtual function would change the size and stop the build here,
// before any stored data could be misread.
static_assert(sizeof(VyrColour) == 16, "binary serialisers copy a VyrColour as four floats");

// For the colour packed from 0x12, 0x34, 0x56 and 0x78, order 0 puts alpha on top followed by red,
// green and blue. Order 1 has alpha, blue, green, red, and order 2 has red, green, blue, alpha.
TEST(VyrColour, ToUIntByteOrders) {
  struct Case {
    VyrColour colour;
    // Held as an int so that the table can also list 3 and -1, which are not among the three
    // orders and give all ones whatever the colour.
    int order;
    uint32_t expected;
  };
  // 0.5 × 255 is 127.5, which truncates to 0x7F; rounding would give 0x80.
  const VyrColour orange_ish(1, 0.5f, 0, 1);
  // Components half way between byte steps, so truncation is unambiguous: 0x12, 0x34, 0x56, 0x78.
  const VyrColour distinct(18.5f / 255, 52.5f / 255, 86.5f / 255, 120.5f / 255);
  const Case cases[] = {
      {orange_ish, 0, 0xFFFF7F00u}, {orange_ish, 1, 0xFF007FFFu},  {orange_ish, 2, 0xFF7F00FFu},
      {orange_ish, 3, 0xFFFFFFFFu}, {orange_ish, -1, 0xFFFFFFFFu}, {distinct, 0, 0x78123456u},
      {distinct, 1, 0x78563412u},   {distinct, 2, 0x12345678u},    {VyrColour::Zero, 0, 0u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.colour.ToUInt(static_cast<VyrColour::UIntByteOrder>(c.order)), c.expected)
        << "order " << c.order << std::hex << " expected 0x" << c.expected;
  }
}

TEST(VyrColour, ToUIntTruncatesEachComponent) {
  // 0.999 × 255 is 254.7, packed as 254; 0.647 × 255 is 164.98, packed as 164.
  EXPECT_EQ(VyrColour(0.999f, 0, 0, 0).ToUInt(VyrColour::RGBA), 0xFE000000u);
  // Rounding would turn the green byte into 0xA5, so the constant checks truncation as well.
  EXPECT_EQ(VyrColour::Orange.ToUInt(VyrColour::RGBA), 0xFFA400FFu);
}

TEST(VyrColour, ToUIntKeepsOutOfRangeComponentsInTheirOwnByte) {
  // Components are clamped, not wrapped: 2.0 × 255 is 510, whose low byte would be 0xFE, yet 0xFF
  // is expected. Likewise -1 gives 0 and 1.5 gives 0xFF.
  EXPECT_EQ(VyrColour(2.0f, -1.0f, 0.5f, 1.5f).ToUInt(VyrColour::RGBA), 0xFF007FFFu);
  // NaN packs as 0 and leaves the other three bytes untouched.
  EXPECT_EQ(VyrColour(NAN, 1, 1, 1).ToUInt(VyrColour::RGBA), 0x00FFFFFFu);
}

TEST(VyrColour, ConstantsWithExactBitPatterns) {
  struct Case {
    float component;
    uint32_t bits;
  };
  const Case cases[] = {
      {VyrColour::PaleYellow.r, 0x3F7EF9DBu}, {VyrColour::PaleYellow.g, 0x3F6ED917u},
      {VyrColour::PaleYellow.b, 0x3F3FBE77u}, {VyrColour::DarkBlue.r, 0x3E53F7CFu},
      {VyrColour::DarkBlue.g, 0x3E989375u},   {VyrColour::DarkBlue.b, 0x3ECAC083u},
      {VyrColour::DarkGreen.g, 0x3ECAC083u},  {VyrColour::DarkRed.r, 0x3ECAC083u},
      {VyrColour::Orange.g, 0x3F25A1CBu},
  };
  // Comparing bits leaves no tolerance, so a constant retyped with fewer digits fails even if it
  // still packs to the same bytes.
  for (const Case& c : cases) EXPECT_EQ(std::bit_cast<uint32_t>(c.component), c.bits) << c.component;
}

// Ties the constants to their packed bytes. DarkRed's red is about 0.396, and × 255 that is just
// under 101, so it packs as 0x64. Black and Zero differ in alpha alone.
TEST(VyrColour, ConstantsPacked) {
  struct Case {
    const VyrColour& colour;
    uint32_t rgba;
  };
  const Case cases[] = {
      {VyrColour::Red, 0xFF0000FFu},        {VyrColour::Green, 0x00FF00FFu},
      {VyrColour::Blue, 0x0000FFFFu},       {VyrColour::Yellow, 0xFFFF00FFu},
      {VyrColour::Magenta, 0xFF00FFFFu},    {VyrColour::Cyan, 0x00FFFFFFu},
      {VyrColour::Black, 0x000000FFu},      {VyrColour::White, 0xFFFFFFFFu},
      {VyrColour::Grey, 0x7F7F7FFFu},       {VyrColour::DarkCyan, 0x007F7FFFu},
      {VyrColour::DarkGreen, 0x196419FFu},  {VyrColour::DarkRed, 0x641919FFu},
      {VyrColour::PaleYellow, 0xFDEDBEFFu}, {VyrColour::DarkBlue, 0x344B64FFu},
      {VyrColour::Orange, 0xFFA400FFu},     {VyrColour::Zero, 0x00000000u},
  };
  for (const Case& c : cases) EXPECT_EQ(c.colour.ToUInt(VyrColour::RGBA), c.rgba) << std::hex << c.rgba;
}

}  // namespace
