// Fuzzes picture decoding (PNG and JPEG, as downloaded pictures arrive) under the limits on pictures
// from outside (UI_MAXIMUM_IMAGE_SIDE, UI_MAXIMUM_IMAGE_BYTES, UI_MAXIMUM_JPEG_SCANS). Besides memory
// errors it checks that an accepted picture keeps to the limits and holds exactly four bytes per
// pixel of its size, that its PNG form decodes to the same pixels, that a cancelled decode gives
// nothing, and that no picture takes longer than the time bound to decode.

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ImageDecoder.h"

namespace {

// CPU seconds one decode may take: a picture of the largest size with the most scans takes a fraction
// of it.
constexpr double kTimeBound = 2.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ns::Data bytes(data, size);
  const double start = plat::threadCpuSeconds();
  ns::Ref<ui::Image> image = ui::Image::imageWithData(bytes);
  if (plat::threadCpuSeconds() - start > kTimeBound) std::abort();
  if (!image) return 0;
  if (size > static_cast<size_t>(UI_MAXIMUM_IMAGE_BYTES)) std::abort();
  const ui::Size pixels = image->size();
  if (pixels.width > UI_MAXIMUM_IMAGE_SIDE || pixels.height > UI_MAXIMUM_IMAGE_SIDE) std::abort();
  if (image->rgba().size() != static_cast<size_t>(pixels.width * pixels.height * 4)) std::abort();
  std::optional<ns::Data> png = image->pngRepresentation();
  if (!png) std::abort();
  ns::Ref<ui::Image> back = ui::Image::imageWithData(*png);
  if (!back || back->rgba() != image->rgba()) std::abort();
  const std::atomic<bool> cancelled{true};
  if (ui::decodeImage(bytes, &cancelled)) std::abort();
  return 0;
}
