// VyrSerialiserBinStdString: length-prefixed strings.
#include "engine/VyrCentral/serialisation/VyrSerialiserBinStdString.h"

#include "engine/VyrCentral/serialisation/VyrStringLength.h"
#include "engine/VyrCore/streams/VyrStream.h"

// Moves whole strings between memory and a stream, with a length ahead of the characters. Reading
// fills a local string first and moves it into the target last, so a short stream cannot leave a
// half-read value.
bool VyrSerialiserBinStdString::DeSerialise(VyrStream* stream, void* value) {
  unsigned long length = 0;
  if (!VyrStringLength::Read(stream, length)) return false;
  VyrString text(length, '\0');
  if (length > 0 && stream->Read(text.data(), length) != length) return false;
  *static_cast<VyrString*>(value) = std::move(text);
  return true;
}

bool VyrSerialiserBinStdString::Serialise(const void* value, VyrStream* stream) {
  const VyrString& text = *static_cast<const VyrString*>(value);
  // The size test comes first because a 16-bit length ends at 65,535.
  if (text.size() > kMaxLength || !VyrStringLength::Write(stream, text.size())) return false;
  return text.empty() || stream->Write(text.data(), text.size()) == text.size();
}
