// JPEG decoding with libjpeg. A fatal error, too many scans or a cancel jump back to the decoding
// function (JpegErrors.h), which frees the decompressor.
#include "platform/ui/drawing/JpegDecoder.h"

#include <cstdint>

#include "platform/ui/core/config.h"
#include "platform/ui/drawing/JpegErrors.h"

namespace ui {
namespace {

// libjpeg calls the monitor as it reads each row of a scan and writes each row of output.
struct JpegProgress {
  jpeg_progress_mgr base;  // first: libjpeg hands the monitor the coder, whose `progress` is this
  const std::atomic<bool>* cancelled;
};

void onProgress(j_common_ptr info) {
  const auto* progress = reinterpret_cast<const JpegProgress*>(info->progress);
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > UI_MAXIMUM_JPEG_SCANS) {
    abandonJpeg(info, "more scans than a picture may have");
  }
  if (progress->cancelled != nullptr && progress->cancelled->load(std::memory_order_relaxed)) {
    abandonJpeg(info, nullptr);
  }
}

// CMYK with 255 meaning no ink (Adobe's inverted form) to opaque RGBA, in place.
void invertedCmykToRgba(std::uint8_t* pixel) {
  const unsigned black = pixel[3];
  for (int channel = 0; channel < 3; ++channel)
    pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * black + 127) / 255);
  pixel[3] = 255;
}

// Decodes into decoded; false after a fatal error.
bool decodeInto(const ns::Data& bytes, const std::atomic<bool>* cancelled, DecodedImage& decoded) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  JpegProgress progress{{onProgress, 0, 0, 0, 0}, cancelled};
  info.err = useJpegErrors(errors, "JPEG data is damaged");
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress.base;
  jpeg_mem_src(&info, bytes.bytes(), static_cast<unsigned long>(bytes.length()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (!imageSizeAllowed(info.image_width, info.image_height, "JPEG")) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // libjpeg gives no RGB of CMYK: its four channels are read where RGBA goes and converted there.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool inverted = info.saw_Adobe_marker;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  decoded.width = static_cast<int>(info.output_width);
  decoded.height = static_cast<int>(info.output_height);
  decoded.rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
  while (info.output_scanline < info.output_height) {
    std::uint8_t* start =
        decoded.rgba.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
    JSAMPROW row = start;
    jpeg_read_scanlines(&info, &row, 1);
    if (!cmyk) continue;
    for (std::uint8_t* pixel = start; pixel < start + static_cast<size_t>(info.output_width) * 4;
         pixel += 4) {
      if (!inverted) {
        for (int channel = 0; channel < 4; ++channel)
          pixel[channel] = static_cast<std::uint8_t>(255 - pixel[channel]);
      }
      invertedCmykToRgba(pixel);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  logJpegWarnings(errors);
  return true;
}

}  // namespace

bool looksLikeJpeg(const ns::Data& bytes) {
  return bytes.length() >= 3 && bytes.bytes()[0] == 0xff && bytes.bytes()[1] == 0xd8 &&
         bytes.bytes()[2] == 0xff;
}

std::optional<DecodedImage> decodeJpeg(const ns::Data& bytes, const std::atomic<bool>* cancelled) {
  // Made before the jump point, so a jump back leaves it whole.
  DecodedImage decoded;
  if (!decodeInto(bytes, cancelled, decoded)) return std::nullopt;
  return decoded;
}

}  // namespace ui
