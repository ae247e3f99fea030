// GoldenCapture: reading the framebuffer and the tolerant comparison.
#include "context/GoldenCapture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "gfx/PngImage.h"

namespace GoldenCapture {

namespace {

// Reads back what GL has drawn and holds it against a stored PNG. A capture travels bottom row
// first from ReadFramebuffer to ExpectGolden, which turns it into PNG order and then either writes
// it as the new golden or counts the pixels that differ. ExpectGolden reads width * height * 4
// bytes, so its sizes must be those the capture was read with.
bool Updating() {
  for (const char* name : {"GOLDENS_UPDATE", "MENU_GOLDENS_UPDATE"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && std::string(value) == "1") return true;
  }
  return false;
}

}  // namespace

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
  glFinish();
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void ExpectGolden(const std::string& folder, const std::string& name, const std::vector<uint8_t>& pixels,
                  int width, int height) {
  const std::filesystem::path file =
      std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures" / folder / (name + ".png");
  plat::PngImage capture;
  capture.width = width;
  capture.height = height;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  // GL's last row is the top of the picture, so copying from height - 1 down to 0 puts the top row
  // first.
  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* row = &pixels[static_cast<std::size_t>(y) * row_bytes];
    capture.pixels.insert(capture.pixels.end(), row, row + row_bytes);
  }
  if (Updating()) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(capture.write(file));
    return;
  }
  const std::optional<plat::PngImage> golden = plat::PngImage::read(file);
  // A failed ASSERT leaves only this function; the calling test carries on unless it checks for
  // the failure itself.
  ASSERT_TRUE(golden.has_value()) << file;
  ASSERT_EQ(golden->width, width);
  ASSERT_EQ(golden->height, height);
  int differing = 0;
  for (std::size_t p = 0; p < capture.pixels.size(); p += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(capture.pixels[p + c] - golden->pixels[p + c]) > kChannelTolerance) {
        ++differing;
        // One channel is enough, so a pixel counts once however many of its channels are off.
        break;
      }
    }
  }
  // Integer division sets the limit: 320 by 480 gives 153600 / 200 = 768, so 768 differing pixels
  // pass and 769 fail.
  if (differing > width * height / 200) {
    const std::filesystem::path actual = std::filesystem::path(TEST_BINARY_DIR) / (name + "_actual.png");
    capture.write(actual);
    ADD_FAILURE() << name << ": " << differing << " pixels differ; capture written to " << actual;
  }
}

}  // namespace GoldenCapture
