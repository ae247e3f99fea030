// VyrTypeConverter: text forms of the engine's plain values.
#include "engine/VyrCore/values/VyrTypeConverter.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/VyrCore/strings/VyrStringHelper.h"

namespace {

// value × 255 truncated towards zero, saturating at the int range; NaN gives 0.
int ColourByte(float value) {
  const float scaled = value * 255.0f;
  if (std::isnan(scaled)) return 0;
  // 2^31 is the first float above the int range, since INT_MAX itself has no exact float form.
  // Below it the cast is defined: 0.5 gives 127.5 and so 127.
  if (scaled >= 2147483648.0f) return INT_MAX;
  if (scaled <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(scaled);
}

}  // namespace

bool VyrTypeConverter<const char*, VyrVector3>::Convert(const char* const& text, VyrVector3& out) {
  // sscanf stops at the first mismatch and returns how many numbers it stored. "1,2,x" stores x
  // and y, leaves z alone and returns 2, so the result is false although out has changed. Spaces
  // before a number are skipped, but a space before a comma ends the reading.
  return std::sscanf(text, "%f,%f,%f", &out.x, &out.y, &out.z) == 3;
}

bool VyrTypeConverter<const char*, VyrVector4>::Convert(const char* const& text, VyrVector4& out) {
  return std::sscanf(text, "%f,%f,%f,%f", &out.x, &out.y, &out.z, &out.w) == 4;
}

bool VyrTypeConverter<const char*, VyrQuaternion>::Convert(const char* const& text, VyrQuaternion& out) {
  // The order in the text is x, y, z, w, with w last, matching what the quaternion writer below
  // produces.
  return std::sscanf(text, "%f,%f,%f,%f", &out.x, &out.y, &out.z, &out.w) == 4;
}

bool VyrTypeConverter<const char*, VyrColour>::Convert(const char* const& text, VyrColour& out) {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 0;
  const int read = std::sscanf(text, "%d,%d,%d,%d", &red, &green, &blue, &alpha);
  // The colour is written before the count is judged, so a failed reading changes it too: "255,51"
  // gives r 1, g 0.2, b 0 and alpha 1, and returns false.
  out.r = static_cast<float>(red) / 255.0f;
  out.g = static_cast<float>(green) / 255.0f;
  out.b = static_cast<float>(blue) / 255.0f;
  if (read == 4) {
    // "255,0,0,-1" therefore sets red and leaves the alpha that the caller put in out.
    if (alpha >= 0) out.a = static_cast<float>(alpha) / 255.0f;
  } else {
    out.a = 1.0f;
  }
  return read == 3 || read == 4;
}

bool VyrTypeConverter<const char*, bool>::Convert(const char* const& text, bool& out) {
  // Unrecognised text becomes false with a successful result, so callers cannot tell it from a
  // real "false".
  out = VyrStringHelper::ToBoolean(text);
  return true;
}

bool VyrTypeConverter<bool, VyrString>::Convert(const bool& value, VyrString& out) {
  out = value ? "1" : "0";
  return true;
}

bool VyrTypeConverter<int, VyrString>::Convert(const int& value, VyrString& out) {
  out.sprintf("%d", value);
  return true;
}

bool VyrTypeConverter<long long, VyrString>::Convert(const long long& value, VyrString& out) {
  out.sprintf("%lld", value);
  return true;
}

bool VyrTypeConverter<float, VyrString>::Convert(const float& value, VyrString& out) {
  // "%f" writes six decimals: 0.5 becomes 0.500000, while 0.0000001 becomes 0.000000 and is lost
  // when read back.
  out.sprintf("%f", static_cast<double>(value));
  return true;
}

bool VyrTypeConverter<VyrVector3, VyrString>::Convert(const VyrVector3& value, VyrString& out) {
  out.sprintf("%f,%f,%f", static_cast<double>(value.x), static_cast<double>(value.y),
              static_cast<double>(value.z));
  return true;
}

bool VyrTypeConverter<VyrVector4, VyrString>::Convert(const VyrVector4& value, VyrString& out) {
  out.sprintf("%f,%f,%f,%f", static_cast<double>(value.x), static_cast<double>(value.y),
              static_cast<double>(value.z), static_cast<double>(value.w));
  return true;
}

bool VyrTypeConverter<VyrQuaternion, VyrString>::Convert(const VyrQuaternion& value, VyrString& out) {
  out.sprintf("%f,%f,%f,%f", static_cast<double>(value.x), static_cast<double>(value.y),
              static_cast<double>(value.z), static_cast<double>(value.w));
  return true;
}

bool VyrTypeConverter<VyrColour, VyrString>::Convert(const VyrColour& value, VyrString& out) {
  // Components are not clamped to 0..255: 1.0 gives 255, but 1.5 gives 382. Reading this text back
  // sets alpha to 1, as it has three numbers.
  out.sprintf("%d,%d,%d", ColourByte(value.r), ColourByte(value.g), ColourByte(value.b));
  return true;
}
