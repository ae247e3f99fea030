// Fuzzes image decoding (PNG and JPEG, as downloaded images arrive) under the limits on pictures from
// outside (UI_MAXIMUM_IMAGE_SIDE, UI_MAXIMUM_IMAGE_BYTES). Besides memory errors it checks that an
// accepted image keeps to the limits and holds exactly four bytes per pixel of its size, and that its
// PNG form decodes to the same pixels.
#include <cstdint>
#include <cstdlib>

#include "ui/Image.h"
#include "ui/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ns::Ref<ui::Image> image = ui::Image::imageWithData(ns::Data(data, size));
  if (!image) return 0;
  if (size > static_cast<size_t>(UI_MAXIMUM_IMAGE_BYTES)) std::abort();
  const ui::Size pixels = image->size();
  if (pixels.width > UI_MAXIMUM_IMAGE_SIDE || pixels.height > UI_MAXIMUM_IMAGE_SIDE) std::abort();
  if (image->rgba().size() != static_cast<size_t>(pixels.width * pixels.height * 4)) std::abort();
  std::optional<ns::Data> png = image->pngRepresentation();
  if (!png) std::abort();
  ns::Ref<ui::Image> back = ui::Image::imageWithData(*png);
  if (!back || back->rgba() != image->rgba()) std::abort();
  return 0;
}
