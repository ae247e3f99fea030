// VyrTypeConverter: the engine's text forms of plain values, one specialisation per (source,
// target) pair, each with a static Convert(const Source&, Target&) returning true on success.
// Text is read with sscanf-style formats: "%f,%f,%f" for vectors, "%f,%f,%f,%f" for quaternions
// and four-component vectors (x, y, z, w), "%d,%d,%d[,%d]" for colours in 0..255; numbers are
// written "%d", "%f" and "%lld". Texts passed in must not be null. None keeps state.
#pragma once

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/math/VyrVector4.h"
#include "engine/VyrCore/strings/VyrString.h"

template <typename Source, typename Target>
class VyrTypeConverter;

// Text to values. Components that do not parse keep what `out` held.
template <>
class VyrTypeConverter<const char*, VyrVector3> {
 public:
  // True when three numbers were read.
  static bool Convert(const char* const& text, VyrVector3& out);
};

template <>
class VyrTypeConverter<const char*, VyrVector4> {
 public:
  // Writes all four components, w included; true when four numbers were read.
  static bool Convert(const char* const& text, VyrVector4& out);
};

template <>
class VyrTypeConverter<const char*, VyrQuaternion> {
 public:
  // True when four numbers were read.
  static bool Convert(const char* const& text, VyrQuaternion& out);
};

template <>
class VyrTypeConverter<const char*, VyrColour> {
 public:
  // Reads up to four integers (missing ones count as 0), each divided by 255. With four, the
  // fourth sets alpha unless it is negative (alpha is then kept); with any other count alpha is 1.
  // True when three or four integers were read.
  static bool Convert(const char* const& text, VyrColour& out);
};

template <>
class VyrTypeConverter<const char*, bool> {
 public:
  // True for "true", "yes", "on" and "1" in any case, false otherwise; the conversion always
  // succeeds.
  static bool Convert(const char* const& text, bool& out);
};

// Values to text. Each replaces `out` and returns true.
template <>
class VyrTypeConverter<bool, VyrString> {
 public:
  // "1" or "0".
  static bool Convert(const bool& value, VyrString& out);
};

template <>
class VyrTypeConverter<int, VyrString> {
 public:
  static bool Convert(const int& value, VyrString& out);
};

template <>
class VyrTypeConverter<long long, VyrString> {
 public:
  static bool Convert(const long long& value, VyrString& out);
};

template <>
class VyrTypeConverter<float, VyrString> {
 public:
  static bool Convert(const float& value, VyrString& out);
};

template <>
class VyrTypeConverter<VyrVector3, VyrString> {
 public:
  static bool Convert(const VyrVector3& value, VyrString& out);
};

template <>
class VyrTypeConverter<VyrVector4, VyrString> {
 public:
  static bool Convert(const VyrVector4& value, VyrString& out);
};

template <>
class VyrTypeConverter<VyrQuaternion, VyrString> {
 public:
  static bool Convert(const VyrQuaternion& value, VyrString& out);
};

template <>
class VyrTypeConverter<VyrColour, VyrString> {
 public:
  // "%d,%d,%d" of r, g and b times 255, truncated towards zero (out-of-range products saturate,
  // NaN gives 0); alpha is not written.
  static bool Convert(const VyrColour& value, VyrString& out);
};
