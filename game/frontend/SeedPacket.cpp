// SeedPacket: writing and reading the seed.
#include "frontend/SeedPacket.h"

#include "VyrCore/VyrEndian.h"
#include "gameplay/GamePacketWire.h"

namespace {

// Packs a signed seed as four little-endian bytes at a fixed offset and reads it back. Both
// directions share this offset, so sender and receiver must change it together.
constexpr std::size_t kSeedOffset = 8;

}  // namespace

std::vector<uint8_t> SeedPacket::ToWire() const {
  std::vector<uint8_t> wire = GamePacketWire::StartWire(kType, kSize);
  VyrEndian::StoreLittle32(wire.data() + kSeedOffset, static_cast<uint32_t>(seed));
  return wire;
}

std::optional<SeedPacket> SeedPacket::FromPacket(const NetPacketBase* packet) {
  // Must come before the load; a refused packet yields nullopt.
  if (!GamePacketWire::IsWellFormed(packet, kType, kSize, "SeedPacket")) return std::nullopt;
  SeedPacket received;
  received.seed = static_cast<int32_t>(VyrEndian::LoadLittle32(GamePacketWire::Bytes(packet) + kSeedOffset));
  return received;
}
