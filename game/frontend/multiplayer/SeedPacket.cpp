// SeedPacket: writing and reading the seed.
#include "game/frontend/multiplayer/SeedPacket.h"

#include "engine/VyrCore/streams/VyrEndian.h"
#include "game/gameplay/network/GamePacketWire.h"

namespace {

// Converts a seed to and from its packet: the shared wire helpers deal with the header and the
// checks, and the seed fills bytes 8 to 11, lowest byte first.
constexpr std::size_t kSeedOffset = 8;

}  // namespace

std::vector<uint8_t> SeedPacket::ToWire() const {
  std::vector<uint8_t> wire = GamePacketWire::StartWire(kType, kSize);
  // The cast keeps the bits, so -1 travels as four FF bytes and reads back as -1.
  VyrEndian::StoreLittle32(wire.data() + kSeedOffset, static_cast<uint32_t>(seed));
  return wire;
}

std::optional<SeedPacket> SeedPacket::FromPacket(const NetPacketBase* packet) {
  // Checked before the load below, which reads up to byte 11.
  if (!GamePacketWire::IsWellFormed(packet, kType, kSize, "SeedPacket")) return std::nullopt;
  SeedPacket received;
  received.seed = static_cast<int32_t>(VyrEndian::LoadLittle32(GamePacketWire::Bytes(packet) + kSeedOffset));
  return received;
}
