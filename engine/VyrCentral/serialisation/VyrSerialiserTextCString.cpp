// VyrSerialiserTextCString: bounded copies between a character buffer and a stream's text.
#include "engine/VyrCentral/serialisation/VyrSerialiserTextCString.h"

#include <cstring>

#include "engine/VyrCentral/serialisation/VyrStreamText.h"
#include "engine/VyrCore/common/VyrLog.h"

// Copies text between fixed-size character buffers and a stream. There is no length or end mark in
// this form: reading takes the rest of the stream as one value, so the stream must hold nothing
// else after it.
bool VyrSerialiserTextCString::DeSerialise(VyrStream* stream, void* value) {
  if (value == nullptr || buffer_size_ == 0) return false;
  VyrString text;
  VyrStreamText::ReadRest(stream, text);
  // With a buffer of 8, a text of 7 is kept whole and terminated at index 7, while a text of 8 is
  // cut to 7 and reported as a failure.
  const std::size_t kept = text.size() < buffer_size_ ? text.size() : buffer_size_ - 1;
  char* buffer = static_cast<char*>(value);
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = '\0';
  if (kept < text.size()) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Text of %lu characters cut to %lu to fit its buffer.",
                static_cast<unsigned long>(text.size()), static_cast<unsigned long>(kept));
    return false;
  }
  return true;
}

bool VyrSerialiserTextCString::Serialise(const void* value, VyrStream* stream) {
  if (value == nullptr) return false;
  const char* buffer = static_cast<const char*>(value);
  // The bounded search lets a buffer without a terminator be written in full without reading past
  // its end.
  return VyrStreamText::Write(stream, std::string_view(buffer, strnlen(buffer, buffer_size_)));
}
