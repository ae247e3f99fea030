// Building a classic (sudden death) game world: the world itself (pitch models, balls, cameras,
// indicators) and the preload of its set's 115 level files with the models and textures their
// objects use, against reading the bytes of the same files (the level files, then each level model
// and texture once) whole through the engine file system, from the game's built bundle, in the same
// run. The game's own resources are preloaded once before; tearing a world down is not timed.
// Compare the two times as a ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "game/frontend/resources/GameResources.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GameWorldOwner.h"

namespace {

// The least owner a world is built with.
class BenchOwner : public GameWorldOwner {
 public:
  KickParameterFactory& GetKickFactory() override { return factory_; }
  int GetCurrentPlayer() const override { return 0; }
  GoalTracker& GetGoalTracker() override { return tracker_; }
  const ScoreInfo* GetScoreInfo(int) const override { return nullptr; }
  float GetGloryDraw() const override { return 0.0f; }
  void SetGameTimeScale(float) override {}
  void SetTargetGameTimeScale(float) override {}
  bool IsSweetGoal(const VyrVector3&) const override { return false; }
  void ButtonPressed(int) override {}
  void ButtonReleased(int) override {}

 private:
  KickParameterFactoryLocal factory_;
  GoalTracker tracker_{1};
};

LevelInfo ClassicSet() {
  LevelInfo set(LevelInfo::kSuddenDeath);
  set.SetNumLevels(LevelInfo::GetBundledLevelCount(LevelInfo::kSuddenDeath));
  return set;
}

struct Game {
  HeadlessGame game{"worldbench"};
  std::vector<std::string> files;

  Game() {
    if (!game.started()) return;
    VyrGlobalResourceSet::Initialise(0, HeadlessGame::kResourceSetSize);
    GameResources::PreLoad(1.0f);
    ListFiles();
  }

  // The level files, then every model and texture their objects name, once each.
  void ListFiles() {
    BenchOwner owner;
    GameWorld world(owner);
    const LevelInfo set = ClassicSet();
    VyrVector<VyrString> models;
    VyrVector<VyrString> textures;
    for (int index = 0; index < set.GetNumLevels(); ++index) {
      const Level level(set, index);
      files.push_back(level.GetFileName().c_str());
      if (level.GetObjectList() != nullptr)
        world.LoadObjListResources(level.GetObjectList(), GameWorld::GetObjectSpecs(), models, textures,
                                   false);
    }
    for (const VyrString& model : models) files.push_back(std::string("levels/models/") + model.c_str());
    for (const VyrString& texture : textures)
      files.push_back(std::string("levels/Textures/") + texture.c_str());
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_BuildClassicWorld(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.game.started()) return state.SkipWithError("the game did not start (no GL ES context)");
  const LevelInfo set = ClassicSet();
  BenchOwner owner;
  for (auto _ : state) {
    auto world = std::make_unique<GameWorld>(owner);
    world->PreloadLevels(set);
    if (world->GetNumPreloadedLevels() != set.GetNumLevels()) state.SkipWithError("levels missing");
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.files.size()));
}

void BM_ReadSameFilesThroughFileSystem(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.game.started()) return state.SkipWithError("the game did not start (no GL ES context)");
  HeadlessGame::ReadFilesWhole(state, game.files);
}

BENCHMARK(BM_BuildClassicWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameFilesThroughFileSystem)->Unit(benchmark::kMillisecond);

}  // namespace
