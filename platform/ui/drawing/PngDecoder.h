// ui::decodePng: a PNG file's bytes to RGBA pixels as libpng's simplified reader gives them (every
// colour type and bit depth, transparency and gamma chunks honoured). A file within
// UI_MAXIMUM_IMAGE_BYTES decodes or is refused within 0.5 s of CPU and 64 MiB: chunks that do not
// change the pixels and data past the last row are not inflated. Any thread.
#pragma once

#include <atomic>
#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/DecodedImage.h"

namespace ui {

// True when the bytes begin with the PNG signature.
bool looksLikePng(const ns::Data& bytes);
// The pixels; nothing (with a log line) when the bytes are not a readable PNG or are too large.
// `cancelled`, when given, stops decoding as soon as it reads true (nothing, no log line).
std::optional<DecodedImage> decodePng(const ns::Data& bytes, const std::atomic<bool>* cancelled = nullptr);

}  // namespace ui
