// ui::DecodedImage: the pixels of a decoded image file: width and height in pixels and 4 bytes per
// pixel (red, green, blue, alpha; rows top to bottom, not premultiplied). Held by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Whether an image file of this many bytes may be decoded (UI_MAXIMUM_IMAGE_BYTES); a refusal is
// logged.
bool imageBytesAllowed(std::size_t length);
// Whether a declared size may be decoded (each side at most UI_MAXIMUM_IMAGE_SIDE, neither zero); a
// refusal is logged with the kind of file. Checked before any pixel memory is taken: a hostile header
// can declare billions of pixels.
bool imageSizeAllowed(std::uint64_t width, std::uint64_t height, const char* kind);

}  // namespace ui
