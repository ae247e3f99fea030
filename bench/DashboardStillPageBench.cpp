// A game frame under an open dashboard page at rest against the same game frame alone, in one run
// of the game as it ships: its own delegate and view controller, its production social client
// (offline: no server is configured) with the dashboard pages registered, over the built bundle on
// a headless GL ES context (llvmpipe), the null OpenAL driver and a manual clock. A frame is the
// shell's whole frame (the main menu's tick and draw, the interface's window laid over it) closed
// by glFinish. The dashboard is opened from the game's launcher and left to come to rest before its
// frames are timed; nothing moves on it while they are. Compare the two times as a ratio: what a
// still page adds to a frame.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "game/app/ZubAppDelegate.h"
#include "game/app/ZubViewController.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"

namespace {

constexpr unsigned kSeed = 11;
// Frames for the title to give way to the main menu, and for the dashboard to come in and settle.
constexpr int kMenuFrames = 240;
constexpr int kSettleFrames = 120;

// The game launched and active once for the program, removed at exit.
class Game {
 public:
  Game() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    documents_ = std::filesystem::temp_directory_path() / ("stillpagebench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents_);
    plat::Paths::setDocumentsDirectory(documents_);
    plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
    ns::UserDefaults::resetStandardUserDefaults();
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
    clock_ = std::make_unique<FrameExactClock>();
    ZDRegisterUserInterface();
    ZDRegisterDashboardPages();
    VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
    ZubAppDelegate::Options options;
    options.surface.headless = true;
    options.seed = kSeed;
    delegate_ = std::make_unique<ZubAppDelegate>(options);
    started_ = delegate_->didFinishLaunchingWithOptions(ns::Dictionary());
    if (!started_) return;
    delegate_->applicationDidBecomeActive();
    Play(kMenuFrames);
  }
  ~Game() {
    if (delegate_) delegate_->applicationWillTerminate();
    delegate_.reset();
    VyrZuraDuzav::InstallClient(nullptr);
    clock_.reset();
    std::filesystem::remove_all(documents_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool started() const { return started_; }
  void Play(int frames) {
    for (int frame = 0; frame < frames; ++frame) clock_->AdvanceFrame();
  }
  // Opens or closes the dashboard and plays frames until it stands still; false when it did not.
  bool ShowDashboard(bool shown) {
    if (VyrZuraDuzav::GetDashboardVisible() != shown) {
      if (shown) {
        VyrZuraDuzav::LaunchDashboard();
      } else {
        VyrZuraDuzav::DismissDashboard();
      }
      Play(kSettleFrames);
    }
    return VyrZuraDuzav::GetDashboardVisible() == shown && !ui::Animations::shared().isAnimating();
  }
  FrameExactClock& clock() { return *clock_; }

 private:
  std::filesystem::path documents_;
  std::unique_ptr<FrameExactClock> clock_;
  std::unique_ptr<ZubAppDelegate> delegate_;
  bool started_ = false;
};

Game& TheGame() {
  static Game game;
  return game;
}

void Frames(benchmark::State& state, bool dashboard) {
  Game& game = TheGame();
  if (!game.started()) return state.SkipWithError("the game did not start");
  if (!game.ShowDashboard(dashboard)) return state.SkipWithError("the dashboard did not come to rest");
  for (auto _ : state) {
    game.clock().AdvanceFrame();
    glFinish();
  }
}

void BM_GameFrameAlone(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_GameFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_GameFrameUnderAStillDashboardPage(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_GameFrameUnderAStillDashboardPage)->Unit(benchmark::kMicrosecond);

}  // namespace
