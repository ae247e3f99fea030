// GoldenImage: capture, compare, rewrite.
#include "tests/game/context/GoldenImage.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "platform/gfx/PngImage.h"

namespace golden_image {
namespace {

// A frame may have this many differing pixels.
constexpr int kDifferingPixels = kWidth * kHeight / 200;

// Top row first, as PNG files hold it.
plat::PngImage ToImage(const std::vector<uint8_t>& pixels) {
  plat::PngImage image;
  image.width = kWidth;
  image.height = kHeight;
  // Walks the GL rows from the last to the first, since GL's row 0 is the bottom of the picture.
  // The vector must hold a full kWidth by kHeight capture.
  for (int y = kHeight - 1; y >= 0; --y) {
    const uint8_t* row = &pixels[static_cast<std::size_t>(y) * kWidth * 4];
    image.pixels.insert(image.pixels.end(), row, row + kWidth * 4);
  }
  return image;
}

}  // namespace

std::vector<uint8_t> ReadFramebuffer() {
  glFinish();
  std::vector<uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  // Rows come back without padding, which the index arithmetic in ToImage and PixelAt relies on.
  // The setting stays in the GL context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::array<int, 4> PixelAt(const std::vector<uint8_t>& pixels, int x, int y) {
  // Window y counts down from the top but the rows are stored from the bottom: (0, 0) lies in row
  // 479 and starts at byte 479 * 320 * 4 = 613120. Points outside the window are not checked for.
  const std::size_t p = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
  return {pixels[p], pixels[p + 1], pixels[p + 2], pixels[p + 3]};
}

int CountDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int differing = 0;
  // The loop ends with the shorter capture, so pixels that only one of them has are not counted;
  // ExpectMatches compares the sizes first for this reason.
  for (std::size_t p = 0; p + 3 < a.size() && p + 3 < b.size(); p += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(a[p + c] - b[p + c]) > kChannelTolerance) {
        ++differing;
        // Leaving at the first channel beyond the tolerance keeps the count in pixels, not
        // channels.
        break;
      }
    }
  }
  return differing;
}

std::vector<uint8_t> Capture(const std::function<void()>& draw, const VyrColour& clear) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  JovHelperFunctions::BeginFullscreenDraw();
  draw();
  JovHelperFunctions::EndFullscreenDraw();
  // Read before anything presents the frame, while the drawn pixels are still in the framebuffer.
  return ReadFramebuffer();
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& pixels) {
  std::filesystem::create_directories(path.parent_path());
  return ToImage(pixels).write(path);
}

void ExpectMatches(const std::filesystem::path& golden, const std::vector<uint8_t>& pixels,
                   const char* update_variable, const std::filesystem::path& actual_folder) {
  const plat::PngImage capture = ToImage(pixels);
  const char* update = std::getenv(update_variable);
  // Only the exact text "1" rewrites the golden; an unset variable or another value compares.
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    ASSERT_TRUE(capture.write(golden));
    return;
  }
  const std::optional<plat::PngImage> expected = plat::PngImage::read(golden);
  ASSERT_TRUE(expected.has_value()) << golden;
  ASSERT_EQ(expected->width, kWidth);
  ASSERT_EQ(expected->height, kHeight);
  // Both sides are top row first here, because the capture went through ToImage.
  const int differing = CountDiffering(capture.pixels, expected->pixels);
  // The limit is 153600 / 200 = 768, and a frame with exactly that many differing pixels still
  // passes.
  if (differing > kDifferingPixels) {
    const std::filesystem::path actual = actual_folder / (golden.stem().string() + "_actual.png");
    capture.write(actual);
    ADD_FAILURE() << golden.stem() << ": " << differing << " pixels differ; capture written to " << actual;
  }
}

}  // namespace golden_image
