// Two game worlds in one process, each with its own match manager, joined by a loopback match: the
// host's seed prepares both, the kicker's swipe plays in its world, and the other world replays the
// received flight over the same level after a second's wait, with the kicker's blocker states, to
// the same result; a timed-out notice ends the other world's turn as a miss.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/network/GameWorldKickReplay.h"
#include "game/gameplay/network/KickTimedOutPacket.h"
#include "game/gameplay/network/NetworkMultiplayerKickFactory.h"
#include "game/gameplay/world/BlockerObject.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GloryCam.h"
#include "tests/game/context/ScenarioRunner.h"
#include "tests/game/context/SwipeScript.h"
#include "tests/game/gameplay/network/LoopbackMatch.h"
#include "tests/game/gameplay/world/TestWorldOwner.h"

namespace {

constexpr VyrVector3 kSpot{1.0f, 0.0f, 12.0f};
constexpr int kFrameLimit = 900;

// One device: a world over the practice level with the sliding keeper, and its match manager.
struct WorldPeer {
  WorldPeer(LoopbackMatch& match, int side) : manager(match.MakeConnection(side)) {
    manager.SetNumPlayers(2);
    match.Attach(side, &manager);
    world = std::make_unique<GameWorld>(owner);
    owner.ConnectTrackers(world->GetGameWorldEvents());
    world->SetupGameEvents(owner.events());
    replay = std::make_unique<GameWorldKickReplay>(*world);
  }
  ~WorldPeer() {
    owner.DisconnectTrackers();
    factory.reset();
    world.reset();
  }
  // Once the game is prepared: the network factory, the level, and the kick of `kicker` set up.
  void StartTurn(int kicker) {
    factory = std::make_unique<NetworkMultiplayerKickFactory>(replay.get(), &manager, &owner.local_factory);
    owner.factory_override = factory.get();
    factory->SetCurrentPlayer(kicker);
    if (preloads) {
      practice.SetNumLevels(LevelInfo::GetBundledLevelCount(LevelInfo::kPractice));
      world->PreloadLevels(practice);
      world->LoadLevel(practice, 0);
    } else {
      EXPECT_TRUE(world->LoadLevel(level));
    }
    world->SetupNewKick(kSpot, VyrVector3::ZERO);
  }
  // The keeper's index in the world's object list; -1 when there is none.
  int KeeperIndex() const {
    for (int i = 0; i < world->GetNumObjects(); ++i) {
      if (dynamic_cast<BlockerObject*>(world->GetObject(i)) != nullptr) return i;
    }
    return -1;
  }
  BlockerObject* Keeper() const {
    const int index = KeeperIndex();
    return index < 0 ? nullptr : dynamic_cast<BlockerObject*>(world->GetObject(index));
  }
  void Tick(float dt) {
    owner.time.Update(dt);
    world->InternalTick(owner.time, level_set);
  }

  TestWorldOwner owner;
  MultiplayerManager manager;
  std::unique_ptr<GameWorld> world;
  std::unique_ptr<GameWorldKickReplay> replay;
  std::unique_ptr<NetworkMultiplayerKickFactory> factory;
  LevelInfo level_set{LevelInfo::kSuddenDeath};
  LevelInfo practice{LevelInfo::kPractice};
  Level level{practice, 0};
  // Only one world preloads: a world releases its preloaded models when it goes, so the other
  // world (which shares them through the global resource set) must go first.
  bool preloads = false;
};

class TwoWorldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameTestContext::Configure({plat::AudioDevice::Kind::loopback});
    ASSERT_TRUE(GameTestContext::Get().started());
    if (!VyrZuraDuzav::isInitialized())
      VyrZuraDuzav::Initialise("Short", "Display", "Qz7pLmR2vXc9TnK4wYhJd", "secret",
                               VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                               VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
    IPhoneApplication::SetStoredBoolForKey(GloryCam::kSettingKey, false);
    peers[0] = std::make_unique<WorldPeer>(match, 0);
    peers[1] = std::make_unique<WorldPeer>(match, 1);
    peers[1]->preloads = true;
    for (auto& peer : peers) peer->level_set.glory_camera_allowed = false;
    match.Connect();
    ASSERT_TRUE(peers[0]->manager.IsGamePrepared() && peers[1]->manager.IsGamePrepared());
    kicker_index = peers[1]->manager.GetLocalPlayerIndex();
    peers[1]->StartTurn(kicker_index);
    peers[0]->StartTurn(kicker_index);
    runner = std::make_unique<ScenarioRunner>();
    runner->RecordEvents(Watcher().owner.events());
    runner->Host([this](float dt) {
      for (auto& peer : peers) peer->Tick(dt);
      match.Pump();
    });
  }
  void TearDown() override {
    runner.reset();
    peers[0].reset();
    peers[1].reset();
    AudioManager::StopAllSounds();
  }
  // "A" (side 1) kicks; "B" (side 0) watches.
  WorldPeer& Kicker() { return *peers[1]; }
  WorldPeer& Watcher() { return *peers[0]; }
  bool Finished(WorldPeer& peer) const { return peer.world->GetBall().hidden; }

  LoopbackMatch match{"B", "A"};
  std::unique_ptr<WorldPeer> peers[2];
  std::unique_ptr<ScenarioRunner> runner;
  int kicker_index = 0;
};

TEST_F(TwoWorldsTest, TheOtherWorldReplaysTheKickWithTheKickersKeeper) {
  EXPECT_EQ(Watcher().manager.GetLocalPlayerIndex(), 1 - kicker_index);
  EXPECT_EQ(Watcher().manager.GetPlayerID(kicker_index), "A");
  ASSERT_NE(Kicker().Keeper(), nullptr);
  ASSERT_TRUE(Kicker().Keeper()->IsMoving());

  runner->Play("", 2);
  const std::string script = SwipeScript::Swipe(SwipeScript::ExampleKickPoints(0));
  ASSERT_TRUE(runner->Play(script, 1));
  ASSERT_TRUE(runner->RunUntil(
      [this] {
        return !match.SentLog().empty() && match.SentLog().back().from == 1 &&
               match.SentLog().back().wire.size() == KickNetworkPacket::kSize;
      },
      kFrameLimit));
  const int sent_frame = runner->Frame();
  const std::vector<uint8_t> wire = match.SentLog().back().wire;
  const auto packet_buffer = NetPacketBuffer::FromWire(wire.data(), wire.size());
  const std::optional<KickNetworkPacket> sent = KickNetworkPacket::FromPacket(packet_buffer->Packet());
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->blockers[0].object_index, Kicker().KeeperIndex());
  EXPECT_EQ(sent->blockers[1].object_index, -1);

  ASSERT_TRUE(runner->RunUntil([this] { return runner->FrameOf("event BallKicked") >= 0; }, kFrameLimit));
  // The watcher's turn began with the kicker's, so it was more than a second old.
  EXPECT_GT(runner->FrameOf("event BallKicked"), 60);
  EXPECT_GE(runner->FrameOf("event BallKicked"), sent_frame);

  // Right after the replay: the received nodes and the kicker's keeper as it stood at the launch.
  const Kx8BallExtrapolationNode* replayed = Watcher().world->GetBall().GetBuffer();
  for (std::size_t i = 0; i < KickNetworkPacket::kNodeCount; i += 12) {
    EXPECT_EQ(replayed[i].valid, sent->nodes[i].valid) << i;
  }
  const BlockerSyncData keeper = Watcher().Keeper()->GetSyncData(sent->blockers[0].object_index);
  EXPECT_NE(sent->blockers[0].sideways_offset, 0.0f) << "the keeper slides";
  EXPECT_FLOAT_EQ(keeper.sideways_offset, sent->blockers[0].sideways_offset);
  EXPECT_EQ(keeper.direction, sent->blockers[0].direction);

  ASSERT_TRUE(runner->RunUntil([this] { return Finished(Kicker()) && Finished(Watcher()); }, kFrameLimit));
  // Both worlds saw the same flight past the same keeper: both score.
  EXPECT_EQ(Kicker().owner.goal_tracker->GetRecord(0)->goals, 1);
  EXPECT_GE(runner->FrameOf("event GoalConverted"), 0);
  EXPECT_GE(runner->FrameOf("event KickFinished"), 0);
}

TEST_F(TwoWorldsTest, ATimedOutNoticeEndsTheOtherWorldsTurnAsAMiss) {
  runner->Play("", 30);
  ASSERT_TRUE(Kicker().manager.SendToAllPlayers(KickTimedOutPacket::ToWire(), true));
  ASSERT_TRUE(runner->RunUntil([this] { return runner->FrameOf("event KickFinished") >= 0; }, kFrameLimit));
  EXPECT_GE(runner->FrameOf("event KickTimedOut"), 0);
  EXPECT_GE(runner->FrameOf("event GoalMissed"), 0);
  EXPECT_LT(runner->FrameOf("event BallKicked"), 0);
}

}  // namespace
