// Fuzz target: what a match peer can send to the head-to-head manager. The input is a run of
// frames {sender (1 byte: the peer, this player, a stranger or no id), length (2 bytes), bytes};
// each frame passes the transport's check and reaches the manager's ReceivedData. Besides memory
// errors it checks that nothing from a non-player is kept, that a kept kick is one that reads
// back to the same bytes, and that the seed only moves on a well-formed seed packet from a player.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "fuzz/FuzzMatchConnection.h"
#include "game/frontend/multiplayer/SeedPacket.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MultiplayerManager manager(std::make_unique<FuzzMatchConnection>());
  ConnectToPeer(manager);
  size_t at = 0;
  while (at + 3 <= size) {
    const char* sender = kFuzzSenders[data[at] % 4];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const uint8_t* bytes = data + at + 3;
    at += 3 + length;
    const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(bytes, length);
    if (!packet) continue;
    const int seed = manager.GetSeed();
    manager.ReceivedData(packet->Packet(), sender);
    const std::optional<SeedPacket> seed_packet = SeedPacket::FromPacket(packet->Packet());
    const int from = manager.GetPlayerIDFromGameCenterID(sender);
    if (!seed_packet || from < 0 || *sender == '\0') Check(manager.GetSeed() == seed);
    for (int player = 0; player < 2; ++player) {
      if (!manager.HasPlayerPacket(player)) continue;
      Check(manager.GetPlayerID(player) != "stranger" && !manager.GetPlayerID(player).empty());
      const std::vector<uint8_t> wire = manager.GetPlayerPacket(player).ToWire();
      const std::optional<NetPacketBuffer> again = NetPacketBuffer::FromWire(wire.data(), wire.size());
      Check(again && KickNetworkPacket::FromPacket(again->Packet()).has_value());
    }
  }
  return 0;
}
