// PNG decoding before any GL call: every colour type and bit depth to 8-bit samples with the GL
// format the upload uses, odd widths packed tightly, interlaced files equal to plain ones, and
// refused files (not a PNG, truncated, corrupt, too large) logged without a result, and chunks that
// would inflate to gigabytes skipped unread.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "tests/support/HostilePngs.h"
#include "tests/support/PeakResidentGrowth.h"
#include "tests/support/PngTestWriter.h"
#include "tests/support/ProcessCpuTime.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using test_support::PngSpec;
using test_support::WritePng;

// Builds PNG files in memory with WritePng from a PngSpec, decodes them and compares format, size
// and pixels with values worked out by hand, so no image files or GL context are needed. The first
// two tests use this helper. The test of refused files calls the logging Decode itself, with a log
// capture alive around each call. The last test calls DecodeQuietly instead and measures CPU time
// and memory growth around it, then checks that the picture still came out.
std::optional<GLVyrPNGImage> Decode(const std::vector<uint8_t>& file) {
  return GLVyrPNGTextureLoader::Decode(file.data(), file.size(), "test.png");
}

TEST(GLVyrPNGTextureLoader, DecodesEveryColourTypeToEightBitSamples) {
  // Three entries for the palette cases below: index row 2, 0, 1 must come out as blue, red,
  // green.
  const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  struct Case {
    const char* label;
    PngSpec spec;
    uint32_t format;
    std::vector<uint8_t> pixels;
  };
  // Spec rows are packed as in a PNG, highest bits first, and short grey samples are scaled to the
  // full range. 0b10110000 at 1 bit and 5 wide reads 1 0 1 1 0, its last three bits being padding;
  // 2-bit values are multiplied by 85 (1 gives 85) and 4-bit ones by 17 (8 gives 136). In the last
  // case the bytes 0x01 0x20 hold the indices 0, 1, 2; tRNS covers two entries, so the third gets
  // alpha 255.
  const Case cases[] = {
      {"grey, 5 wide",
       {5, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 64, 128, 192, 255}}},
       GL_LUMINANCE,
       {0, 64, 128, 192, 255}},
      {"grey 1-bit",
       {5, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0b10110000}}},
       GL_LUMINANCE,
       {255, 0, 255, 255, 0}},
      {"grey 2-bit", {3, 1, PNG_COLOR_TYPE_GRAY, 2, false, {{0b00011100}}}, GL_LUMINANCE, {0, 85, 255}},
      {"grey 4-bit", {3, 1, PNG_COLOR_TYPE_GRAY, 4, false, {{0xF0, 0x80}}}, GL_LUMINANCE, {255, 0, 136}},
      {"grey-alpha, 3 wide",
       {3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{1, 2, 3, 4, 5, 6}}},
       GL_LUMINANCE_ALPHA,
       {1, 2, 3, 4, 5, 6}},
      {"RGB, 3 wide, 2 rows",
       {3, 2, PNG_COLOR_TYPE_RGB, 8, false, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}}},
       GL_RGB,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"RGBA",
       {1, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
       GL_RGBA,
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"16-bit RGB keeps the high bytes",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}}},
       GL_RGB,
       {0x12, 0xAB, 0xFF}},
      {"16-bit grey-alpha",
       {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {{0x80, 0x01, 0x40, 0x02}}},
       GL_LUMINANCE_ALPHA,
       {0x80, 0x40}},
      {"palette without tRNS",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{2, 0, 1}}, palette},
       GL_RGB,
       {0, 0, 255, 255, 0, 0, 0, 255, 0}},
      {"4-bit palette with tRNS",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{0x01, 0x20}}, palette, {10, 20}},
       GL_RGBA,
       {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto image = Decode(WritePng(c.spec));
    // The checks below dereference the image, so a refused file has to end the test here.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->format, c.format);
    EXPECT_EQ(image->width, c.spec.width);
    EXPECT_EQ(image->height, c.spec.height);
    // Comparing whole vectors checks the length too. The 3×2 RGB case must give 18 bytes; rows
    // padded to four bytes would give 24.
    EXPECT_EQ(std::vector<uint8_t>(image->pixels.begin(), image->pixels.end()), c.pixels);
  }
}

// The same rows are written twice with just the interlace flag changed. At 7×5 each of the seven
// Adam7 passes holds at least one pixel, so no pass goes untested.
TEST(GLVyrPNGTextureLoader, InterlacedFilesDecodeLikePlainOnes) {
  PngSpec spec{7, 5, PNG_COLOR_TYPE_RGB, 8, false, {}};
  for (int y = 0; y < spec.height; ++y) {
    std::vector<uint8_t> row;
    // Steps of 7 along a row and 31 between rows make a misplaced pixel show. The largest sum is 4
    // * 31 + 20 * 7 = 264, which the cast wraps to 8.
    for (int x = 0; x < spec.width * 3; ++x) row.push_back(static_cast<uint8_t>(y * 31 + x * 7));
    spec.rows.push_back(row);
  }
  const auto plain = Decode(WritePng(spec));
  spec.interlaced = true;
  const auto interlaced = Decode(WritePng(spec));
  ASSERT_TRUE(plain && interlaced);
  EXPECT_EQ(plain->pixels, interlaced->pixels);
  // Equality alone would also hold if both images were cut short in the same way.
  EXPECT_EQ(plain->pixels.size(), 7u * 5u * 3u);
}

TEST(GLVyrPNGTextureLoader, RefusedFilesAreLoggedAndGiveNothing) {
  PngSpec spec{4, 4, PNG_COLOR_TYPE_RGB, 8, false, {}};
  spec.rows.assign(4, std::vector<uint8_t>(12, 77));
  const std::vector<uint8_t> good = WritePng(spec);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> corrupt = good;
  corrupt[40] ^= 0xFF;  // inside the first data chunk: its CRC no longer matches
  std::vector<uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  // One pixel wider than the limit and otherwise well formed, with a full row of data, so the
  // width is what gets it refused.
  PngSpec huge{
      static_cast<int>(GLVyrPNGTextureLoader::kMaxDimension) + 1, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}};
  huge.rows.assign(1, std::vector<uint8_t>(GLVyrPNGTextureLoader::kMaxDimension + 1, 0));
  for (const std::vector<uint8_t>& file :
       {truncated, corrupt, not_png, WritePng(huge), std::vector<uint8_t>{}}) {
    // A fresh capture for each file, so a line logged for an earlier one cannot satisfy the check.
    test_support::VyrLogCapture log;
    EXPECT_FALSE(GLVyrPNGTextureLoader::Decode(file.data(), file.size(), "bad.png").has_value());
    EXPECT_FALSE(log.lines().empty());
  }
}

// 4 MiB files of compressed chunks, each inflating to 7.9 MB (just under libpng's limit on one
// chunk): read, they took seconds to a minute and up to 4 GB.
TEST(GLVyrPNGTextureLoader, CompressedChunksAreSkippedUnread) {
  constexpr std::size_t kFileBytes = 4u << 20;
  constexpr std::size_t kInflated = 7'900'000;
  using test_support::TextChunk;
  for (const std::string& chunk : {test_support::compressedTextChunk(TextChunk::Compressed, kInflated),
                                   test_support::compressedTextChunk(TextChunk::International, kInflated),
                                   test_support::colourProfileChunk(kInflated)}) {
    // The file is built before the measurement starts, so its own 4 MiB are not part of the
    // growth.
    const std::string file = test_support::pngFilledWith(chunk, kFileBytes);
    std::optional<GLVyrPNGImage> image;
    double seconds = 0;
    // The clock is read inside the measured call, so the time covers the decoding and not the work
    // of measuring memory. The image and the seconds live outside the lambda to be checked
    // afterwards.
    const std::size_t peak = test_support::peakResidentGrowth([&] {
      const double start = test_support::processCpuSeconds();
      image =
          GLVyrPNGTextureLoader::DecodeQuietly(reinterpret_cast<const uint8_t*>(file.data()), file.size());
      seconds = test_support::processCpuSeconds() - start;
    });
    // A PNG chunk starts with a four-byte length, so the four characters from offset 4 are its
    // type, which tells the three cases apart in a failure.
    EXPECT_LT(seconds, 0.5) << chunk.substr(4, 4);
    EXPECT_LT(peak, 64u << 20) << chunk.substr(4, 4);
    // Skipping the chunks must not cost the picture: the file still decodes, to a single RGBA
    // pixel.
    ASSERT_TRUE(image.has_value()) << chunk.substr(4, 4);
    EXPECT_EQ(std::vector<uint8_t>(image->pixels.begin(), image->pixels.end()),
              (std::vector<uint8_t>{0x80, 0x40, 0x20, 0xff}));
  }
}

}  // namespace
