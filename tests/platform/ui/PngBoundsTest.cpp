// PNG pictures from outside: files within the byte limit that would inflate to gigabytes (text and
// colour-profile chunks, data past the last row) decode within the time and memory bounds, a
// cancelled decode stops, and the pixels are those libpng's simplified reader gives for every colour
// type, bit depth and colour chunk.
#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/ImageDecoder.h"
#include "platform/ui/drawing/PngDecoder.h"
#include "tests/support/HostilePngs.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PeakResidentGrowth.h"
#include "tests/support/PngTestWriter.h"

namespace {

using test_support::TextChunk;

// The bounds a picture within the byte limit keeps to (PngDecoder.h).
constexpr double kCpuSeconds = 0.5;
constexpr std::size_t kPeakBytes = 64u << 20;

// As many copies of the chunk as fit in a file of the byte limit around a 1 x 1 picture.
std::string fillingTheByteLimit(const std::string& chunk) {
  return test_support::pngFilledWith(chunk, UI_MAXIMUM_IMAGE_BYTES);
}

TEST(UiPngBounds, FilesThatInflateToGigabytesDecodeWithinTheBounds) {
  // 7.9 MB a chunk: just under libpng's own limit on one chunk's memory.
  constexpr std::size_t kInflated = 7'900'000;
  struct Case {
    const char* what;
    std::string file;
    int side;  // of the picture decoded; 0 for none
  } const cases[] = {
      {"zTXt chunks",
       fillingTheByteLimit(test_support::compressedTextChunk(TextChunk::Compressed, kInflated)), 1},
      {"iTXt chunks",
       fillingTheByteLimit(test_support::compressedTextChunk(TextChunk::International, kInflated)), 1},
      {"colour profiles", fillingTheByteLimit(test_support::colourProfileChunk(kInflated)), 1},
      {"4 GB of data past the last row",
       test_support::pngWith("", test_support::imageDataWithTrailingZeros(UI_MAXIMUM_IMAGE_BYTES - 64)), 1},
      {"the largest picture", test_support::pngFile(UI_MAXIMUM_IMAGE_SIDE, UI_MAXIMUM_IMAGE_SIDE),
       UI_MAXIMUM_IMAGE_SIDE},
  };
  for (const Case& c : cases) {
    ASSERT_LE(c.file.size(), static_cast<std::size_t>(UI_MAXIMUM_IMAGE_BYTES)) << c.what;
    const ns::Data bytes = ns::Data::fromString(c.file);
    std::optional<ui::DecodedImage> decoded;
    double seconds = 0;
    const std::size_t peak = test_support::peakResidentGrowth([&] {
      const double start = plat::threadCpuSeconds();
      decoded = ui::decodeImage(bytes);
      seconds = plat::threadCpuSeconds() - start;
    });
    EXPECT_LT(seconds, kCpuSeconds) << c.what;
    EXPECT_LT(peak, kPeakBytes) << c.what;
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(decoded->width, c.side) << c.what;
  }
}

TEST(UiPngBounds, ACancelledDecodeStopsQuietly) {
  const std::atomic<bool> cancelled{true};
  for (const std::string& file :
       {fillingTheByteLimit(test_support::compressedTextChunk(TextChunk::Compressed, 7'900'000)),
        test_support::pngFile(UI_MAXIMUM_IMAGE_SIDE, UI_MAXIMUM_IMAGE_SIDE)}) {
    const ns::Data bytes = ns::Data::fromString(file);
    testing::internal::CaptureStderr();
    const double start = plat::threadCpuSeconds();
    EXPECT_FALSE(ui::decodeImage(bytes, &cancelled));
    EXPECT_LT(plat::threadCpuSeconds() - start, 0.05);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

// The oracle: libpng's simplified reader, which gives 16-bit interlaced files wrong pixels, so it
// is shown the file's non-interlaced twin.
std::vector<std::uint8_t> simplifiedReaderRgba(const std::vector<std::uint8_t>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  return pixels;
}

// Rows of noise for the form (palette indices within a full palette).
std::vector<std::vector<std::uint8_t>> noiseRows(int width, int height, int channels, int depth) {
  std::vector<std::vector<std::uint8_t>> rows;
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    std::vector<std::uint8_t> row((static_cast<std::size_t>(width) * channels * depth + 7) / 8);
    for (std::uint8_t& byte : row) {
      seed = seed * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(seed >> 16);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

TEST(UiPngBounds, PixelsAreThoseOfTheSimplifiedReader) {
  struct Form {
    int colourType, channels;
    std::vector<int> depths;
  } const forms[] = {
      {PNG_COLOR_TYPE_GRAY, 1, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_RGB, 3, {8, 16}},
      {PNG_COLOR_TYPE_PALETTE, 1, {1, 2, 4, 8}},  {PNG_COLOR_TYPE_GRAY_ALPHA, 2, {8, 16}},
      {PNG_COLOR_TYPE_RGB_ALPHA, 4, {8, 16}},
  };
  enum class Chunk { None, Transparency, Linear, Gamma07, Srgb };
  constexpr int kWidth = 13, kHeight = 7;
  for (const Form& form : forms) {
    for (int depth : form.depths) {
      for (Chunk chunk : {Chunk::None, Chunk::Transparency, Chunk::Linear, Chunk::Gamma07, Chunk::Srgb}) {
        test_support::PngSpec spec(kWidth, kHeight, form.colourType, depth, false,
                                   noiseRows(kWidth, kHeight, form.channels, depth));
        if (form.colourType == PNG_COLOR_TYPE_PALETTE) {
          for (int entry = 0; entry < (1 << depth); ++entry) {
            spec.palette.push_back({static_cast<png_byte>(entry * 37), static_cast<png_byte>(entry * 91),
                                    static_cast<png_byte>(255 - entry)});
          }
        }
        if (chunk == Chunk::Transparency && form.colourType == PNG_COLOR_TYPE_PALETTE)
          spec.transparency = {0, 90, 200};
        if (chunk == Chunk::Transparency && (form.colourType & PNG_COLOR_MASK_ALPHA) == 0 &&
            form.colourType != PNG_COLOR_TYPE_PALETTE) {
          spec.transparentColour = png_color_16{0, 1, 2, 3, 1};
        }
        spec.gamma = chunk == Chunk::Linear ? 1.0 : chunk == Chunk::Gamma07 ? 0.7 : 0;
        spec.srgb = chunk == Chunk::Srgb;
        const std::vector<std::uint8_t> expected = simplifiedReaderRgba(test_support::WritePng(spec));
        ASSERT_FALSE(expected.empty());
        for (bool interlaced : {false, true}) {
          spec.interlaced = interlaced;
          const std::vector<std::uint8_t> file = test_support::WritePng(spec);
          const std::optional<ui::DecodedImage> decoded = ui::decodePng(ns::Data(file.data(), file.size()));
          ASSERT_TRUE(decoded) << form.colourType << "/" << depth;
          EXPECT_EQ(decoded->rgba, expected)
              << "colour type " << form.colourType << ", " << depth << " bits, chunk "
              << static_cast<int>(chunk) << (interlaced ? ", interlaced" : "");
        }
      }
    }
  }
}

}  // namespace
