// VyrColour: packing into 32-bit colours.
#include "engine/VyrCore/math/VyrColour.h"

namespace {

// component × 255 truncated; the range check keeps out-of-range values from spilling into the
// neighbouring bytes (and the float-to-integer conversion defined).
uint32_t ToByte(float component) {
  const float scaled = component * 255.0f;
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<uint32_t>(scaled);
}

uint32_t Pack(uint32_t high, uint32_t upper_middle, uint32_t lower_middle, uint32_t low) {
  return high << 24 | upper_middle << 16 | lower_middle << 8 | low;
}

}  // namespace

uint32_t VyrColour::ToUInt(UIntByteOrder order) const {
  switch (order) {
    case ARGB:
      return Pack(ToByte(a), ToByte(r), ToByte(g), ToByte(b));
    case ABGR:
      return Pack(ToByte(a), ToByte(b), ToByte(g), ToByte(r));
    case RGBA:
      return Pack(ToByte(r), ToByte(g), ToByte(b), ToByte(a));
  }
  return 0xFFFFFFFFu;
}
