// KickTimedOutPacket: the header-only notice.
#include "gameplay/KickTimedOutPacket.h"

#include "gameplay/GamePacketWire.h"

// Builds the notice from a type and size alone, and recognises a received one by the same two
// values.
std::vector<uint8_t> KickTimedOutPacket::ToWire() { return GamePacketWire::StartWire(kType, kSize); }

bool KickTimedOutPacket::IsKickTimedOut(const NetPacketBase* packet) {
  return GamePacketWire::IsWellFormed(packet, kType, kSize, "KickTimedOutPacket");
}
