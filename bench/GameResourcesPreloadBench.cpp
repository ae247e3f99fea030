// The game's whole preload (GameResources::PreLoad: 14 fonts read with their atlas pages and
// uploaded, 18 models and 160 textures registered, 40 sounds decoded into OpenAL buffers, the debug
// overlay) against reading the bytes of the files it reads (the fonts' streams and pages and the
// sound files, one read per resource) whole through the engine file system, from the same pack of
// the game's built bundle, in the same run. The game starts headless once (GL ES on llvmpipe, the
// null OpenAL driver, a manual clock); each preload iteration gets a fresh global resource set, and
// the teardown between iterations (destroying the set, letting freed sound buffers go) is not timed.
// Compare the two times as a ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameCore3D/DebugView.h"
#include "IPhoneApp/AudioManager.h"
#include "IPhoneApp/FrameExactClock.h"
#include "IPhoneApp/IPhoneAppDelegate.h"
#include "IPhoneApp/IPhoneApplication.h"
#include "IPhoneApp/OALSoundResource.h"
#include "VyrCentral/VyrCast.h"
#include "VyrCentral/VyrGlobalResourceSet.h"
#include "VyrCore/VyrFileSystem.h"
#include "VyrGfx/VyrFontResource.h"
#include "frontend/GameResources.h"
#include "ns/UserDefaults.h"
#include "plat/Paths.h"
#include "ui/Screen.h"

namespace {

constexpr int kResourceSetSize = 512;

class BenchApplication : public IPhoneApplication {
 public:
  using IPhoneApplication::IPhoneApplication;
};

// A game start-up whose view controller preloads nothing: the benchmark preloads itself.
class BenchDelegate : public IPhoneAppDelegate {
 public:
  ~BenchDelegate() override {
    if (AudioManager::IsInitialised()) AudioManager::Shutdown();
    Shutdown();
  }
  void CreateApplication(const IPhoneAppConfig& config) override { new BenchApplication(config); }
  void CreateGameViewController() override {
    AudioManager::Init();
    auto controller = ns::make<IPhoneViewController>(this);
    plat::SurfaceOptions surface;
    surface.headless = true;
    controller->setSurfaceOptions(surface);
    setGameViewController(std::move(controller));
  }
};

struct Game {
  std::filesystem::path documents;
  std::unique_ptr<FrameExactClock> clock;
  std::unique_ptr<BenchDelegate> delegate;
  bool started = false;
  // The files the preload reads, once per resource that reads them.
  std::vector<std::string> files;

  Game() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    documents = std::filesystem::temp_directory_path() / ("preloadbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    plat::Paths::setDocumentsDirectory(documents);
    plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
    ns::UserDefaults::resetStandardUserDefaults();
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
    clock = std::make_unique<FrameExactClock>();
    IPhoneAppConfig config;
    config.resource_set_size = kResourceSetSize;
    config.string_tables = "proj";
    config.display_mode = 1;
    config.accelerometer = false;
    config.log_targets = 0;
    delegate = std::make_unique<BenchDelegate>();
    started = delegate->Setup(config, *delegate);
    if (!started) return;
    delegate->gameViewController()->stopAnimation();
    Preload();
    ListFilesRead();
    Unload();
  }
  ~Game() {
    delegate.reset();
    clock.reset();
    std::filesystem::remove_all(documents);
  }

  static void Preload() {
    VyrGlobalResourceSet::Initialise(0, kResourceSetSize);
    GameResources::PreLoad(1.0f);
  }
  void Unload() {
    GameResources::DeallocPreLoads();
    VyrGlobalResourceSet::Cleanup();
    clock->Advance(2.0);  // freed sound buffers wait out their grace time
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
  std::vector<char> bytes;
  int64_t total = 0;
  for (auto _ : state) {
    for (const std::string& name : game.files) {
      VyrFile* file = VyrFileSystem::OpenFile(name.c_str(), "rb");
      if (file == nullptr) return state.SkipWithError(("cannot open " + name).c_str());
      const uint32_t size = VyrFileSystem::GetFileSize(file);
      bytes.resize(size);
      if (VyrFileSystem::Read(bytes.data(), size, 1, file) != 1) state.SkipWithError("read failed");
      VyrFileSystem::CloseFile(file);
      total += size;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(total);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.files.size()));
}

BENCHMARK(BM_GameResourcesPreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameFilesThroughFileSystem)->Unit(benchmark::kMillisecond);

}  // namespace
