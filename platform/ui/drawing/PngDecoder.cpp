// PNG decoding with libpng's simplified API.
#include "platform/ui/drawing/PngDecoder.h"

#include <png.h>

#include <cstring>

#include "platform/plat/system/Log.h"

namespace ui {

bool looksLikePng(const ns::Data& bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.length() >= sizeof kSignature &&
         std::memcmp(bytes.bytes(), kSignature, sizeof kSignature) == 0;
}

std::optional<DecodedImage> decodePng(const ns::Data& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.bytes(), bytes.length()) == 0) {
    plat::Log("image: not a readable PNG: %s", image.message);
    return std::nullopt;
  }
  if (!imageSizeAllowed(image.width, image.height, "PNG")) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  DecodedImage decoded;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  decoded.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) == 0) {
    plat::Log("image: PNG data is damaged: %s", image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return decoded;
}

}  // namespace ui
