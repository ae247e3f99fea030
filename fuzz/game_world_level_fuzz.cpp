// Fuzzes a level file loaded into the game world: the input is the whole object-list file, served
// by a one-file driver as the pack "zqcmn" and loaded through the world's object table. A level that
// loads is played for a few frames with a kick in flight (blockers slide, pop and are struck), and
// its moving blockers' sync records are written and read back, with every record's index checked
// against the world's list.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "fuzz/FuzzDocuments.h"
#include "fuzz/FuzzInputDriver.h"
#include "game/frontend/common/UpdateTime.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/BlockerObject.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GameWorldOwner.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

constexpr int kFrames = 12;
constexpr int kRecords = 8;

void Check(bool holds) {
  if (!holds) std::abort();
}

// Kicks straight at the goal as soon as it is asked.
class StraightKickFactory : public KickParameterFactory {
 public:
  void Tick(float) override {}
  bool DropTriggered() const override { return false; }
  bool Kicked() override { return true; }
  void SetEnabled(bool) override {}
  void ResetKick() override {}
  AfterTouch GetAfterTouch(float, float) override { return {}; }
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override {
    Simulation::KickBallParameters parameters;
    parameters.velocity = VyrVector3(0.0f, 4.0f, -22.0f);
    parameters.spin = VyrVector3(30.0f, 0.0f, 0.0f);
    parameters.position = ball.GetPosition();
    parameters.wind = wind;
    simulation.KickBall(parameters, ball.GetBuffer());
    return parameters;
  }
  void Draw(GestureDisplay&) override {}
  VyrVector3 GetScreenKickDirection() override { return VyrVector3(0.0f, 1.0f, 0.0f); }
  void SetCameraSystem(CameraSystem*, FilteredCamera&) override {}
};

class FuzzOwner : public GameWorldOwner {
 public:
  KickParameterFactory& GetKickFactory() override { return factory; }
  int GetCurrentPlayer() const override { return 0; }
  GoalTracker& GetGoalTracker() override { return tracker; }
  const ScoreInfo* GetScoreInfo(int) const override { return nullptr; }
  float GetGloryDraw() const override { return 1.0f; }
  void SetGameTimeScale(float) override {}
  void SetTargetGameTimeScale(float) override {}
  bool IsSweetGoal(const VyrVector3&) const override { return false; }
  void ButtonPressed(int) override {}
  void ButtonReleased(int) override {}

  StraightKickFactory factory;
  GoalTracker tracker{1};
};

FuzzInputDriver& Input() {
  static FuzzInputDriver* const driver = [] {
    ns::RunLoop::main();
    FuzzDocumentsDirectory();
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    auto owned = std::make_unique<FuzzInputDriver>("levels/objlists/fuzz_001_objs.bin");
    FuzzInputDriver* raw = owned.get();
    Check(VyrFileSystem::AddDriver("zqcmn", std::move(owned)));
    return raw;
  }();
  return *driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input().SetBytes(data, size);
  const Level level(LevelInfo("fuzz"), 0);
  FuzzOwner owner;
  GameWorld world(owner);
  if (!world.LoadLevel(level)) return 0;
  world.SetupNewKick(VyrVector3(0.5f, 0.0f, 14.0f), VyrVector3::ZERO);
  const LevelInfo level_set("fuzz");
  UpdateTime time;
  for (int frame = 0; frame < kFrames; ++frame) {
    time.Update(1.0f / 15.0f);
    world.InternalTick(time, level_set);
  }
  BlockerSyncData records[kRecords];
  world.GetBlockerSyncPackets(records, kRecords);
  for (const BlockerSyncData& record : records) {
    if (record.object_index == BlockerSyncData::kEndOfArray) continue;
    Check(record.object_index >= 0 && record.object_index < world.GetNumObjects());
    Check(dynamic_cast<BlockerObject*>(world.GetObject(record.object_index)) != nullptr);
  }
  world.SyncBlockersFromPackets(records, kRecords);
  return 0;
}
