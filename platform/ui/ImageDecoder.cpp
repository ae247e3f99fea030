// Picture bytes to pixels by their signature.
#include "ui/ImageDecoder.h"

#include "plat/Log.h"
#include "ui/JpegDecoder.h"
#include "ui/PngDecoder.h"

namespace ui {

// Decodes PNG or JPEG bytes, told apart by content, once imageBytesAllowed accepts their length.
// The cancelled flag reaches only the JPEG decoder; a PNG decode runs without it.
std::optional<DecodedImage> decodeImage(const ns::Data& bytes, const std::atomic<bool>* cancelled) {
  if (!imageBytesAllowed(bytes.length())) return std::nullopt;
  if (looksLikePng(bytes)) return decodePng(bytes);
  if (looksLikeJpeg(bytes)) return decodeJpeg(bytes, cancelled);
  plat::Log("image: %zu bytes that are neither PNG nor JPEG", bytes.length());
  return std::nullopt;
}

}  // namespace ui
