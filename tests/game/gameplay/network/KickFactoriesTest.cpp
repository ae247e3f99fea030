// The head-to-head kick factories between two managers of a loopback match: the kicker's network
// factory records and broadcasts its kick, the other side's remote factory waits, then replays the
// flight into its own buffer (completing it from node 144 with the sent wind and force) and sets
// the kicker's blockers; a timed-out notice ends the turn instead.
#include <gtest/gtest.h>

#include <memory>

#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/network/KickParameterFactoryRemote.h"
#include "game/gameplay/network/KickTimedOutPacket.h"
#include "game/gameplay/network/NetworkMultiplayerKickFactory.h"
#include "game/gameplay/world/Ball.h"
#include "tests/game/gameplay/network/LoopbackMatch.h"
#include "tests/game/gameplay/network/RecordingReplayWorld.h"
#include "tests/game/gameplay/network/ScriptedLocalFactory.h"
#include "tests/game/social_fake/BridgeWithFake.h"

namespace {

// One device of the match: its manager, world stand-in, local factory, network factory and flight.
struct Device {
  Device(LoopbackMatch& match, int side) : manager(match.MakeConnection(side)) {
    manager.SetNumPlayers(2);
    match.Attach(side, &manager);
    ball.SetBuffer(buffer.get());
  }
  void MakeFactory() { factory = std::make_unique<NetworkMultiplayerKickFactory>(&world, &manager, &local); }

  MultiplayerManager manager;
  RecordingReplayWorld world;
  ScriptedLocalFactory local;
  std::unique_ptr<NetworkMultiplayerKickFactory> factory;
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer =
      Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Simulation simulation;
  Ball ball;
};

BlockerSyncData MovingBlocker(int index, float offset) {
  BlockerSyncData blocker;
  blocker.object_index = index;
  blocker.position = {offset, 0.0f, -9.15f};
  blocker.rotation = {0.0f, 0.1f, 0.0f};
  blocker.sideways_offset = offset;
  blocker.pause_timer = -0.5f;
  blocker.direction = -1.0f;
  return blocker;
}

class KickFactoriesTest : public BridgeWithFake {
 protected:
  KickFactoriesTest() {
    match.Connect();
    kicker.MakeFactory();
    watcher.MakeFactory();
    kicker_index = kicker.manager.GetLocalPlayerIndex();
    kicker.factory->SetCurrentPlayer(kicker_index);
    watcher.factory->SetCurrentPlayer(kicker_index);
  }

  // The kicker launches with `wind`, bends for `curve_frames` frames of aftertouch (none: no finger),
  // and finishes; the packet travels.
  void KickAndSend(const VyrVector3& wind, int curve_frames) {
    kicker.factory->KickBall(kicker.simulation, kicker.ball, wind);
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < curve_frames + 30; ++i) {
      kicker.local.touching = i < curve_frames;
      kicker.factory->GetAfterTouch(static_cast<float>(i) * frame, frame);
    }
    kicker.factory->KickFinished(kicker.ball);
    match.Pump();
  }

  LoopbackMatch match{"B", "A"};
  Device kicker{match, 1};
  Device watcher{match, 0};
  int kicker_index = 0;
};

TEST_F(KickFactoriesTest, EachDeviceHasItsLocalFactoryAtItsIndexAndRemoteOnesElsewhere) {
  EXPECT_EQ(kicker.factory->GetPlayerCount(), 2);
  EXPECT_EQ(&kicker.factory->GetFactory(kicker_index), &kicker.local);
  EXPECT_NE(dynamic_cast<KickParameterFactoryRemote*>(&watcher.factory->GetFactory(kicker_index)), nullptr);
  EXPECT_EQ(&watcher.factory->GetFactory(1 - kicker_index), &watcher.local);
  // Forwarding goes to the current player's factory.
  kicker.local.kicked = true;
  watcher.local.kicked = true;
  EXPECT_TRUE(kicker.factory->Kicked());
  EXPECT_FALSE(watcher.factory->Kicked());
}

TEST_F(KickFactoriesTest, TheRemoteFactoryReplaysTheKickersFlightAndBlockersAfterOneSecond) {
  kicker.local.launch = ScriptedLocalFactory::HighLob();
  kicker.world.moving_blockers = {MovingBlocker(3, 0.5f), MovingBlocker(6, -1.25f)};
  kicker.local.after_touch.Set({-3.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f});
  const VyrVector3 wind{0.4f, 0.0f, -0.2f};
  KickAndSend(wind, 6);
  EXPECT_EQ(kicker.factory->GetPacketInProgress(), nullptr);
  EXPECT_EQ(match.SentLog().back().wire.size(), KickNetworkPacket::kSize);
  EXPECT_TRUE(match.SentLog().back().reliable);

  watcher.factory->Tick(0.5f);
  EXPECT_FALSE(watcher.factory->Kicked());
  watcher.factory->Tick(0.5f);
  EXPECT_FALSE(watcher.factory->Kicked());  // exactly 1.0 s is not yet "more than"
  watcher.factory->Tick(0.01f);
  ASSERT_TRUE(watcher.factory->Kicked());
  watcher.factory->KickBall(watcher.simulation, watcher.ball, VyrVector3::ZERO);

  const Kx8BallExtrapolationNode* sent = kicker.buffer.get();
  const Kx8BallExtrapolationNode* replayed = watcher.buffer.get();
  ASSERT_GE(sent[144].time, 0.0f) << "the lob must still fly at node 144";
  for (int i = 0; i < 145; ++i) {
    EXPECT_EQ(replayed[i].valid, sent[i].valid) << i;
    EXPECT_EQ(replayed[i].bounces, sent[i].bounces) << i;
    EXPECT_EQ(replayed[i].time, sent[i].time) << i;
    EXPECT_EQ(replayed[i].position.x, sent[i].position.x) << i;
    EXPECT_EQ(replayed[i].position.y, sent[i].position.y) << i;
    EXPECT_EQ(replayed[i].velocity.z, sent[i].velocity.z) << i;
    EXPECT_EQ(replayed[i].orientation.w, sent[i].orientation.w) << i;
  }
  for (int i = 0; i < Simulation::kBufferNodes; ++i) {
    EXPECT_EQ(replayed[i].previous, i == 0 ? nullptr : &replayed[i - 1]) << i;
    EXPECT_EQ(replayed[i].next, i == Simulation::kBufferNodes - 1 ? nullptr : &replayed[i + 1]) << i;
  }
  // The flight goes on past node 144 with the kicker's wind and last force.
  EXPECT_GT(replayed[150].time, replayed[144].time);
  ASSERT_EQ(watcher.world.syncs, 1);
  ASSERT_EQ(watcher.world.synced.size(), 2u);
  EXPECT_EQ(watcher.world.synced[0].object_index, 3);
  EXPECT_EQ(watcher.world.synced[1].object_index, 6);
  EXPECT_EQ(watcher.world.synced[1].sideways_offset, -1.25f);
  EXPECT_EQ(watcher.world.synced[1].pause_timer, -0.5f);

  const KickNetworkPacket& packet = watcher.manager.GetPlayerPacket(kicker_index);
  EXPECT_EQ(packet.wind.x, wind.x);
  EXPECT_EQ(packet.wind.z, wind.z);
  EXPECT_EQ(packet.aftertouch_force.x, -3.0f);
  EXPECT_EQ(packet.aftertouch_force.z, 1.0f);
}

// With no wind and no aftertouch the kicker's own flight past node 144 is what the receiver
// computes from node 144; a sent force bends the receiver's continuation.
TEST_F(KickFactoriesTest, TheContinuationPastNode144FollowsTheSentForce) {
  kicker.local.launch = ScriptedLocalFactory::HighLob();
  KickAndSend(VyrVector3::ZERO, 0);
  const KickNetworkPacket calm = watcher.manager.GetPlayerPacket(kicker_index);
  EXPECT_EQ(calm.aftertouch_force.x, 0.0f);
  EXPECT_EQ(calm.aftertouch_force.y, 0.0f);
  EXPECT_EQ(calm.aftertouch_force.z, 0.0f);
  calm.ReplayFlight(watcher.simulation, watcher.buffer.get());
  for (int i = 145; i < Simulation::kBufferNodes; ++i) {
    EXPECT_EQ(watcher.buffer[i].position.x, kicker.buffer[i].position.x) << i;
    EXPECT_EQ(watcher.buffer[i].position.y, kicker.buffer[i].position.y) << i;
    EXPECT_EQ(watcher.buffer[i].valid, kicker.buffer[i].valid) << i;
  }
  KickNetworkPacket bent = calm;
  bent.aftertouch_force = {-4.0f, 0.0f, 0.0f};
  const auto other = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  bent.ReplayFlight(watcher.simulation, other.get());
  EXPECT_EQ(other[144].position.x, watcher.buffer[144].position.x);
  EXPECT_GT(other[155].position.x, watcher.buffer[155].position.x + 0.1f);
}

TEST_F(KickFactoriesTest, BlockerRecordsEndWithMinusOne) {
  for (const std::size_t moving : {0u, 1u, 4u, 5u, 7u}) {
    kicker.world.moving_blockers.clear();
    for (std::size_t i = 0; i < moving; ++i) {
      kicker.world.moving_blockers.push_back(MovingBlocker(static_cast<int>(10 + i), 0.1f));
    }
    KickAndSend(VyrVector3::ZERO, 0);
    const KickNetworkPacket& packet = watcher.manager.GetPlayerPacket(kicker_index);
    for (std::size_t i = 0; i < KickNetworkPacket::kBlockerCount; ++i) {
      EXPECT_EQ(packet.blockers[i].object_index, i < moving ? static_cast<int>(10 + i) : -1)
          << moving << " moving, record " << i;
    }
  }
}

TEST_F(KickFactoriesTest, ANoticeForcesATimedOutKickAndOnlyTheLocalPlayerRecords) {
  // The watcher's own turn would be recorded; the kicker's turn on the watcher's side is not.
  watcher.factory->KickBall(watcher.simulation, watcher.ball, VyrVector3::ZERO);
  EXPECT_EQ(watcher.factory->GetPacketInProgress(), nullptr);
  watcher.factory->KickFinished(watcher.ball);
  EXPECT_TRUE(match.SentLog().size() == 1u);  // the seed only

  match.Inject(0, KickTimedOutPacket::ToWire());
  match.Pump();
  watcher.factory->Tick(2.0f);
  EXPECT_FALSE(watcher.factory->Kicked());
  EXPECT_EQ(watcher.world.forced_time_outs, 1);
  EXPECT_FALSE(watcher.manager.HasPlayerPacket(kicker_index));
  EXPECT_FALSE(watcher.manager.GetPlayerKickTimedOut(kicker_index));
  watcher.factory->ResetKick();
  watcher.factory->Tick(2.0f);
  EXPECT_FALSE(watcher.factory->Kicked());
  EXPECT_EQ(watcher.world.forced_time_outs, 1);
}

}  // namespace
