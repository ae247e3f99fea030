// JPEG decoding with libjpeg. A fatal error jumps back to the decoding function (JpegErrors.h),
// which frees the decompressor.
#include "ui/JpegDecoder.h"

#include "ui/JpegErrors.h"

namespace ui {
namespace {

// Decodes into decoded; false after a fatal error.
bool decodeInto(const ns::Data& bytes, DecodedImage& decoded) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = useJpegErrors(errors, "JPEG data is damaged");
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
