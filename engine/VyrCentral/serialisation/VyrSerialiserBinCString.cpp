// VyrSerialiserBinCString: length-prefixed character buffers.
#include "engine/VyrCentral/serialisation/VyrSerialiserBinCString.h"

#include <algorithm>
#include <cstring>

#include "engine/VyrCentral/serialisation/VyrStringLength.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrStream.h"
#include "engine/VyrCore/strings/VyrString.h"

// Moves text between fixed-size character buffers and a stream, with a length ahead of the
// characters. Both directions stay within buffer_size_: reading goes through a temporary string
// before it cuts and terminates, and writing limits its search for the terminator.
bool VyrSerialiserBinCString::DeSerialise(VyrStream* stream, void* value) {
  if (value == nullptr || buffer_size_ == 0) return false;
  unsigned long length = 0;
  if (!VyrStringLength::Read(stream, length)) return false;
  VyrString text(length, '\0');
  if (length > 0 && stream->Read(text.data(), length) != length) return false;
  // One byte is kept for the terminator: a text of 10 in a buffer of 8 keeps 7 characters. All 10
  // have left the stream by now, so the cursor stands at the next value even when the text is cut.
  const unsigned long kept = std::min<unsigned long>(length, buffer_size_ - 1);
  char* buffer = static_cast<char*>(value);
  buffer[text.copy(buffer, kept)] = '\0';
  if (kept < length) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Text of %lu characters cut to %lu to fit its buffer.",
                length, kept);
    return false;
  }
  return true;
}

bool VyrSerialiserBinCString::Serialise(const void* value, VyrStream* stream) {
  if (value == nullptr) {
    // The zero length keeps the field present, so a reader finds an empty text here.
    VyrStringLength::Write(stream, 0);
    return false;
  }
  const char* buffer = static_cast<const char*>(value);
  const unsigned long length = strnlen(buffer, buffer_size_);
  if (length > kMaxLength || !VyrStringLength::Write(stream, length)) return false;
  return length == 0 || stream->Write(buffer, length) == length;
}
