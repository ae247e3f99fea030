// VyrSerialiserTextForm: the text forms of the engine's plain value types.
#include "engine/VyrCentral/serialisation/VyrSerialiserTextForm.h"

#include <cstdio>

#include "engine/VyrCore/values/VyrTypeConverter.h"

// Converts each plain value type to text and back through a matching Write and Read pair. Some
// pairs hand the work to VyrTypeConverter, others format and scan the text here, and strings pass
// through unchanged. The pairs share no state, but the two halves of a pair must agree on the
// format, or saved text no longer reads back.
void VyrSerialiserTextForm<bool>::Write(const bool& value, VyrString& out) {
  VyrTypeConverter<bool, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<bool>::Read(const VyrString& text, bool& value) {
  const char* characters = text.c_str();
  return VyrTypeConverter<const char*, bool>::Convert(characters, value);
}

void VyrSerialiserTextForm<int>::Write(const int& value, VyrString& out) {
  VyrTypeConverter<int, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<int>::Read(const VyrString& text, int& value) {
  value = 0;
  // Scanning stops at the first character that does not fit: "12abc" gives 12 and succeeds, while
  // "abc" matches nothing, leaves 0 and fails.
  return std::sscanf(text.c_str(), "%d", &value) == 1;
}

void VyrSerialiserTextForm<unsigned int>::Write(const unsigned int& value, VyrString& out) {
  out.sprintf("%u", value);
}

bool VyrSerialiserTextForm<unsigned int>::Read(const VyrString& text, unsigned int& value) {
  value = 0;
  return std::sscanf(text.c_str(), "%u", &value) == 1;
}

void VyrSerialiserTextForm<char>::Write(const char& value, VyrString& out) {
  // Written as a number so that digits survive the round trip: the character '7' goes out as "55",
  // which Read turns back into '7'. Written as itself, it would be read as code 7.
  VyrTypeConverter<int, VyrString>::Convert(static_cast<int>(value), out);
}

bool VyrSerialiserTextForm<char>::Read(const VyrString& text, char& value) {
  value = 0;
  int code = 0;
  // The number is tried first, so "65" and "A" both give 'A'.
  if (std::sscanf(text.c_str(), "%d", &code) == 1) {
    value = static_cast<char>(code);
    return true;
  }
  // Reached when the text does not start with a number. An empty text has no first character
  // either, so the read fails and the value stays 0.
  return std::sscanf(text.c_str(), "%c", &value) == 1;
}

void VyrSerialiserTextForm<float>::Write(const float& value, VyrString& out) {
  VyrTypeConverter<float, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<float>::Read(const VyrString& text, float& value) {
  value = 0.0f;
  return std::sscanf(text.c_str(), "%f", &value) == 1;
}

void VyrSerialiserTextForm<VyrString>::Write(const VyrString& value, VyrString& out) { out = value; }

bool VyrSerialiserTextForm<VyrString>::Read(const VyrString& text, VyrString& value) {
  // Nothing is parsed, so spaces, commas and an empty text are kept as they are.
  value = text;
  return true;
}

void VyrSerialiserTextForm<VyrVector2>::Write(const VyrVector2& value, VyrString& out) {
  // "%f" writes six decimals, so 0.1234567 goes out as 0.123457 and finer detail is lost on the
  // way back.
  out.sprintf("%f,%f", static_cast<double>(value.x), static_cast<double>(value.y));
}

bool VyrSerialiserTextForm<VyrVector2>::Read(const VyrString& text, VyrVector2& value) {
  value.x = 0.0f;
  value.y = 0.0f;
  // Both fields must parse: "1.5,x" sets x to 1.5, leaves y at the 0 set above and returns false.
  return std::sscanf(text.c_str(), "%f,%f", &value.x, &value.y) == 2;
}

void VyrSerialiserTextForm<VyrVector3>::Write(const VyrVector3& value, VyrString& out) {
  VyrTypeConverter<VyrVector3, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<VyrVector3>::Read(const VyrString& text, VyrVector3& value) {
  // Cleared first so that a text with too few fields cannot leave components of the earlier value
  // behind.
  value.x = value.y = value.z = 0.0f;
  const char* characters = text.c_str();
  return VyrTypeConverter<const char*, VyrVector3>::Convert(characters, value);
}

void VyrSerialiserTextForm<VyrVector4>::Write(const VyrVector4& value, VyrString& out) {
  VyrTypeConverter<VyrVector4, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<VyrVector4>::Read(const VyrString& text, VyrVector4& value) {
  // Component by component: assigning a whole VyrVector4 would keep the old w.
  value.x = value.y = value.z = value.w = 0.0f;
  const char* characters = text.c_str();
  return VyrTypeConverter<const char*, VyrVector4>::Convert(characters, value);
}

void VyrSerialiserTextForm<VyrQuaternion>::Write(const VyrQuaternion& value, VyrString& out) {
  VyrTypeConverter<VyrQuaternion, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<VyrQuaternion>::Read(const VyrString& text, VyrQuaternion& value) {
  // w is cleared as well, so a text that yields no numbers leaves all zeros and not the identity
  // rotation.
  value.x = value.y = value.z = value.w = 0.0f;
  const char* characters = text.c_str();
  return VyrTypeConverter<const char*, VyrQuaternion>::Convert(characters, value);
}

void VyrSerialiserTextForm<VyrColour>::Write(const VyrColour& value, VyrString& out) {
  VyrTypeConverter<VyrColour, VyrString>::Convert(value, out);
}

bool VyrSerialiserTextForm<VyrColour>::Read(const VyrString& text, VyrColour& value) {
  // The colour is not cleared first, unlike the vectors, so its state after a failed read is up to
  // the converter.
  const char* characters = text.c_str();
  return VyrTypeConverter<const char*, VyrColour>::Convert(characters, value);
}

void VyrSerialiserTextForm<VyrVariant>::Write(const VyrVariant& value, VyrString& out) {
  out = value.ToString();
}

bool VyrSerialiserTextForm<VyrVariant>::Read(const VyrString& text, VyrVariant& value) {
  value.SetValue(text);
  return true;
}
