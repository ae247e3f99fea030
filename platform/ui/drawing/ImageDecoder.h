// ui::decodeImage: the pixels of a picture file's bytes, PNG or JPEG, within the limits on pictures
// from outside (DecodedImage.h, JpegDecoder.h). Any thread: downloaded pictures are decoded on the
// background worker (BackgroundWork).
#pragma once

#include <atomic>
#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/DecodedImage.h"

namespace ui {

// Nothing (with a log line) when the bytes are neither a readable PNG nor JPEG or exceed the limits.
// `cancelled`, when given, may stop a long decode early (nothing, no log line).
std::optional<DecodedImage> decodeImage(const ns::Data& bytes, const std::atomic<bool>* cancelled = nullptr);

}  // namespace ui
