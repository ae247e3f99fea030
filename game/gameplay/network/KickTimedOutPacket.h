// KickTimedOutPacket: the notice that a player's shot clock ran out before the kick (type 1004),
// the bare 8-byte header {0, 8, 1004}.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBase.h"

struct KickTimedOutPacket {
  static constexpr uint16_t kType = 1004;
  static constexpr uint16_t kSize = NetPacketBase::kHeaderSize;

  // The 8 bytes as they travel.
  static std::vector<uint8_t> ToWire();
  // True for a 1004 packet of exactly 8 bytes; another size is logged and refused.
  static bool IsKickTimedOut(const NetPacketBase* packet);
};
