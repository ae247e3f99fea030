// JPEG decoding with libjpeg. The library reports fatal errors through a callback that must not
// return; it jumps back to the decoding function, which then frees the decompressor. Nothing with a
// destructor is created between the setjmp and a possible jump.
#include "ui/JpegDecoder.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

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
  plat::Log("image: JPEG data is damaged: %s", message);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (a truncated file, for one) leave the image partly grey; they are not worth a line each.
void onMessage(j_common_ptr, int) {}

// Decodes into decoded; false after a fatal error.
bool decodeInto(const ns::Data& bytes, DecodedImage& decoded) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onFatalError;
  errors.base.emit_message = onMessage;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.bytes(), static_cast<unsigned long>(bytes.length()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (!imageSizeAllowed(info.image_width, info.image_height, "JPEG")) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  decoded.width = static_cast<int>(info.output_width);
  decoded.height = static_cast<int>(info.output_height);
  decoded.rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = decoded.rgba.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool looksLikeJpeg(const ns::Data& bytes) {
  return bytes.length() >= 3 && bytes.bytes()[0] == 0xff && bytes.bytes()[1] == 0xd8 &&
         bytes.bytes()[2] == 0xff;
}

std::optional<DecodedImage> decodeJpeg(const ns::Data& bytes) {
  // Made before the jump point, so a jump back leaves it whole.
  DecodedImage decoded;
  if (!decodeInto(bytes, decoded)) return std::nullopt;
  return decoded;
}

}  // namespace ui
