// VyrStringLength: two bytes, low first.
#include "engine/VyrCentral/serialisation/VyrStringLength.h"

#include "engine/VyrCore/streams/VyrStream.h"

// Splits a length into two bytes and rebuilds it with shifts, so the stored form does not depend
// on the machine's byte order.
bool VyrStringLength::Read(VyrStream* stream, unsigned long& length) {
  unsigned char bytes[2];
  if (stream == nullptr || stream->Read(reinterpret_cast<char*>(bytes), 2) != 2) return false;
  // Unsigned bytes keep values from 0x80 up from sign-extending: 0x2C, 0x01 gives 0x2C | 0x100 =
  // 300.
  length = bytes[0] | (static_cast<unsigned long>(bytes[1]) << 8);
  return true;
}

bool VyrStringLength::Write(VyrStream* stream, unsigned long length) {
  const char bytes[2] = {static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF)};
  return stream != nullptr && stream->Write(bytes, 2) == 2;
}
