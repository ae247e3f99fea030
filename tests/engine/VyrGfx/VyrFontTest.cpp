// VyrFont: string measuring (empty text, line feeds, control characters, fixed digits, scales,
// UTF-8), the one-entry glyph cache and the page search behind it, colliding keys in a page's
// index, and textures shared between fonts.
#include <gtest/gtest.h>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrGfx/VyrFont.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "tests/support/TestFontDescription.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using test_support::Glyph;
using test_support::TestFontDescription;

// Page 0: 'A' advance 12 height 14, 'B' advance 8 height 10, control 1 advance 5 height 20,
// 'é' advance 7 height 9, digits advance 6 ('1') or 9 (others, right offset 1; '7' right offset -2).
// Page 2: 'A' advance 4 height 4.
class VyrFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<VYR_FONT_CHARACTER> glyphs = {Glyph('A', 0, 0, 10, 14, 1, 1), Glyph('B', 10, 0, 18, 10),
                                              Glyph(1, 0, 0, 5, 20), Glyph(0xE9, 20, 0, 27, 9)};
    for (uint32_t digit = '0'; digit <= '9'; ++digit) {
      if (digit == '1') {
        glyphs.push_back(Glyph(digit, 0, 20, 6, 30));
      } else {
        glyphs.push_back(Glyph(digit, 0, 20, 8, 30, 0, digit == '7' ? -2 : 1));
      }
    }
    description.AddPage(0, glyphs);
    description.AddPage(2, {Glyph('A', 30, 0, 34, 4)});
  }

  TestFontDescription description;
};

TEST_F(VyrFontTest, MeasuresStrings) {
  VyrFont font(description.Get());
  struct Case {
    const char* text;
    float width, height;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"AB", 20, 14},
      {"A\nBB", 16, 28},  // the wider line; tallest glyph anywhere times two lines
      {"B\n", 8, 20},     // a trailing line feed still adds a line
      {"\x01"
       "B",
       8, 20},          // control glyph: no width, still height
      {"AZB", 20, 14},  // no glyph: nothing
      {"11", 12, 10},
      {"\xC3\xA9", 7, 9},  // one code point, not two bytes
      {"\xE9", 7, 9},      // a stray byte looks itself up
  };
  for (const Case& c : cases) {
    float width = -1, height = -1;
    font.GetWidthAndHeight(c.text, 0, &width, &height);
    EXPECT_FLOAT_EQ(width, c.width) << c.text;
    EXPECT_FLOAT_EQ(height, c.height) << c.text;
    EXPECT_FLOAT_EQ(font.GetStringWidth(c.text), c.width);
    EXPECT_FLOAT_EQ(font.GetStringHeight(c.text), c.height);
  }
  font.GetWidthAndHeight("A", 0, nullptr, nullptr);  // either out pointer may be null
  float width = 0;
  font.GetWidthAndHeight("A", 2, &width, nullptr);
  EXPECT_FLOAT_EQ(width, 4);
}

TEST_F(VyrFontTest, FixedDigitsAndScales) {
  VyrFont font(description.Get());
  EXPECT_FLOAT_EQ(font.GetFixedNumberWidth(), -1.0f);
  EXPECT_FLOAT_EQ(font.GetSmallestDigitRightOffset(), -2.0f);
  font.SetFixedWidthDigits(true);
  EXPECT_FLOAT_EQ(font.GetFixedNumberWidth(), 9.0f);
  EXPECT_FLOAT_EQ(font.GetStringWidth("11"), 18.0f);
  EXPECT_FLOAT_EQ(font.GetStringWidth("A1"), 21.0f);

  font.SetScale(2.0f, 3.0f, 1.0f);
  EXPECT_FLOAT_EQ(font.GetFixedNumberWidth(), 18.0f);
  EXPECT_FLOAT_EQ(font.GetFontMaxHeight(), 60.0f);  // the control glyph is the tallest of page 0
  EXPECT_FLOAT_EQ(font.GetCharacterFootprint('A', 0), 24.0f);
  EXPECT_FLOAT_EQ(font.GetCharacterFootprint('Z', 0), 0.0f);
  EXPECT_FLOAT_EQ(font.GetStringHeight("A"), 42.0f);
}

TEST_F(VyrFontTest, CachesTheLastGlyphAndSearchesAgainOnAnotherPage) {
  VyrFont font(description.Get());
  const VYR_FONT_CHARACTER* a = font.GetCharacter('A', 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->right, 10);
  // Page 0 changes its id: the same question is answered from the cache, not by a search.
  description.Page(0).page_id = 5;
  EXPECT_EQ(font.GetCharacter('A', 0), a);
  const VYR_FONT_CHARACTER* other_page = font.GetCharacter('A', 2);
  ASSERT_NE(other_page, nullptr);
  EXPECT_EQ(other_page->right, 34);
  EXPECT_EQ(font.GetCharacter('A', 0), nullptr);  // searched again: no page 0 any more
  EXPECT_EQ(font.GetCharacter('A', 5), a);
  EXPECT_EQ(font.GetCharacter('A', 9), nullptr);
}

TEST(VyrFont, FindsKeysThatShareAHomeSlot) {
  TestFontDescription description;
  // Four glyphs, eight slots: keys 3, 11, 19 and 27 all start at slot 3.
  description.AddPage(
      0, {Glyph(3, 0, 0, 1, 1), Glyph(11, 0, 0, 2, 1), Glyph(19, 0, 0, 3, 1), Glyph(27, 0, 0, 4, 1)});
  VyrFont font(description.Get());
  for (uint32_t key : {3u, 11u, 19u, 27u}) {
    ASSERT_NE(font.GetCharacter(key, 0), nullptr) << key;
    EXPECT_EQ(font.GetCharacter(key, 0)->right, (key + 5) / 8);
  }
  EXPECT_EQ(font.GetCharacter(35, 0), nullptr);
}

TEST(VyrFont, PagesWithoutGlyphsFindNothing) {
  TestFontDescription description;
  description.AddPage(0, {});
  description.Page(0).num_characters = 40;  // a count without an array
  description.Page(0).characters = nullptr;
  VyrFont font(description.Get());
  EXPECT_EQ(font.GetCharacter('A', 0), nullptr);
  EXPECT_FLOAT_EQ(font.GetFontMaxHeight(), 0.0f);
}

TEST(VyrFont, TwoFontsShareOneTextureResourceAttachedWhenFirstAskedFor) {
  test_support::VyrLogCapture log;
  VyrGlobalStringPool::Initialise(256, 0);
  VyrFileSystem::Initialise();
  VyrFileSystem::SetShowMissingFileError(false);
  ASSERT_TRUE(VyrGlobalResourceSet::Initialise(0, 16));
  char shared_and_own[] = "gfx_shared,gfx_own";
  char shared_only[] = "gfx_shared";
  char path[] = "fonts/";
  TestFontDescription first, second;
  first.AddPage(0, {Glyph('A', 0, 0, 1, 1)});
  second.AddPage(0, {Glyph('A', 0, 0, 1, 1)});
  first.SetTextures(shared_and_own, path);
  second.SetTextures(shared_only, path);
  {
    auto one = std::make_unique<VyrFont>(first.Get());
    auto two = std::make_unique<VyrFont>(second.Get());
    ASSERT_EQ(one->GetNumTextures(), 2);
    ASSERT_EQ(two->GetNumTextures(), 1);
    // Nothing is created or loaded until a texture is asked for: fonts that never draw load no atlas.
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource("gfx_shared"), nullptr);
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource("gfx_own"), nullptr);
    EXPECT_FALSE(log.Logged("gfx_own"));
    EXPECT_EQ(one->GetTexture(0), two->GetTexture(0));
    EXPECT_EQ(one->GetTexture(0)->GetReferenceCount(), 2);
    EXPECT_EQ(one->GetTexture(2), nullptr);
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource("gfx_shared"), one->GetTexture(0));
    // The files do not exist: the textures stay in the list with no GL texture.
    EXPECT_EQ(one->GetTexture(1)->GetTextureName(), 0u);
    EXPECT_TRUE(log.Logged("gfx_own"));
  }
  // The textures were auto-delete: the last font took them with it.
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("gfx_shared"), nullptr);
  VyrGlobalResourceSet::Cleanup();
  VyrFileSystem::Cleanup();
  VyrFileSystem::SetShowMissingFileError(true);
}

}  // namespace
