// VyrStreamText: whole-rest reads and plain text writes.
#include "engine/VyrCentral/serialisation/VyrStreamText.h"

#include "engine/VyrCore/streams/VyrStream.h"

void VyrStreamText::ReadRest(VyrStream* stream, VyrString& out) {
  out.clear();
  if (stream == nullptr) return;
  char chunk[2048];
  for (;;) {
    // A short read does not end the loop, only a read of 0 does, so 5000 bytes may arrive as 2048,
    // 2048 and 904.
    const unsigned long got = stream->Read(chunk, sizeof(chunk));
    if (got == 0) break;
    out.append(chunk, got);
  }
}

bool VyrStreamText::Write(VyrStream* stream, std::string_view text) {
  if (stream == nullptr) return false;
  // Settled before the stream is asked for anything.
  if (text.empty()) return true;
  return stream->Write(text.data(), text.size()) == text.size();
}
