// ui::decodeJpeg: a JPEG file's bytes to RGBA pixels (alpha 255), through libjpeg-turbo.
#pragma once

#include <optional>

#include "ns/Data.h"
#include "ui/DecodedImage.h"

namespace ui {

// True when the bytes begin with a JPEG start-of-image marker.
bool looksLikeJpeg(const ns::Data& bytes);
// The pixels; nothing (with a log line) when the bytes are not a readable JPEG or are too large.
std::optional<DecodedImage> decodeJpeg(const ns::Data& bytes);

}  // namespace ui
