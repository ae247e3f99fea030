// The pack's generated images: every statement of every image list gave a PNG of its size with
// something drawn in it, interface images also at double size under 640x960px/; the painter
// refuses unknown kinds, bad sizes and unknown settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "apps/assettext/AssetOptions.h"
#include "apps/uiimages/ImagePainter.h"
#include "tests/apps/bundle/BundleTestSupport.h"

namespace {

using bundle_test::kAssets;

class ImagesTest : public bundle_test::MountedPack {
 protected:
  // The image `name` in the pack has the given size and is not blank.
  void ExpectImage(const std::string& name, uint32_t width, uint32_t height) {
    SCOPED_TRACE(name);
    std::string png;
    bundle_test::Page page;
    ASSERT_TRUE(ReadEntry(name, png));
    ASSERT_TRUE(bundle_test::DecodePng(png, page));
    EXPECT_EQ(page.width, width);
    EXPECT_EQ(page.height, height);
    std::size_t opaque = 0;
    for (std::size_t pixel = 3; pixel < page.rgba.size(); pixel += 4) opaque += page.rgba[pixel] > 0 ? 1 : 0;
    EXPECT_GT(opaque, 0u);
  }
};

TEST_F(ImagesTest, EveryListedImageIsInThePackAtItsSizes) {
  std::size_t lists = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
    // The game's sources make a bundle of their own; lists under bundle/ are drawn loose beside the
    // pack (the client's bundle-names test checks those).
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".images" || path.starts_with(kAssets.string() + "/game/") ||
        path.starts_with(kAssets.string() + "/bundle/")) {
      continue;
    }
    ++lists;
    const std::string folder =
        std::filesystem::relative(entry.path().parent_path(), kAssets).generic_string();
    const bool doubled = folder.rfind("ui/", 0) == 0;
    std::string text;
    std::string error;
    ASSERT_TRUE(AssetSource::ReadFile(entry.path().string(), text, error));
    for (const AssetSourceLine& line : AssetSource::Split(text)) {
      AssetOptions options(line.words, 2);
      const auto size = options.Vector<2>("size", {0, 0});
      const auto width = static_cast<uint32_t>(size[0]);
      const auto height = static_cast<uint32_t>(size[1]);
      ExpectImage(folder + "/" + line.words[1] + ".png", width, height);
      if (doubled) ExpectImage("640x960px/" + folder + "/" + line.words[1] + ".png", 2 * width, 2 * height);
    }
  }
  EXPECT_EQ(lists, 3u);
}

// The menus place a toggle as a button of 100 (sound) or 152 (glory camera) points right of a
// 128-point margin, as wide as the worded buttons below it: the game's toggle art fills that width
// and carries its words, white, left of its check box.
TEST(ImagePainterTest, GameTogglesFillTheirButtonWidthWithWords) {
  std::string text;
  std::string error;
  ASSERT_TRUE(AssetSource::ReadFile((kAssets / "game/ui/images/images.images").string(), text, error)) << error;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "image_painter_toggle.png";
  int toggles = 0;
  for (const AssetSourceLine& line : AssetSource::Split(text)) {
    if (line.words[0] != "toggle") continue;
    ++toggles;
    SCOPED_TRACE(line.words[1]);
    const uint32_t width = line.words[1].find("glorycam") != std::string::npos ? 152 : 100;
    ASSERT_TRUE(ImagePainter::Paint(line, 1.0, file.string(), error)) << error;
    bundle_test::Page page;
    ASSERT_TRUE(bundle_test::DecodePng(bundle_test::ReadPlainFile(file), page));
    const auto texel = [&](uint32_t x, uint32_t y) { return &page.rgba[(std::size_t{y} * page.width + x) * 4]; };
    uint32_t left = page.width, right = 0, white_words = 0;
    for (uint32_t x = 0; x < page.width; ++x) {
      if (texel(x, page.height / 2)[3] < 128) continue;
      left = std::min(left, x);
      right = x + 1;
    }
    for (uint32_t y = 0; y < page.height; ++y) {
      for (uint32_t x = 128; x < 128 + width - 40; ++x) {
        const uint8_t* t = texel(x, y);
        if (t[0] > 240 && t[1] > 240 && t[2] > 240 && t[3] > 240) ++white_words;
      }
    }
    EXPECT_NEAR(left, 128, 2);
    EXPECT_NEAR(right, 128 + width, 2);
    EXPECT_GT(white_words, 30u);
  }
  EXPECT_EQ(toggles, 8);
}

TEST(ImagePainterTest, RefusesWhatItCannotDraw) {
  const std::string path = (std::filesystem::temp_directory_path() / "image_painter_test.png").string();
  const struct {
    std::vector<std::string> words;
    const char* problem;
  } cases[] = {
      {{"teapot", "t", "size=4,4"}, "unknown image kind teapot"},
      {{"button", "b"}, "size must be"},
      {{"button", "b", "size=0,4"}, "size must be"},
      {{"button", "b", "size=5000,4"}, "size must be"},
      {{"button", "b", "size=4,4", "shine=1"}, "unknown setting \"shine\""},
      {{"button", "b", "size=4,4", "colour=1,2"}, "colour is not 3 numbers"},
      {{"button"}, "a kind and a name"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ImagePainter::Paint(AssetSourceLine{1, c.words}, 1.0, path, error)) << c.problem;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ImagePainter::Paint(AssetSourceLine{1, {"button", "b", "size=4,4"}}, 1.0,
                                   "/nonexistent/dir/b.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// Paints the statement at `scale` into the temporary folder's `file` and reads it back into `page`.
void Paint(std::vector<std::string> words, double scale, const char* file, bundle_test::Page& page) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / file;
  std::string error;
  ASSERT_TRUE(ImagePainter::Paint(AssetSourceLine{1, std::move(words)}, scale, path.string(), error))
      << error;
  ASSERT_TRUE(bundle_test::DecodePng(bundle_test::ReadPlainFile(path), page));
}

TEST(ImagePainterTest, WordsAreWrittenWhiteAcrossTheMiddle) {
  const auto paint = [](std::vector<std::string> words, const char* file, bundle_test::Page& page) {
    Paint(std::move(words), 1.0, file, page);
  };
  bundle_test::Page plain;
  bundle_test::Page worded;
  paint({"panel", "p", "size=120,40", "colour=0.1,0.1,0.5"}, "image_painter_plain.png", plain);
  paint({"panel", "p", "size=120,40", "colour=0.1,0.1,0.5", "text=GOAL_!"}, "image_painter_words.png", worded);
  ASSERT_EQ(plain.rgba.size(), worded.rgba.size());
  std::size_t white_in_middle = 0;
  for (std::size_t pixel = 0; pixel < worded.rgba.size(); pixel += 4) {
    const std::size_t x = (pixel / 4) % worded.width;
    const std::size_t y = (pixel / 4) / worded.width;
    const bool white = worded.rgba[pixel] > 240 && worded.rgba[pixel + 1] > 240 && worded.rgba[pixel + 2] > 240;
    if (white && y > 10 && y < 30 && x > 10 && x < 110) ++white_in_middle;
  }
  EXPECT_GT(white_in_middle, 50u);
  EXPECT_NE(plain.rgba, worded.rgba);
}

TEST(ImagePainterTest, AnIconStandsInTheMiddleAloneOrAtTheLeftEndBeforeTheWords) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  // Columns of the image that hold a white pixel, in thirds: left, middle, right.
  const auto whiteThirds = [&](std::vector<std::string> words, const char* file) {
    std::string error;
    EXPECT_TRUE(ImagePainter::Paint(AssetSourceLine{1, std::move(words)}, 1.0, (folder / file).string(), error))
        << error;
    bundle_test::Page page;
    EXPECT_TRUE(bundle_test::DecodePng(bundle_test::ReadPlainFile(folder / file), page));
    std::array<int, 3> thirds{};
    for (std::size_t pixel = 0; pixel < page.rgba.size(); pixel += 4) {
      const bool white = page.rgba[pixel] > 240 && page.rgba[pixel + 1] > 240 && page.rgba[pixel + 2] > 240;
      if (white) ++thirds[std::min<std::size_t>(2, (pixel / 4) % page.width * 3 / page.width)];
    }
    return thirds;
  };
  const std::array<int, 3> alone = whiteThirds({"panel", "p", "size=60,60", "colour=0.2,0.3,0.5", "icon=person"},
                                               "image_painter_icon.png");
  EXPECT_GT(alone[1], 100) << "the head and shoulders in the middle";
  const std::array<int, 3> tab = whiteThirds(
      {"panel", "t", "size=150,36", "colour=0.2,0.3,0.5", "icon=ball", "text=GAME"}, "image_painter_tab.png");
  EXPECT_GT(tab[0], 50) << "the ball and the first letters";
  EXPECT_GT(tab[2], 20) << "the words beside the icon";
  std::string error;
  EXPECT_FALSE(ImagePainter::Paint(AssetSourceLine{1, {"panel", "p", "size=8,8", "icon=teapot"}}, 1.0,
                                   (folder / "image_painter_teapot.png").string(), error));
  EXPECT_EQ(error, "unknown icon teapot");
}

TEST(ImagePainterTest, FaintRingsAreFaintAllOver) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "image_painter_rings.png";
  std::string error;
  ASSERT_TRUE(ImagePainter::Paint(
      AssetSourceLine{1, {"rings", "r", "size=40,40", "colour=1,0,0", "second=0,0,1", "count=3", "alpha=0.3"}}, 1.0,
      file.string(), error))
      << error;
  bundle_test::Page page;
  ASSERT_TRUE(bundle_test::DecodePng(bundle_test::ReadPlainFile(file), page));
  uint8_t most = 0;
  for (std::size_t pixel = 3; pixel < page.rgba.size(); pixel += 4) most = std::max(most, page.rgba[pixel]);
  EXPECT_NEAR(most, 0.3 * 255, 2) << "the centre, under every ring, is as faint as the edge";
}

// A frame cut from a page's grass (its bands `stripe` high, starting `from` down the pattern) lines
// up row for row with the backdrop it lies on, so the cut does not show.
TEST(ImagePainterTest, APieceOfGrassLinesUpWithTheBackdrop) {
  bundle_test::Page backdrop;
  bundle_test::Page piece;
  Paint({"grass", "g", "size=40,512", "colour=0.1,0.4,0.1", "second=0.2,0.5,0.2", "count=16"}, 2.0,
        "image_painter_backdrop.png", backdrop);
  Paint({"grass", "g", "size=40,140", "colour=0.1,0.4,0.1", "second=0.2,0.5,0.2", "stripe=32", "from=372"},
        2.0, "image_painter_piece.png", piece);
  ASSERT_EQ(piece.height, 280u);
  const std::size_t row_bytes = static_cast<std::size_t>(piece.width) * 4;
  for (std::size_t row = 0; row < piece.height; ++row) {
    const std::size_t backdrop_row = row + 2 * 372;
    EXPECT_TRUE(std::equal(piece.rgba.begin() + row * row_bytes, piece.rgba.begin() + (row + 1) * row_bytes,
                           backdrop.rgba.begin() + backdrop_row * row_bytes))
        << "row " << row;
  }
}

}  // namespace
