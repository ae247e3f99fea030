// KickNetworkPacket: the recorded kick behind the packet header, written and read back checked.
#include "game/gameplay/network/KickNetworkPacket.h"

#include "game/gameplay/network/GamePacketWire.h"

// Wraps a recorded kick in the packet header and unwraps it again, leaving the payload to
// RecordedKick. The exact size check comes first, so that Read has its full length of bytes behind
// the header.
std::vector<uint8_t> KickNetworkPacket::ToWire() const {
  std::vector<uint8_t> wire = GamePacketWire::StartWire(kType, kSize);
  Write(wire.data() + NetPacketBase::kHeaderSize);
  return wire;
}

std::optional<KickNetworkPacket> KickNetworkPacket::FromPacket(const NetPacketBase* packet) {
  if (!GamePacketWire::IsWellFormed(packet, kType, kSize, "KickNetworkPacket")) return std::nullopt;
  KickNetworkPacket kick;
  if (!kick.Read(GamePacketWire::Bytes(packet) + NetPacketBase::kHeaderSize, "KickNetworkPacket"))
    return std::nullopt;
  return kick;
}
