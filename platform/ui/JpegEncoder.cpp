// JPEG encoding with libjpeg into a memory buffer. As in the decoder, fatal errors jump back to the
// encoding function, which frees the compressor and the buffer; nothing with a destructor is made
// between the setjmp and a possible jump.
#include "ui/JpegEncoder.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>

#include "plat/Log.h"

namespace ui {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void onFatalError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX] = {};
  info->err->format_message(info, message);
  plat::Log("image: JPEG encoding failed: %s", message);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr, int) {}

// Compresses into encoded; false after a fatal error.
bool encodeInto(const DecodedImage& pixels, int quality, ns::Data& encoded) {
  jpeg_compress_struct info;
  ErrorManager errors;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onFatalError;
  errors.base.emit_message = onMessage;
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
