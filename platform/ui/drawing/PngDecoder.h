// ui::decodePng: a PNG file's bytes to RGBA pixels, through libpng's simplified reader (every colour
// type and bit depth, transparency chunks honoured).
#pragma once

#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/DecodedImage.h"

namespace ui {

// True when the bytes begin with the PNG signature.
bool looksLikePng(const ns::Data& bytes);
// The pixels; nothing (with a log line) when the bytes are not a readable PNG or are too large.
std::optional<DecodedImage> decodePng(const ns::Data& bytes);

}  // namespace ui
