// Test support: small PNG and JPEG files made on the spot (a gradient of known size), so image tests
// need no binary fixtures. Encoding failures abort the test program.
#pragma once

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

// RGBA pixels whose red follows x and green follows y; alpha as given.
inline std::vector<std::uint8_t> gradientPixels(int width, int height, std::uint8_t alpha = 255) {
  // Sized first and written in place: GCC 12 at -O3 takes inserts into an empty vector for writes
  // past its end (a false -Wstringop-overflow).
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[at++] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
      pixels[at++] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
      pixels[at++] = 128;
      pixels[at++] = alpha;
    }
  }
  return pixels;
}

inline std::string pngFile(int width, int height, std::uint8_t alpha = 255) {
  std::vector<std::uint8_t> pixels = gradientPixels(width, height, alpha);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) std::abort();
  std::string file(size, '\0');
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr)) std::abort();
  file.resize(size);
  return file;
}

enum class JpegForm {
  Baseline,     // the gradient, sequential
  Progressive,  // one flat colour in the library's simple progression (ten scans of a few bytes each)
  Cmyk,         // pure red as Adobe CMYK (inverted: 255 means no ink), with Adobe's marker
};

inline std::string jpegFile(int width, int height, JpegForm form = JpegForm::Baseline) {
  std::vector<std::uint8_t> pixels = gradientPixels(width, height);
  for (std::size_t at = 0; at < pixels.size() && form != JpegForm::Baseline; at += 4) {
    const std::uint8_t flat[4] = {90, 90, 128, 255};
    const std::uint8_t red[4] = {255, 0, 0, 255};  // cyan, magenta, yellow, black
    for (int channel = 0; channel < 4; ++channel) {
      pixels[at + channel] = form == JpegForm::Progressive ? flat[channel] : red[channel];
    }
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = form == JpegForm::Cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (form == JpegForm::Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = pixels.data() + static_cast<size_t>(info.next_scanline) * width * 4;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string file(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return file;
}

// The JPEG with its last scan repeated `times` more times before the end marker. A scan's entropy
// data never holds the bytes FF DA (an FF there is followed by 00), so the last of them starts it.
inline std::string withLastScanRepeated(const std::string& jpeg, int times) {
  const std::size_t last = jpeg.rfind("\xff\xda");
  const std::string scan = jpeg.substr(last, jpeg.size() - 2 - last);
  std::string file = jpeg.substr(0, jpeg.size() - 2);
  for (int i = 0; i < times; ++i) file += scan;
  return file + "\xff\xd9";
}

}  // namespace test_support
