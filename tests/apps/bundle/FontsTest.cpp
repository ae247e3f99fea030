// The pack's fonts against FreeType and their atlas pages: every glyph lies inside its page, its
// advance is FreeType's, its vertical offset measures down from the line top, nothing is drawn
// outside the glyph rectangles, and code points a face lacks are left out.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/assettext/AssetOptions.h"
#include "apps/fontatlas/CharacterSet.h"
#include "apps/fontatlas/GlyphAtlas.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "tests/apps/bundle/BundleTestSupport.h"
#include "tests/engine/VyrXDS/XdsTestSupport.h"

namespace {

using bundle_test::kAssets;

// The trailing slash is needed, since file names are appended directly. The DejaVu fonts must be
// installed in this folder for the FreeType comparisons to run.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// One FreeType face at a pixel size, for the oracle's measurements.
class Face {
 public:
  // A constructor cannot use ASSERT, which returns a value-less result, so failures are recorded
  // and construction goes on. The other methods need a face that did open. A width of 0 tells
  // FreeType to use the height for both.
  Face(const std::string& path, uint32_t size) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, path.c_str(), 0, &face_), 0) << path;
    if (face_ != nullptr) FT_Set_Pixel_Sizes(face_, 0, size);
  }
  // The face belongs to the library, so it is released first.
  ~Face() {
    if (face_ != nullptr) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // A copy would release the same FreeType handles a second time.
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // FreeType gives index 0 to a code point that the face does not map.
  bool Has(uint32_t code_point) const { return FT_Get_Char_Index(face_, code_point) != 0; }
  // Uses the atlas's own load flags, so both sides measure the same rendering. The returned slot
  // belongs to the face and is overwritten by the next Load, so read it before loading another
  // glyph.
  FT_GlyphSlot Load(uint32_t code_point) const {
    EXPECT_EQ(FT_Load_Char(face_, code_point, GlyphAtlas::LoadFlags()), 0);
    return face_->glyph;
  }
  // FreeType measures in 64ths of a pixel; adding 32 before the shift rounds to the nearest whole
  // one. For example 750, about 11.7 pixels, gives 782 >> 6 = 12.
  int32_t Ascender() const { return static_cast<int32_t>((face_->size->metrics.ascender + 32) >> 6); }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

class FontsTest : public bundle_test::MountedPack {};

TEST_F(FontsTest, EveryPackFontMatchesFreeTypeAndItsPage) {
  std::string list;
  std::string error;
  ASSERT_TRUE(AssetSource::ReadFile((kAssets / "fonts/fonts.fonts").string(), list, error));
  const std::vector<AssetSourceLine> fonts = AssetSource::Split(list);
  ASSERT_GE(fonts.size(), 2u);
  for (const AssetSourceLine& line : fonts) {
    const std::string name = line.words[0];
    SCOPED_TRACE(name);
    // Reading starts at word 1, because word 0 is the font's name.
    AssetOptions options(line.words, 1);
    const Face face(kFontDir + options.Text("face", ""), static_cast<uint32_t>(options.Int("size", 0)));
    std::vector<uint32_t> wanted;
    ASSERT_TRUE(CharacterSet::Parse(options.Text("chars", CharacterSet::kDefault), wanted));
    // The value is not used here; the setting is asked for before Check judges the line.
    options.Int("padding", 1);
    ASSERT_TRUE(options.Check(error)) << error;

    // The page is decoded before the font data is read, because the callback checks each glyph
    // rectangle against its size.
    bundle_test::Page page;
    std::string png;
    ASSERT_TRUE(ReadEntry("fonts/" + name + "_0.png", png));
    ASSERT_TRUE(bundle_test::DecodePng(png, page));

    int glyphs = 0;
    int tallest = 0;
    // One flag per pixel, row by row: pixel (x, y) is at y * width + x. The callback sets the
    // flags and the last loop reads them.
    std::vector<bool> covered(static_cast<std::size_t>(page.width) * page.height, false);
    class Collector : public VyrXDSNodeHandler {
     public:
      // Must be set before ProcessFile runs, since calling an empty std::function throws.
      std::function<void(void*, int)> take;
      void ProcessXDSNode(unsigned short id, void* data, int size) override {
        if (id == VyrXDSDefinitions::kFontsNode) take(data, size);
      }
    } collector;
    collector.take = [&](void* data, int size) {
      // The node must be exactly one description, so a second font in the same file would fail
      // here.
      ASSERT_EQ(static_cast<std::size_t>(size), sizeof(xds_test::FontDescription));
      const auto& description = *static_cast<const xds_test::FontDescription*>(data);
      EXPECT_STREQ(description.font_name, name.c_str());
      EXPECT_EQ(std::string(description.texture_path) + description.texture_names, "fonts/" + name + "_0");
      ASSERT_EQ(description.num_character_pages, 1);
      const xds_test::FontPage& characters = description.character_pages[0];
      for (int32_t i = 0; i < characters.num_characters; ++i, ++glyphs) {
        const xds_test::FontCharacter& glyph = characters.characters[i];
        SCOPED_TRACE(glyph.character_key);
        ASSERT_TRUE(face.Has(glyph.character_key));
        // These four checks are fatal because the marking loop below indexes `covered` with the
        // rectangle; a rectangle beyond the page would write outside the vector.
        ASSERT_LE(glyph.left, glyph.right);
        ASSERT_LE(glyph.top, glyph.bottom);
        ASSERT_LE(glyph.right, page.width);
        ASSERT_LE(glyph.bottom, page.height);
        const FT_GlyphSlot slot = face.Load(glyph.character_key);
        // Glyph width plus the space on both sides must equal the rounded advance. A glyph 5 wide
        // with offsets 1 and 1 matches an advance of 448: (448 + 32) >> 6 = 7.
        EXPECT_EQ(glyph.right - glyph.left + glyph.left_offset + glyph.right_offset,
                  (slot->advance.x + 32) >> 6);
        EXPECT_EQ(glyph.right - glyph.left, static_cast<int>(slot->bitmap.width));
        // The offset is zero or negative for a glyph at or below the line top. With an ascender of
        // 12 and a bitmap top of 9 it is -3.
        EXPECT_EQ(glyph.vertical_offset, -(face.Ascender() - slot->bitmap_top));
        // Subtracting the negative offset adds the gap above the glyph: height 9 with offset -3
        // reaches 12 pixels down from the line top.
        tallest = std::max(tallest, glyph.bottom - glyph.top - glyph.vertical_offset);
        // Right and bottom are exclusive, so an empty glyph such as a space marks nothing.
        for (uint32_t y = glyph.top; y < glyph.bottom; ++y) {
          for (uint32_t x = glyph.left; x < glyph.right; ++x) covered[y * page.width + x] = true;
        }
      }
    };
    ASSERT_EQ(VyrXDS::ProcessFile(-1, ("zqcmn:fonts/" + name + ".xds").c_str(), VyrXDSDefinitions::Fonts(),
                                  &collector, VyrXDS::READ_MODE_AS_GIVEN),
              1);
    // Every wanted code point the face has is there, and only those.
    int present = 0;
    // Parse merges repeated code points, so each wanted one counts once and the totals can be
    // compared.
    for (uint32_t code_point : wanted) present += face.Has(code_point) ? 1 : 0;
    EXPECT_EQ(glyphs, present);
    // The line spacing (the tallest glyph from the line top) includes descenders.
    const FT_GlyphSlot g = face.Load('g');
    // The right side is how far down the g reaches from the line top: an ascender of 12, a bitmap
    // top of 7 and 10 rows give 15.
    EXPECT_GE(tallest, face.Ascender() - g->bitmap_top + static_cast<int>(g->bitmap.rows));
    EXPECT_GT(tallest, face.Ascender());
    for (std::size_t pixel = 0; pixel < covered.size(); ++pixel) {
      if (!covered[pixel]) {
        // Byte 3 of each RGBA pixel is its alpha. The fatal check stops at the first stray pixel
        // instead of reporting thousands.
        ASSERT_EQ(page.rgba[pixel * 4 + 3], 0) << "ink outside the glyphs at pixel " << pixel;
      }
    }
  }
}

TEST(GlyphAtlasTest, CodePointsTheFaceLacksAreLeftOut) {
  const std::string path = std::string(kFontDir) + "DejaVuSansMono.ttf";
  const Face face(path, 12);
  constexpr uint32_t kAbsent = 0x1F600;
  // Guards the premise: if the face gained this code point, the counts below would no longer test
  // anything about absence.
  ASSERT_FALSE(face.Has(kAbsent));
  GlyphAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Build(path, 12, {'A', kAbsent, 'z'}, 2, error)) << error;
  ASSERT_EQ(atlas.glyphs().size(), 2u);
  EXPECT_EQ(atlas.glyphs()[0].code_point, static_cast<uint32_t>('A'));
  EXPECT_EQ(atlas.glyphs()[1].code_point, static_cast<uint32_t>('z'));
  // Padding keeps the glyphs apart and off the page's edges.
  EXPECT_GE(atlas.glyphs()[0].left, 2);
  EXPECT_GE(atlas.glyphs()[0].top, 2);
  EXPECT_FALSE(atlas.Build(path + ".missing", 12, {'A'}, 1, error));
}

TEST(CharacterSetTest, ParsesRangesAndRefusesNonsense) {
  std::vector<uint32_t> points;
  ASSERT_TRUE(CharacterSet::Parse(CharacterSet::kDefault, points));
  EXPECT_EQ(points.size(), 95u + 96u + 1u);
  EXPECT_EQ(points.back(), 0x20ACu);
  // `points` still holds the default set here, so this also shows that Parse replaces its output.
  // Overlaps and repeats collapse into ascending order.
  ASSERT_TRUE(CharacterSet::Parse("66,65-67,65", points));
  EXPECT_EQ(points, (std::vector<uint32_t>{65, 66, 67}));
  // The cases cover an empty list, an open range, a reversed range, a non-number, an empty item
  // and 1114112, which is 0x110000, one past the last Unicode code point.
  for (const char* bad : {"", "65-", "67-65", "a", "65,,66", "1114112"}) {
    EXPECT_FALSE(CharacterSet::Parse(bad, points)) << bad;
  }
}

}  // namespace
