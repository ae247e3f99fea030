// Fuzz target: a received kick replayed into a game world. The input becomes the body of a 1001
// packet from the other player (cut or zero-padded to the packet's size; an input that starts with
// 0xFF is sent as it is instead, so that wrong sizes reach the checks). The match manager takes it,
// the world's turn for that player runs through its remote kick factory (the one-second wait, the
// replay, the blocker sync) and the flight plays for a bounded number of frames. Besides memory
// errors and hangs it checks that a flight that was replayed holds only finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "FuzzMatchConnection.h"
#include "IPhoneApp/NetPacketBuffer.h"
#include "VyrCore/VyrEndian.h"
#include "frontend/MultiplayerManager.h"
#include "frontend/UpdateTime.h"
#include "gameplay/GameWorld.h"
#include "gameplay/GameWorldKickReplay.h"
#include "gameplay/GameWorldOwner.h"
#include "gameplay/GoalTracker.h"
#include "gameplay/KickParameterFactoryLocal.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/NetworkMultiplayerKickFactory.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 240;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsFinite(const VyrVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The least owner a world needs: two players, the network factory, a goal tracker, no scores.
class ReplayOwner : public GameWorldOwner {
 public:
  KickParameterFactory& GetKickFactory() override { return *factory; }
  int GetCurrentPlayer() const override { return 1; }
  GoalTracker& GetGoalTracker() override { return *goal_tracker; }
  const ScoreInfo* GetScoreInfo(int) const override { return nullptr; }
  float GetGloryDraw() const override { return 1.0f; }
  void SetGameTimeScale(float) override {}
  void SetTargetGameTimeScale(float) override {}
  bool IsSweetGoal(const VyrVector3&) const override { return false; }
  void ButtonPressed(int) override {}
  void ButtonReleased(int) override {}

  KickParameterFactory* factory = nullptr;
  // Subscribed to the world's lists: made after the world and gone before it.
  std::optional<GoalTracker> goal_tracker;
};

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
  manager.SetNumPlayers(2);
  manager.MatchRequestSucceeded();
  manager.PlayerConnected("peer");
  ReplayOwner owner;
  GameWorld world(owner);
  owner.goal_tracker.emplace(2);
  owner.goal_tracker->SetupGameEvents(GameEvents(world.GetGameWorldEvents(), GameModeEvents()));
  GameWorldKickReplay replay(world);
  KickParameterFactoryLocal local;
  NetworkMultiplayerKickFactory factory(&replay, &manager, &local);
  owner.factory = &factory;
  factory.SetCurrentPlayer(1);

  const std::vector<uint8_t> wire = WireOf(data, size);
  const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
  if (packet) manager.ReceivedData(packet->Packet(), "peer");
  const bool accepted = manager.HasPlayerPacket(1);

  world.SetupNewKick(VyrVector3(1.0f, 0.0f, 15.0f), VyrVector3::ZERO);
  UpdateTime time;
  LevelInfo level_set(LevelInfo::kSuddenDeath);
  level_set.glory_camera_allowed = false;
  bool kicked = false;
  for (int frame = 0; frame < kFrames; ++frame) {
    time.Update(kFrame);
    world.InternalTick(time, level_set);
    kicked = kicked || (world.GetBall().GetBuffer() != nullptr && world.GetBall().GetBuffer()->valid);
  }
  Check(accepted || !kicked);
  if (kicked) {
    for (const Kx8BallExtrapolationNode* node = world.GetBall().GetBuffer(); node != nullptr;
         node = node->next) {
      Check(std::isfinite(node->time) && IsFinite(node->position) && IsFinite(node->velocity));
    }
  }
  owner.goal_tracker.reset();
  return 0;
}
