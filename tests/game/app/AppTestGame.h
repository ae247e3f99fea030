// AppTestGame: the game started for the application suite, once per test program, exactly as the
// game starts (ZubAppDelegate's launch, then the first become-active), headless on llvmpipe, over
// the game's built bundle, with a fixed seed, the null OpenAL driver, a frame-exact manual clock, a
// fresh documents folder and the recording fake of the social client. Every engine log line is kept.
// The fake notes what the game looked like when the launch options reached it.
//
// Life: Get() starts the game on its first call; a test environment terminates it (and checks what
// termination must do) after the last test. Tests share the one game: what a test changes (screen,
// stored values, the fake's record) it puts back or tolerates.
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "game/app/GameEventLog.h"
#include "game/app/ZubAppDelegate.h"
#include "game/app/ZubViewController.h"
#include "platform/gfx/TouchListener.h"
#include "platform/gfx/TouchSource.h"
#include "tests/game/social_fake/FakeSocialClient.h"
#include "tests/game/social_fake/ScopedDocuments.h"

// The fake client, recording whether the whole start-up had run when the launch options arrived.
class LaunchRecordingFake : public FakeSocialClient {
 public:
  void respondToApplicationLaunchOptions(const ns::Dictionary& options) override;
  bool titleShownAtLaunchOptions = false;
};

class AppTestGame {
 public:
  static constexpr unsigned kSeed = 4242;

  static AppTestGame& Get();
  // Terminates the game as the platform does and checks what termination must do, then shuts it down.
  static void Terminate();

  ~AppTestGame();
  AppTestGame(const AppTestGame&) = delete;
  AppTestGame& operator=(const AppTestGame&) = delete;

  bool started() const { return started_; }
  ZubAppDelegate& delegate() { return *delegate_; }
  ZubViewController& controller() { return *delegate_->controller(); }
  LaunchRecordingFake& social() { return *social_; }
  FrameExactClock& clock() { return *clock_; }
  const ScopedDocuments& documents() const { return documents_; }
  GameEventLog& events() { return *events_; }
  // Whether the bridge was initialised after the launch and before the first become-active.
  bool initialisedBeforeActive() const { return initialised_before_active_; }
  // Engine log lines since the start.
  static std::vector<std::string>& log();

  // Whole 1/60 s frames; the touch script's events of each frame are reported before it runs.
  void RunFrames(int count);
  // A touch script (plat::TouchSource's form); its frame 0 is the next frame RunFrames runs.
  bool LoadTouchScript(const std::string& text);
  // Builds screen `mode` now, the current one released first.
  void SwitchScreen(int mode);
  int frame() const { return frame_; }

 private:
  AppTestGame();
  void Start();

  ScopedDocuments documents_;
  std::unique_ptr<FrameExactClock> clock_;
  LaunchRecordingFake* social_ = nullptr;
  std::unique_ptr<ZubAppDelegate> delegate_;
  std::unique_ptr<GameEventLog> events_;
  plat::TouchSource touch_script_;
  int frame_ = 0;
  int script_start_frame_ = 0;
  bool started_ = false;
  bool initialised_before_active_ = false;
  bool terminated_ = false;
};
