// Test support: writes PNG files of any colour type and bit depth with libpng's own writer, so
// decoder tests feed images whose raw rows they chose byte by byte.
#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace test_support {

struct PngSpec {
  PngSpec(int width, int height, int colour_type, int bit_depth, bool interlaced,
          std::vector<std::vector<uint8_t>> rows, std::vector<png_color> palette = {},
          std::vector<uint8_t> transparency = {})
      : width(width),
        height(height),
        colour_type(colour_type),
        bit_depth(bit_depth),
        interlaced(interlaced),
        rows(std::move(rows)),
        palette(std::move(palette)),
        transparency(std::move(transparency)) {}

  int width = 1;
  int height = 1;
  int colour_type = PNG_COLOR_TYPE_GRAY;
  int bit_depth = 8;
  bool interlaced = false;
  // Rows as the file stores them (packed samples, 16-bit big-endian), top row first.
  std::vector<std::vector<uint8_t>> rows;
  std::vector<png_color> palette;
  std::vector<uint8_t> transparency;  // palette alpha values (tRNS)
  std::optional<png_color_16> transparentColour;  // the grey or RGB value that is transparent (tRNS)
  double gamma = 0;                               // a gAMA chunk when above 0
  bool srgb = false;                              // an sRGB chunk
};

inline std::vector<uint8_t> WritePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng refused the test image");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.colour_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty())
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.transparency.empty()) {
    png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()), nullptr);
  }
  if (spec.transparentColour) png_set_tRNS(png, info, nullptr, 0, &*spec.transparentColour);
  if (spec.gamma > 0) png_set_gAMA(png, info, spec.gamma);
  if (spec.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const auto& row : spec.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace test_support
