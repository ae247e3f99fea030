// ZDAsyncWritePacket: one queued write of a ZDAsyncSocket. Owned by the socket's write queue.
#pragma once

#include <cstddef>

#include "platform/ns/data/Data.h"

struct ZDAsyncWritePacket {
  ns::Data buffer;
  double timeout = -1.0;  // seconds; negative: none
  long tag = 0;
  size_t bytesDone = 0;
};
