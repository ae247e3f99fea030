// JPEG encoding: the bytes decode back (through the decoder and libjpeg's own reader) to the size
// and colour given, a lower quality gives fewer bytes, and images without pixels give nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/JpegDecoder.h"
#include "platform/ui/drawing/JpegEncoder.h"

namespace {

// Encodes generated pixels and decodes them again to check size, colour and the effect of quality.
// The gradient supplies four bytes per pixel, row by row: red grows with x, green with y, and blue
// is their exclusive or, so neighbouring pixels differ.
ui::DecodedImage gradient(int width, int height) {
  ui::DecodedImage pixels;
  pixels.width = width;
  pixels.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At width 64 the last column gets 63 * 255 / 64 = 251, so red stops short of 255.
      pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                                             static_cast<uint8_t>((x ^ y) & 0xff), 255});
    }
  }
  return pixels;
}

TEST(JpegEncoder, TheBytesDecodeBackToTheImage) {
  const ui::DecodedImage pixels = gradient(64, 32);
  const std::optional<ns::Data> jpeg = ui::encodeJpeg(pixels, 0.7);
  ASSERT_TRUE(jpeg);
  ASSERT_TRUE(ui::looksLikeJpeg(*jpeg));
  const std::optional<ui::DecodedImage> back = ui::decodeJpeg(*jpeg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 64);
  EXPECT_EQ(back->height, 32);
  ASSERT_EQ(back->rgba.size(), pixels.rgba.size());
  long long difference = 0;
  // JPEG loses detail, so the mean difference per byte is tested, not equality. 64 x 32 pixels
  // make 8192 bytes; the total must stay below 12 * 8192 = 98304.
  for (size_t index = 0; index < pixels.rgba.size(); ++index) difference += std::abs(back->rgba[index] - pixels.rgba[index]);
  EXPECT_LT(difference / static_cast<long long>(pixels.rgba.size()), 12);
}

TEST(JpegEncoder, LowerQualityGivesFewerBytes) {
  const ui::DecodedImage pixels = gradient(64, 64);
  EXPECT_LT(ui::encodeJpeg(pixels, 0.1)->length(), ui::encodeJpeg(pixels, 0.7)->length());
  EXPECT_LT(ui::encodeJpeg(pixels, 0.7)->length(), ui::encodeJpeg(pixels, 1.0)->length());
  // A quality above 1 counts as 1.
  EXPECT_EQ(ui::encodeJpeg(pixels, 7.0), ui::encodeJpeg(pixels, 1.0));
}

TEST(JpegEncoder, ImagesWithoutPixelsGiveNothing) {
  ui::DecodedImage short_of_pixels = gradient(4, 4);
  // 4 x 4 pixels need 64 bytes; 63 are left, so size and data disagree.
  short_of_pixels.rgba.pop_back();
  EXPECT_FALSE(ui::encodeJpeg(short_of_pixels, 0.7));
  EXPECT_FALSE(ui::encodeJpeg(ui::DecodedImage(), 0.7));
  EXPECT_FALSE(ui::Image::imageNamed("Button.png")->jpegRepresentation(0.7));
  EXPECT_TRUE(ui::Image::imageWithPixels("drawn", gradient(8, 8))->jpegRepresentation(0.7));
}

}  // namespace
