// GameTestContext: the game started for a test program, once per process, the way the game starts:
// the real start-up on a headless GL ES surface, the game's built bundle as the bundle root (its
// pack mounted by the start-up's search paths), the game's resources preloaded once, a fixed seed,
// the null OpenAL driver, a frame-exact manual clock behind the run loop and engine time, a fresh
// documents folder, the recording fake of the social client in the bridge, and the engine log
// captured. Touches go in through the view controller's touch handler, so they reach the real
// input adapter exactly as the device's would.
//
// Life: Get() starts the game on its first call; a test environment shuts it down after the last
// test. Tests share the one preload: what a test changes (the screen, stored values, the fake's
// record) it puts back or tolerates.
//
// Threads: main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gfx/TouchListener.h"
#include "platform/gfx/TouchSource.h"
#include "tests/game/context/GameTestDelegate.h"
#include "tests/game/social_fake/FakeSocialClient.h"
#include "tests/game/social_fake/ScopedDocuments.h"

class GameTestContext {
 public:
  static constexpr unsigned kSeed = 20261213;

  struct Options {
    // The OpenAL device kind: the null driver's system device, or a loopback device a test renders.
    plat::AudioDevice::Kind audio = plat::AudioDevice::Kind::system;
    // The GL ES version asked for (2 for 2.0; the game's own record asks for 1.1).
    int gl_version = 1;
    // Pixels a point (the game's --scale): 2 draws 640 by 960 pixels from the double-size assets.
    int scale = 1;
  };

  // Sets how the game starts; only before the first Get().
  static void Configure(const Options& options);
  // The started game, with its fake back in the bridge when a case put a client of its own there.
  // A start-up that fails (no GL ES context) fails the calling test.
  static GameTestContext& Get();
  // Shuts the game down (the environment calls it after the last test).
  static void Shutdown();

  ~GameTestContext();
  GameTestContext(const GameTestContext&) = delete;
  GameTestContext& operator=(const GameTestContext&) = delete;

  bool started() const { return started_; }
  GameTestViewController& controller() { return delegate_->controller(); }
  // The recording fake in the bridge; only while HasFakeSocialClient().
  FakeSocialClient& social() { return *social_; }
  // A new fake in the bridge in place of the old, as the next run of the game would have: the
  // bridge returns to its start state (not initialised); the documents folder stays.
  void RestartSocialClient();
  bool HasFakeSocialClient() const { return social_ != nullptr; }
  // Puts `client` in the bridge in place of the fake, for the game against the real client; the
  // fake is gone from then on, and the runner records no social calls.
  void UseSocialClient(std::unique_ptr<SocialClient> client);
  FrameExactClock& clock() { return *clock_; }
  // Gives the process its system clocks back and holds the game's frames, for the cases after this
  // one that are not the game's; the next Get() takes the clock again and lets the frames go on.
  void ReleaseClock();
  // The engine's log lines since the start (the preload's among them); ClearLog forgets them.
  static std::vector<std::string>& log();
  static void ClearLog() { log().clear(); }

  // Whole 1/60 s frames; the touch script's events of each frame are reported before it runs.
  void RunFrames(int count);
  // Runs one frame and returns it as drawn (game and interface) before it is presented, bottom row
  // first.
  std::vector<uint8_t> CaptureNextFrame();
  // Builds screen `mode` through the view controller, with phases from `factory` (null: idle).
  void SwitchScreen(int mode, GameTestViewController::PhaseFactory factory);
  // One touch report now; `id` names the touch from its beginning to its end. Window points.
  void Touch(plat::TouchListener::Phase phase, int id, float x, float y);
  // A touch script (plat::TouchSource's form); its frame 0 is the next frame RunFrames runs. False
  // (and no script) for a malformed one.
  bool LoadTouchScript(const std::string& text);
  // Holds the device's back button down (true) or lets it go, as the input adapter reports it.
  void SetBackButtonPressed(bool pressed);

 private:
  explicit GameTestContext(const Options& options);

  static constexpr int kTouchIds = 16;

  Options options_;
  ScopedDocuments documents_;
  std::unique_ptr<FrameExactClock> clock_;
  FakeSocialClient* social_ = nullptr;
  std::unique_ptr<GameTestDelegate> delegate_;
  plat::TouchSource touch_script_;
  int frame_ = 0;
  int script_start_frame_ = 0;
  bool started_ = false;
  bool released_ = false;
  bool animating_when_released_ = false;
  char touch_handles_[kTouchIds] = {};
};
