// PNG encoding with libpng's simplified API, into memory.
#include "platform/ui/drawing/PngEncoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/plat/system/Log.h"

namespace ui {

std::optional<ns::Data> encodePng(const DecodedImage& pixels) {
  // The signs are tested first, so no negative size reaches the unsigned product, which is taken
  // in size_t to keep it out of int range. A 2 by 3 image needs exactly 24 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
    plat::Log("image: no PNG for %dx%d pixels in %zu bytes", pixels.width, pixels.height, pixels.rgba.size());
    return std::nullopt;
  }
  png_image image;
  // libpng requires the `opaque` pointer to be null in a new image; zeroing also clears the flags
  // and the message.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t length = 0;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &length, 0, pixels.rgba.data(), 0, nullptr) == 0) {
    plat::Log("image: PNG encoding failed: %s", image.message);
    return std::nullopt;
  }
  // The measuring call has set `length`, which now tells the second call how much room it has. A
  // row stride of 0 means rows packed without gaps.
  std::vector<unsigned char> bytes(length);
  if (png_image_write_to_memory(&image, bytes.data(), &length, 0, pixels.rgba.data(), 0, nullptr) == 0) {
    plat::Log("image: PNG encoding failed: %s", image.message);
    return std::nullopt;
  }
  return ns::Data(bytes.data(), length);
}

}  // namespace ui
