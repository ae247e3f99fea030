// One interface tree (an image, a tinted and flipped image under a hidden parent, a label) draws
// the same pixels through the GL ES 1 renderer and the GL ES 2 renderer.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"
#include "tests/framework/IPhoneApp/uigl/GLTestSupport.h"
#include "tests/framework/IPhoneApp/uigl/PackFontSupport.h"
#include "tests/support/PngTestWriter.h"

namespace {

class TreeGLTest : public ui_test::UiTest {
 protected:
  // Draws the tree on a fresh context of `version` and returns the capture.
  std::vector<uint8_t> DrawTree(int version, const std::string& texture_path) {
    gl_test::GLSurface gl(version, 96, 64);
    EXPECT_TRUE(gl.IsReady());
    if (!gl.IsReady()) return {};
    auto* texture =
        new VyrTextureResourceFile(-1, "tile", VyrFilePath(texture_path.c_str()), false, true, false);
    VyrFontResource* font = gl_test::LoadPackFont("small");
    std::vector<uint8_t> pixels;
    {
      JovObject root;
      auto* image = new JovImage("tile");
      image->SetPosition({4, 4, 0});
      root.AddObject(image);
      auto* hidden = new JovObject();
      hidden->SetVisible(false, false);
      hidden->SetPosition({40, 8, 0});
      root.AddObject(hidden);
      auto* tinted = new JovImage("tile");
      tinted->SetColour(VyrColour(1.0f, 0.5f, 0.25f, 0.75f), false);
      tinted->SetFlipHorizontal(true);
      tinted->SetRotation({0, 0, 0.3f});
      hidden->AddObject(tinted);
      auto* label = new JovLabel("Goal 3", "small", 20.0f, false);
      label->SetPosition({8, 40, 0});
      root.AddObject(label);
      gl.Draw(root, true);
      pixels = gl.Read();
    }
    VyrGlobalResourceSet::RemoveResource(font);
    (void)texture;  // auto-delete: gone with the images
    return pixels;
  }
};

TEST_F(TreeGLTest, GLES1AndGLES2DrawTheSamePixels) {
  ASSERT_TRUE(gl_test::MountPack());
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < 16; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < 24; ++x)
      row.insert(row.end(), {uint8_t(x * 10), uint8_t(y * 15), uint8_t(200 - x * 5), uint8_t(128 + y * 8)});
    rows.push_back(row);
  }
  const std::vector<uint8_t> png =
      test_support::WritePng(test_support::PngSpec(24, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows));
  std::ofstream(directory / "tile.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const std::string path = "fs:" + (directory / "tile");
  const std::vector<uint8_t> first = DrawTree(1, path);
  const std::vector<uint8_t> second = DrawTree(2, path);
  ASSERT_FALSE(first.empty());
  EXPECT_LE(gl_test::LargestDifference(first, second), 2);
  int lit = 0;
  for (std::size_t i = 0; i < first.size(); i += 4) lit += first[i] + first[i + 1] + first[i + 2] > 0 ? 1 : 0;
  EXPECT_GT(lit, 24 * 16);  // both images and the label drew something
}

}  // namespace
