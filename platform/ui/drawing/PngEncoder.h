// ui::encodePng: RGBA pixels to a PNG file's bytes (8-bit RGBA, not interlaced), through libpng's
// simplified writer.
#pragma once

#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/DecodedImage.h"

namespace ui {

// The PNG bytes; nothing (with a log line) for an empty image, pixels that do not fill the given
// size, or a library error.
std::optional<ns::Data> encodePng(const DecodedImage& pixels);

}  // namespace ui
