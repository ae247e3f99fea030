// NetPacketBase: the 8-byte header that opens every match packet. The game's packets derive from it
// and put their own fields after it; `size` counts the whole packet, header included, and exactly
// that many bytes travel. On the wire the header is little-endian: word (4 bytes, 0 when sent),
// size (2), type (2). Types 1 and 2 are the transport's heartbeat and acknowledgement; the game's
// types start at 1001.
#pragma once

#include <cstdint>

struct NetPacketBase {
  static constexpr uint16_t kHeaderSize = 8;
  static constexpr uint16_t kTypeHeartBeat = 1;
  static constexpr uint16_t kTypeAck = 2;
  static constexpr uint16_t kFirstGameType = 1001;

  uint32_t word = 0;
  uint16_t size = kHeaderSize;
  uint16_t type = 0;
};

static_assert(sizeof(NetPacketBase) == NetPacketBase::kHeaderSize, "the header is 8 bytes on the wire");
