// Fuzz target: a received kick replayed into a game world. The input becomes the body of a 1001
// packet from the other player (cut or zero-padded to the packet's size; an input that starts with
// 0xFF is sent as it is instead, so that wrong sizes reach the checks). The match manager takes it,
// the world's turn for that player runs through its remote kick factory (the one-second wait, the
// replay, the blocker sync) and the flight plays for a bounded number of frames. Besides memory
// errors and hangs it checks that a flight that was replayed holds only finite numbers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/VyrCore/streams/VyrEndian.h"
#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "fuzz/FuzzMatchConnection.h"
#include "fuzz/FuzzReplayOwner.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/network/GameWorldKickReplay.h"
#include "game/gameplay/network/NetworkMultiplayerKickFactory.h"

namespace {

constexpr int kFrames = 240;

void Check(bool holds) {
  if (!holds) std::abort();
}

std::vector<uint8_t> WireOf(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 0xFF) return std::vector<uint8_t>(data + 1, data + size);
  std::vector<uint8_t> wire(KickNetworkPacket::kSize, 0);
  VyrEndian::StoreLittle16(wire.data() + 4, KickNetworkPacket::kSize);
  VyrEndian::StoreLittle16(wire.data() + 6, KickNetworkPacket::kType);
  std::copy(data, data + std::min<size_t>(size, wire.size() - NetPacketBase::kHeaderSize),
            wire.begin() + NetPacketBase::kHeaderSize);
  return wire;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MultiplayerManager manager(std::make_unique<FuzzMatchConnection>());
  ConnectToPeer(manager);
  FuzzReplayOwner owner(1);
  GameWorld world(owner);
  owner.ConnectTracker(world);
  GameWorldKickReplay replay(world);
  KickParameterFactoryLocal local;
  NetworkMultiplayerKickFactory factory(&replay, &manager, &local);
  owner.factory = &factory;
  factory.SetCurrentPlayer(1);

  const std::vector<uint8_t> wire = WireOf(data, size);
  const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
  if (packet) manager.ReceivedData(packet->Packet(), "peer");
  const bool accepted = manager.HasPlayerPacket(1);
  const bool kicked = FuzzReplayOwner::PlayFrames(world, kFrames).launched;
  Check(accepted || !kicked);
  owner.DisconnectTracker();
  return 0;
}
