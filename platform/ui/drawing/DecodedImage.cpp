// The limits on images from outside.
#include "platform/ui/drawing/DecodedImage.h"

#include "platform/plat/system/Log.h"
#include "platform/ui/core/config.h"

namespace ui {

// Refuses oversized or empty images by comparing byte lengths and sides with the configured
// maxima, both inclusive.
bool imageBytesAllowed(std::size_t length) {
  if (length <= static_cast<std::size_t>(UI_MAXIMUM_IMAGE_BYTES)) return true;
  plat::Log("image: %zu bytes are more than the %d an image may have", length, UI_MAXIMUM_IMAGE_BYTES);
  return false;
}

bool imageSizeAllowed(std::uint64_t width, std::uint64_t height, const char* kind) {
  // The sides are tested one by one and never multiplied, so a huge declared width and height
  // cannot overflow into an accepted value.
  if (width > 0 && height > 0 && width <= UI_MAXIMUM_IMAGE_SIDE && height <= UI_MAXIMUM_IMAGE_SIDE) return true;
  plat::Log("image: a %s of %llux%llu pixels is refused (at most %dx%d)", kind,
            static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), UI_MAXIMUM_IMAGE_SIDE,
            UI_MAXIMUM_IMAGE_SIDE);
  return false;
}

}  // namespace ui
