// ui::decodeJpeg: a JPEG file's bytes to RGBA pixels (alpha 255), through libjpeg-turbo. CMYK and
// YCCK pictures are converted (Adobe's inverted form when the file carries Adobe's marker). A
// progressive picture may have at most UI_MAXIMUM_JPEG_SCANS scans: each one walks the whole
// picture again, so a file that repeats a scan would otherwise decode for as long as it is long.
// Any thread.
#pragma once

#include <atomic>
#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/DecodedImage.h"

namespace ui {

// True when the bytes begin with a JPEG start-of-image marker.
bool looksLikeJpeg(const ns::Data& bytes);
// The pixels; nothing (with a log line) when the bytes are not a readable JPEG or are beyond the
// limits. `cancelled`, when given, stops decoding as soon as it reads true (nothing, no log line).
std::optional<DecodedImage> decodeJpeg(const ns::Data& bytes, const std::atomic<bool>* cancelled = nullptr);

}  // namespace ui
