// A label in the pack's small font drawn on a headless GL ES context matches the test's own
// FreeType rendering of the same text from the same face and size (glyphs composited over black
// at the pen positions FreeType gives), within a small tolerance.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "framework/IPhoneApp/ui/JovLabel.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"
#include "tests/framework/IPhoneApp/uigl/GLTestSupport.h"
#include "tests/framework/IPhoneApp/uigl/PackFontSupport.h"

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPixelSize = 16;  // the pack's "small" font (assets/fonts/fonts.fonts)

// Coverage of `text` drawn by FreeType with its line top at (x, top), GL rows (bottom first).
std::vector<float> RenderWithFreeType(const char* text, int x, int top, int width, int height) {
  std::vector<float> coverage(static_cast<std::size_t>(width) * height, 0.0f);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  EXPECT_EQ(FT_New_Face(library, kFace, 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, kPixelSize);
  const int ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
  int pen = x;
  for (const char* c = text; *c != '\0'; ++c) {
    EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL), 0);
    const FT_GlyphSlot slot = face->glyph;
    const int glyph_top = top - (ascender - slot->bitmap_top);
    for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
      for (unsigned column = 0; column < slot->bitmap.width; ++column) {
        const int px = pen + slot->bitmap_left + static_cast<int>(column);
        const int py = glyph_top - 1 - static_cast<int>(row);
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        const float alpha =
            slot->bitmap.buffer[row * static_cast<unsigned>(slot->bitmap.pitch) + column] / 255.0f;
        float& out = coverage[static_cast<std::size_t>(py) * width + px];
        out = alpha + out * (1.0f - alpha);
      }
    }
    pen += static_cast<int>((slot->advance.x + 32) >> 6);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return coverage;
}

class LabelGLTest : public ui_test::UiTest {};

TEST_F(LabelGLTest, MatchesFreeTypesRenderingOfTheSameText) {
  gl_test::GLSurface gl(1, 160, 32);
  ASSERT_TRUE(gl.IsReady());
  ASSERT_TRUE(gl_test::MountPack()) << "the asset bundle is built with the tests";
  ASSERT_NE(gl_test::LoadPackFont("small")->GetFont(), nullptr);
  const char* text = "Hamburg, 1974!";
  JovObject root;
  auto* label = new JovLabel(text, "small", 20.0f, false);
  root.AddObject(label);
  label->SetPosition({4.3f, 6.0f, 0});  // snapped to 4 when drawn
  gl.Draw(root, true);
  const std::vector<uint8_t> pixels = gl.Read();
  const int top = 6 + static_cast<int>(label->GetDimensions().y);
  const std::vector<float> expected = RenderWithFreeType(text, 4, top, gl.Width(), gl.Height());
  int largest = 0;
  float ink = 0.0f;
  for (int y = 0; y < gl.Height(); ++y) {
    for (int x = 0; x < gl.Width(); ++x) {
      const float want = expected[static_cast<std::size_t>(y) * gl.Width() + x] * 255.0f;
      ink += want;
      largest = std::max(largest, static_cast<int>(std::abs(gl.Pixel(pixels, x, y)[0] - want)));
    }
  }
  EXPECT_GT(ink, 255.0f * 40);  // the text is really there
  EXPECT_LE(largest, 4);
}

}  // namespace
