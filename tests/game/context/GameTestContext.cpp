// GameTestContext: start-up, frames and touches of the game under test.
#include "tests/game/context/GameTestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"
#include "tests/game/context/GoldenImage.h"

namespace {

// Keeps one game alive across the test program. The first Get builds it from the configured
// options, later calls hand back the same one, repairing its clock and social client if a test
// took them away, and Shutdown destroys it. Frames advance only through RunFrames, which feeds the
// touch script and then moves the clock. The bridge owns the installed client, while the context
// keeps a plain pointer to its own fake, which is how Get notices that another has taken its
// place.
GameTestContext::Options& ConfiguredOptions() {
  static GameTestContext::Options options;
  return options;
}

// A static inside a function is built at its first use, so callers do not depend on the order in
// which files are initialised.
std::unique_ptr<GameTestContext>& Instance() {
  static std::unique_ptr<GameTestContext> instance;
  return instance;
}

// Shuts the game down after the program's last test, while the test framework still runs.
class GameTestEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { GameTestContext::Shutdown(); }
};

// Registered while statics are initialised, before the tests run. The framework owns and deletes
// the environment; the pointer exists only to make the call happen.
[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GameTestEnvironment);

}  // namespace

// The context copies the options when it is built, so a change takes effect only before the first
// Get or after a Shutdown.
void GameTestContext::Configure(const Options& options) { ConfiguredOptions() = options; }

GameTestContext& GameTestContext::Get() {
  if (!Instance()) Instance().reset(new GameTestContext(ConfiguredOptions()));
  GameTestContext& context = *Instance();
  if (context.released_) {
    // Undoes ReleaseClock in reverse: the clock is back in place before the animation starts, and
    // the animation starts only if it was running at the release.
    context.released_ = false;
    context.clock_->Install();
    if (context.animating_when_released_) context.controller().startAnimation();
  }
  // A case that put a client of its own in the bridge (BridgeWithFake) destroyed the context's fake
  // when it did: the game gets a new one, as its next run would.
  if (context.social_ != nullptr && VyrZuraDuzav::GetClient() != context.social_) context.RestartSocialClient();
  // EXPECT rather than ASSERT, since ASSERT returns without a value and this function must return
  // a reference.
  EXPECT_TRUE(Instance()->started()) << "the game did not start (no GL ES context?)";
  return *Instance();
}

// The early return matters: a second release would find the animation already stopped and
// overwrite the flag with false, and Get would then leave it stopped.
void GameTestContext::ReleaseClock() {
  if (released_) return;
  released_ = true;
  animating_when_released_ = started_ && controller().animTimer().isAnimating();
  if (animating_when_released_) controller().stopAnimation();
  clock_->Uninstall();
}

void GameTestContext::Shutdown() { Instance().reset(); }

// Static, so the lines can still be read after the context is gone; the constructor empties them
// for a new game.
std::vector<std::string>& GameTestContext::log() {
  static std::vector<std::string> lines;
  return lines;
}

GameTestContext::GameTestContext(const Options& options) : options_(options) {
  // OpenAL reads its drivers at its first call: never look for a sound server.
  setenv("ALSOFT_DRIVERS", "null", 1);
  plat::AudioDevice::setKindForNewDevices(options_.audio);
  plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, options_.scale, 0);
  log().clear();
  VyrLog::log_function = [](const char* text) { log().emplace_back(text); };
  clock_ = std::make_unique<FrameExactClock>();
  auto social = std::make_unique<FakeSocialClient>();
  // The pointer is taken before the move hands the fake to the bridge.
  social_ = social.get();
  VyrZuraDuzav::InstallClient(std::move(social));
  delegate_ = std::make_unique<GameTestDelegate>(kSeed);
  IPhoneAppConfig config = GameTestDelegate::GameConfig();
  config.gl_version = options_.gl_version;
  started_ = delegate_->Setup(config, *delegate_);
}

void GameTestContext::UseSocialClient(std::unique_ptr<SocialClient> client) {
  // Null tells Get that the client was replaced on purpose, so it does not put a fake back.
  social_ = nullptr;
  VyrZuraDuzav::InstallClient(std::move(client));
}

// The game goes first, while its client and clock still exist. Work left on the run loop is then
// run off before the log function is removed, so its messages are still captured.
GameTestContext::~GameTestContext() {
  delegate_.reset();
  VyrZuraDuzav::InstallClient(nullptr);
  clock_.reset();
  ns::RunLoop::main().runUntilIdle();
  VyrLog::log_function = nullptr;
  plat::Paths::setBundleRoot({});
}

void GameTestContext::RestartSocialClient() {
  auto social = std::make_unique<FakeSocialClient>();
  social_ = social.get();
  VyrZuraDuzav::InstallClient(std::move(social));
}

void GameTestContext::RunFrames(int count) {
  for (int i = 0; i < count; ++i, ++frame_) {
    // Script frames count from the load: a script loaded at frame 100 gets its frame 0 on the next
    // run. Touches go in before the clock advances, so that frame already sees them.
    touch_script_.deliverFrame(frame_ - script_start_frame_, controller());
    clock_->AdvanceFrame();
  }
}

std::vector<uint8_t> GameTestContext::CaptureNextFrame() {
  std::vector<uint8_t> pixels;
  EAGLView* view = controller().glView();
  view->setCaptureHook([&pixels] { pixels = golden_image::ReadFramebuffer(); });
  RunFrames(1);
  // The hook holds a reference to the local pixels, so it must be removed before this function
  // returns.
  view->setCaptureHook(nullptr);
  return pixels;
}

void GameTestContext::SwitchScreen(int mode, GameTestViewController::PhaseFactory factory) {
  controller().setPhaseFactory(std::move(factory));
  controller().switchScreenMode(mode);
}

void GameTestContext::Touch(plat::TouchListener::Phase phase, int id, float x, float y) {
  // The address serves as the finger's identity, so one id must keep the same slot from press to
  // release. Ids that differ by kTouchIds share a slot and cannot be down together as two fingers.
  const void* handle = &touch_handles_[static_cast<unsigned>(id) % kTouchIds];
  controller().touches(phase, {{handle, x, y}});
}

bool GameTestContext::LoadTouchScript(const std::string& text) {
  script_start_frame_ = frame_;
  return touch_script_.loadScript(text);
}

void GameTestContext::SetBackButtonPressed(bool pressed) {
  IPhoneApplication::GetInputAdapter()->SetBackButtonPressed(pressed);
}
