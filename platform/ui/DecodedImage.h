// ui::DecodedImage: the pixels of a decoded image file: width and height in pixels and 4 bytes per
// pixel (red, green, blue, alpha; rows top to bottom, not premultiplied). Held by value.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Images above this many pixels are refused before any pixel memory is taken (a hostile header can
// declare billions).
inline constexpr std::uint64_t kMaximumDecodedPixels = 64ull * 1024 * 1024;

}  // namespace ui
