// Fuzzes image decoding (PNG and JPEG, as downloaded images arrive). Besides memory errors it checks
// that a decoded image holds exactly four bytes per pixel of its size.
#include <cstdint>
#include <cstdlib>

#include "ui/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ns::Ref<ui::Image> image = ui::Image::imageWithData(ns::Data(data, size));
  if (image) {
    ui::Size pixels = image->size();
    if (image->rgba().size() != static_cast<size_t>(pixels.width * pixels.height * 4)) std::abort();
  }
  return 0;
}
