// Picture bytes to pixels by their signature.
#include "platform/ui/drawing/ImageDecoder.h"

#include "platform/plat/system/Log.h"
#include "platform/ui/drawing/JpegDecoder.h"
#include "platform/ui/drawing/PngDecoder.h"

namespace ui {

// Checks the length before looking at the content, then lets the signature choose the decoder, PNG
// first. The chosen decoder's result is final: a failed PNG is not tried as JPEG.
std::optional<DecodedImage> decodeImage(const ns::Data& bytes, const std::atomic<bool>* cancelled) {
  if (!imageBytesAllowed(bytes.length())) return std::nullopt;
  if (looksLikePng(bytes)) return decodePng(bytes, cancelled);
  if (looksLikeJpeg(bytes)) return decodeJpeg(bytes, cancelled);
  plat::Log("image: %zu bytes that are neither PNG nor JPEG", bytes.length());
  return std::nullopt;
}

}  // namespace ui
