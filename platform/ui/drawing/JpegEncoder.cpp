// JPEG encoding with libjpeg into a memory buffer. A fatal error jumps back to the encoding function
// (JpegErrors.h), which frees the compressor and the buffer.
#include "platform/ui/drawing/JpegEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/plat/system/Log.h"
#include "platform/ui/drawing/JpegErrors.h"

namespace ui {
namespace {

// Compresses into encoded; false after a fatal error.
bool encodeInto(const DecodedImage& pixels, int quality, ns::Data& encoded) {
  jpeg_compress_struct info;
  JpegErrors errors;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = useJpegErrors(errors, "JPEG encoding failed");
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(pixels.width) * 4;
  while (info.next_scanline < info.image_height) {
    // libjpeg takes rows as writable pointers but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.rgba.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  encoded = ns::Data(buffer, size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return true;
}

}  // namespace

std::optional<ns::Data> encodeJpeg(const DecodedImage& pixels, double compressionQuality) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
    plat::Log("image: no JPEG for an image of %dx%d pixels with %zu bytes", pixels.width, pixels.height,
              pixels.rgba.size());
    return std::nullopt;
  }
  const double quality = std::isnan(compressionQuality) ? 1.0 : std::clamp(compressionQuality, 0.0, 1.0);
  // libjpeg's scale starts at 1.
  const int libraryQuality = std::max(1, static_cast<int>(std::lround(quality * 100.0)));
  ns::Data encoded;
  if (!encodeInto(pixels, libraryQuality, encoded)) return std::nullopt;
  return encoded;
}

}  // namespace ui
