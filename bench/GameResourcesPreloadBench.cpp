// The game's whole preload (GameResources::PreLoad and the sounds' late load: 14 fonts read with
// their atlas pages and uploaded, 18 models and 160 textures registered, 40 sounds decoded into
// OpenAL buffers, the debug overlay) against reading the bytes of the files it reads (the fonts'
// streams and pages and the sound files, one read per resource) whole through the engine file
// system, from the same pack of the game's built bundle, in the same run. The game starts headless
// once (GL ES on llvmpipe, the null OpenAL driver, a manual clock); each preload iteration gets a
// fresh global resource set, and the teardown between iterations (destroying the set, letting freed
// sound buffers go) is not timed. Compare the two times as a ratio.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "game/frontend/resources/GameResources.h"

namespace {

struct Game {
  HeadlessGame game{"preloadbench"};
  bool started = false;
  // The files the preload reads, once per resource that reads them.
  std::vector<std::string> files;

  Game() {
    started = game.started();
    if (!started) return;
    Preload();
    ListFilesRead();
    Unload();
  }

  static void Preload() {
    VyrGlobalResourceSet::Initialise(0, HeadlessGame::kResourceSetSize);
    GameResources::PreLoad(1.0f);
    GameResources::LateLoad();
  }
  void Unload() {
    GameResources::DeallocPreLoads();
    VyrGlobalResourceSet::Cleanup();
    game.clock().Advance(2.0);  // freed sound buffers wait out their grace time
  }

  void ListFilesRead() {
    const VyrResourceSet* set = VyrGlobalResourceSet::GetInstance();
    for (unsigned long n = 0; n < static_cast<unsigned long>(set->GetResourceCount()); ++n) {
      VyrResourceBase* resource = set->FetchResource(n);
      if (auto* font = VyrCast<VyrFontResource>(resource)) {
        const std::string name = font->GetObjectName();
        files.push_back("fonts/" + name + ".xds");
        files.push_back("fonts/" + name + "_0.png");
      } else if (auto* sound = VyrCast<OALSoundResource>(resource)) {
        files.push_back(std::string(sound->GetFileName()));
      }
    }
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_GameResourcesPreLoad(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.started) return state.SkipWithError("the game did not start (no GL ES context)");
  for (auto _ : state) {
    Game::Preload();
    state.PauseTiming();
    game.Unload();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.files.size()));
}

void BM_ReadSameFilesThroughFileSystem(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.started) return state.SkipWithError("the game did not start (no GL ES context)");
  HeadlessGame::ReadFilesWhole(state, game.files);
}

BENCHMARK(BM_GameResourcesPreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameFilesThroughFileSystem)->Unit(benchmark::kMillisecond);

}  // namespace
