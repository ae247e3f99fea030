// AppTestGame: the game's launch, frames and termination for the application suite.
#include "tests/game/app/AppTestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "game/app/MainMenu.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"

namespace {

// A function-local static is built on first use, so code running during static initialisation can
// call this. It is empty until Get() runs and again after Terminate().
std::unique_ptr<AppTestGame>& Instance() {
  static std::unique_ptr<AppTestGame> instance;
  return instance;
}

// Keeps every engine log line, whatever the configured targets.
struct LogRecorder {
  // emplace_back copies the text into a std::string, so the caller's buffer need not outlive the
  // call.
  void Line(const char*, const char*, const char* text, long long) { AppTestGame::log().emplace_back(text); }
};
LogRecorder log_recorder;

class AppTestEnvironment : public ::testing::Environment {
 public:
  // Runs after the last test but inside the googletest run, so failed expectations in Terminate()
  // still count.
  void TearDown() override { AppTestGame::Terminate(); }
};

// Registration happens during static initialisation, before the tests run. googletest owns and
// deletes the environment.
[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

}  // namespace

void LaunchRecordingFake::respondToApplicationLaunchOptions(const ns::Dictionary& options) {
  // Null while the constructor is still running, because Instance() is set only once that returns.
  AppTestGame* game = Instance().get();
  ZubViewController* controller = game != nullptr ? game->delegate().controller() : nullptr;
  titleShownAtLaunchOptions = controller != nullptr && controller->hasGLView() &&
                              dynamic_cast<MainMenu*>(controller->CurrentScreen()) != nullptr &&
                              controller->animTimer().isAnimating();
  FakeSocialClient::respondToApplicationLaunchOptions(options);
}

AppTestGame& AppTestGame::Get() {
  if (!Instance()) {
    // Stored before Start() so that callbacks made during launch can already find the game through
    // Instance().
    Instance().reset(new AppTestGame());
    Instance()->Start();
  }
  // Checked on every call, so each test that asks for a game that failed to start reports it.
  EXPECT_TRUE(Instance()->started()) << "the game did not start (no GL ES context?)";
  return *Instance();
}

std::vector<std::string>& AppTestGame::log() {
  static std::vector<std::string> lines;
  return lines;
}

AppTestGame::AppTestGame() {
  // OpenAL Soft reads this when it picks a backend, so it has to be set before audio opens; "null"
  // needs no sound device.
  setenv("ALSOFT_DRIVERS", "null", 1);
  plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
  VyrLog::OnLog.AddMethod(&log_recorder, &LogRecorder::Line);
  clock_ = std::make_unique<FrameExactClock>();
  auto social = std::make_unique<LaunchRecordingFake>();
  // Keeps a plain pointer because ownership moves to the bridge in the next statement.
  social_ = social.get();
  VyrZuraDuzav::InstallClient(std::move(social));
  ZubAppDelegate::Options options;
  options.surface.headless = true;
  options.seed = kSeed;
  delegate_ = std::make_unique<ZubAppDelegate>(options);
}

void AppTestGame::Start() {
  ns::Dictionary launch_options;
  launch_options.setObject(ns::Dictionary(), "UIApplicationLaunchOptionsRemoteNotificationKey");
  started_ = delegate_->didFinishLaunchingWithOptions(launch_options);
  if (!started_) return;
  // Sampled between launch and activation; read any later, it could not tell which of the two
  // initialised the bridge.
  initialised_before_active_ = VyrZuraDuzav::isInitialized();
  delegate_->applicationDidBecomeActive();
  events_ = std::make_unique<GameEventLog>(controller());
}

void AppTestGame::Terminate() {
  AppTestGame* game = Instance().get();
  // The instance is null if no test ever called Get().
  if (game != nullptr && game->started_) {
    // Termination: the animation stops, networking is cleaned up, the bridge lets its managers go.
    game->terminated_ = true;
    game->delegate_->applicationWillTerminate();
    EXPECT_FALSE(game->controller().animTimer().isAnimating());
    EXPECT_EQ(Net::Transport(), nullptr);
    EXPECT_EQ(NetHandlerManager::GetInstance(), nullptr);
    EXPECT_EQ(VyrZuraDuzav::GetChallengeManager(), nullptr);
    EXPECT_EQ(std::count(log().begin(), log().end(), "Received: applicationWillTerminate"), 1);
  }
  Instance().reset();
}

AppTestGame::~AppTestGame() {
  // The event log was built on the delegate's controller, so it goes first. The log recorder is
  // detached near the end, so lines logged during teardown are still kept.
  events_.reset();
  if (started_ && !terminated_) delegate_->applicationWillTerminate();
  delegate_.reset();
  VyrZuraDuzav::InstallClient(nullptr);
  clock_.reset();
  ns::RunLoop::main().runUntilIdle();
  VyrLog::OnLog.RemoveMethod(&log_recorder, &LogRecorder::Line);
  plat::Paths::setBundleRoot({});
}

void AppTestGame::RunFrames(int count) {
  for (int i = 0; i < count; ++i, ++frame_) {
    if (events_) events_->SetFrame(frame_);
    // Script frames count from the load: loaded at frame 120, a line for frame 2 is delivered at
    // 122. Touches go in before the clock advances.
    touch_script_.deliverFrame(frame_ - script_start_frame_, controller());
    clock_->AdvanceFrame();
  }
}

bool AppTestGame::LoadTouchScript(const std::string& text) {
  script_start_frame_ = frame_;
  return touch_script_.loadScript(text);
}

void AppTestGame::SwitchScreen(int mode) { controller().switchScreenMode(mode); }
