// The game's launch to its first title frame (ZubAppDelegate's launch: start-up record, networking,
// the framework's set-up, the application and its managers, the view, the preload, the title menu
// built and its first frame drawn) against the preload alone (GameResources::PreLoad on a fresh
// global resource set, as the preload benchmark times it), in the same run, over the game's built
// bundle on a headless GL ES context (llvmpipe), the null OpenAL driver and a manual clock. Each
// launch iteration starts the whole game and shuts it down; the shutdown is not timed. Compare the
// two times as a ratio: what the launch adds to the preload.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "game/app/MainMenu.h"
#include "game/app/ZubAppDelegate.h"
#include "game/app/ZubViewController.h"
#include "game/frontend/resources/GameResources.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"

namespace {

constexpr int kResourceSetSize = 512;
constexpr unsigned kSeed = 7;

// The process's folders, screen and clock, set once.
struct Environment {
  std::filesystem::path documents;
  std::unique_ptr<FrameExactClock> clock;

  Environment() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    documents = std::filesystem::temp_directory_path() / ("launchbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    plat::Paths::setDocumentsDirectory(documents);
    plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
    ns::UserDefaults::resetStandardUserDefaults();
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
    clock = std::make_unique<FrameExactClock>();
  }
  ~Environment() { std::filesystem::remove_all(documents); }
};

Environment& TheEnvironment() {
  static Environment environment;
  return environment;
}

std::unique_ptr<ZubAppDelegate> NewGame() {
  ZubAppDelegate::Options options;
  options.surface.headless = true;
  options.seed = kSeed;
  return std::make_unique<ZubAppDelegate>(options);
}

// Shuts a launched game down and lets its timers and freed sound buffers go.
void EndGame(std::unique_ptr<ZubAppDelegate>& game) {
  game->applicationWillTerminate();
  game.reset();
  TheEnvironment().clock->Advance(2.0);
  ns::RunLoop::main().runUntilIdle();
}

void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
  TheEnvironment();
  for (auto _ : state) {
    std::unique_ptr<ZubAppDelegate> game = NewGame();
    const bool started = game->didFinishLaunchingWithOptions(ns::Dictionary());
    state.PauseTiming();
    const bool title = started && dynamic_cast<MainMenu*>(game->controller()->CurrentScreen()) != nullptr;
    EndGame(game);
    if (!title) return state.SkipWithError("the game did not reach its title (no GL ES context?)");
    state.ResumeTiming();
  }
}

void BM_PreloadAlone(benchmark::State& state) {
  TheEnvironment();
  std::unique_ptr<ZubAppDelegate> game = NewGame();
  if (!game->didFinishLaunchingWithOptions(ns::Dictionary())) {
    EndGame(game);
    return state.SkipWithError("the game did not start (no GL ES context)");
  }
  game->controller()->stopAnimation();
  // The title's images come from the global set that each iteration replaces.
  game->controller()->releaseCurrentScreenMode();
  for (auto _ : state) {
    state.PauseTiming();
    VyrGlobalResourceSet::Cleanup();
    VyrGlobalResourceSet::Initialise(0, kResourceSetSize);
    TheEnvironment().clock->Advance(2.0);  // freed sound buffers wait out their grace time
    state.ResumeTiming();
    GameResources::PreLoad(1.0f);
    state.PauseTiming();
    GameResources::DeallocPreLoads();
    state.ResumeTiming();
  }
  EndGame(game);
}

BENCHMARK(BM_LaunchToFirstTitleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreloadAlone)->Unit(benchmark::kMillisecond);

}  // namespace
