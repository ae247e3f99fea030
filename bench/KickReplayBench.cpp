// Replaying a received kick against launching the same flight locally. The local launch is the
// simulation's KickBall of a high lob into a 160-node buffer (two passes over the whole flight).
// The replay is what the other device does with the kick packet of that flight: the match manager
// reads the 10,672 received bytes (checks and decoding), the remote kick factory takes the packet,
// copies the 145 nodes into its ball's buffer, relinks it, integrates 16 nodes past the live node
// 144, computes the flight's queries and hands the two blocker records to its world.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/network/KickParameterFactoryRemote.h"
#include "game/gameplay/network/KickReplayWorld.h"
#include "game/gameplay/world/Ball.h"

namespace {

Simulation::KickBallParameters HighLob() {
  Simulation::KickBallParameters launch;
  launch.position = {1.0f, 0.11f, 20.0f};
  launch.velocity = {0.5f, 60.0f, -2.0f};
  launch.spin = {30.0f, 0.0f, 0.0f};
  return launch;
}

// The world side of the replay: the blocker records set, as the world's sync takes them.
class SyncOnlyWorld : public KickReplayWorld {
 public:
  void GetBlockerSyncPackets(BlockerSyncData*, int) override {}
  void SyncBlockersFromPackets(const BlockerSyncData* items, int count) override {
    for (int i = 0; i < count && items[i].object_index != BlockerSyncData::kEndOfArray; ++i)
      synced[i] = items[i];
  }
  void ForceKickedTimeOut() override {}
  BlockerSyncData synced[5];
};

void BM_LocalLaunch(benchmark::State& state) {
  auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Simulation simulation;
  for (auto _ : state) {
    simulation.KickBall(HighLob(), buffer.get());
    benchmark::DoNotOptimize(buffer[159].position);
  }
}
BENCHMARK(BM_LocalLaunch)->Unit(benchmark::kMicrosecond);

void BM_ReplayReceivedKick(benchmark::State& state) {
  // The kicker's side: the launch recorded into a packet with wind, force and two blockers.
  auto sent_buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Simulation sender;
  sender.KickBall(HighLob(), sent_buffer.get());
  KickNetworkPacket sent;
  sent.SetLocalExtrapolationBuffer(sent_buffer.get());
  sent.wind = {0.2f, 0.0f, -0.1f};
  sent.aftertouch_force = {-2.0f, 0.0f, 0.5f};
  for (int i = 0; i < 2; ++i) sent.blockers[static_cast<std::size_t>(i)].object_index = 3 + i;
  const std::vector<uint8_t> wire = sent.ToWire();
  const std::optional<NetPacketBuffer> received = NetPacketBuffer::FromWire(wire.data(), wire.size());
  if (!received || sent_buffer[144].time < 0.0f) {
    state.SkipWithError("the lob did not reach node 144");
    return;
  }

  // The watcher's side.
  MultiplayerManager manager;
  manager.SetNumPlayers(2);
  manager.MatchRequestSucceeded();
  manager.PlayerConnected("peer");
  SyncOnlyWorld world;
  KickParameterFactoryRemote remote(&world, 1, &manager);
  auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Ball ball;
  ball.SetBuffer(buffer.get());
  Simulation simulation;
  for (auto _ : state) {
    manager.ReceivedData(received->Packet(), "peer");
    remote.Tick(0.0f);
    remote.KickBall(simulation, ball, VyrVector3::ZERO);
    benchmark::DoNotOptimize(buffer[159].position);
  }
  if (world.synced[1].object_index != 4 || !(buffer[150].time > buffer[144].time)) {
    state.SkipWithError("the kick was not replayed");
  }
}
BENCHMARK(BM_ReplayReceivedKick)->Unit(benchmark::kMicrosecond);

}  // namespace
