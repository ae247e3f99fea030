// ZDAsyncReadPacket: one queued read of a ZDAsyncSocket: to a length, to a terminator, or whatever
// is available. Owned by the socket's read queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ZDAsyncReadPacket {
  std::vector<uint8_t> buffer;  // sized to the room made so far; bytesDone of it are filled
  double timeout = -1.0;        // seconds; negative: none
  long tag = 0;
  bool readAllAvailableData = false;
  std::vector<uint8_t> term;  // empty: no terminator
  size_t bytesDone = 0;
  long maxLength = -1;  // negative: no limit
};
