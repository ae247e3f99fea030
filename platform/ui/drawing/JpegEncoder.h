// ui::encodeJpeg: RGBA pixels to a baseline JPEG file's bytes, through libjpeg-turbo (alpha is
// dropped). The compression quality runs from 0.0 (smallest) to 1.0 (best), as the platform's image
// representation takes it.
#pragma once

#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/DecodedImage.h"

namespace ui {

// The JPEG bytes; nothing (with a log line) for an empty image, pixels that do not fill the given
// size, or a library error. A quality outside 0..1 is clamped.
std::optional<ns::Data> encodeJpeg(const DecodedImage& pixels, double compressionQuality);

}  // namespace ui
