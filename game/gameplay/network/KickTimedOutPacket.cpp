// KickTimedOutPacket: the header-only notice.
#include "game/gameplay/network/KickTimedOutPacket.h"

#include "game/gameplay/network/GamePacketWire.h"

std::vector<uint8_t> KickTimedOutPacket::ToWire() { return GamePacketWire::StartWire(kType, kSize); }

bool KickTimedOutPacket::IsKickTimedOut(const NetPacketBase* packet) {
  return GamePacketWire::IsWellFormed(packet, kType, kSize, "KickTimedOutPacket");
}
