// Test support for the application shell: a game stand-in (application object with a gesture
// recogniser, a view controller whose phases follow a script of Tick results and record what they
// saw) started headless through the real start-up, with a frame-exact clock, fresh documents and
// bundle folders, and a log capture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/VyrLogCapture.h"

namespace shell_test {

// What the phases of a run saw, frame by frame.
struct PhaseJournal {
  std::vector<std::string> events;  // "build N", "tick N dt", "draw N", "delete N"
  std::vector<float> tick_steps;
  std::vector<int> touch_ages;      // frames of the first touch at each tick, -2 without touches
  int ticks = 0;
  int draws = 0;
  int resigns = 0;
  int activations = 0;
  // Tick results by tick number (counted over all phases); 0 when absent.
  std::vector<int> tick_results;
  // Run inside each Tick when set.
  std::function<void()> during_tick;
};

class JournalPhase : public PhaseBase {
 public:
  JournalPhase(int number, PhaseJournal& journal);
  ~JournalPhase() override;
  int Tick(float dt) override;
  void Draw(float width, float height) override;
  void ApplicationDidBecomeActive() override { ++journal_.activations; }
  void ApplicationWillResignActive() override { ++journal_.resigns; }

 private:
  int number_;
  PhaseJournal& journal_;
};

class TestApplication : public IPhoneApplication {
 public:
  explicit TestApplication(const IPhoneAppConfig& config);
  ~TestApplication() override;
  QexGestureRecogniser& recogniser() { return recogniser_; }
  // The first point of each stroke the recogniser started.
  std::vector<VyrVector2> first_points;

 private:
  void Started(const QexUserGesture* gesture);
  QexGestureRecogniser recogniser_{-1};
};

class TestViewController : public IPhoneViewController {
 public:
  TestViewController(IPhoneAppDelegate* delegate, PhaseJournal& journal)
      : IPhoneViewController(delegate), journal_(journal) {}
  void doPhaseChange(int mode) override;
  void initializeGameCenter() override { ++game_center_initialisations; }
  int game_center_initialisations = 0;

 private:
  PhaseJournal& journal_;
};

class TestDelegate : public IPhoneAppDelegate {
 public:
  TestDelegate(PhaseJournal& journal, plat::SurfaceOptions surface) : journal_(journal), surface_(surface) {}
  void CreateApplication(const IPhoneAppConfig& config) override { new TestApplication(config); }
  void CreateGameViewController() override;
  TestViewController& controller() { return static_cast<TestViewController&>(*gameViewController()); }

 private:
  PhaseJournal& journal_;
  plat::SurfaceOptions surface_;
};

// Fresh folders, the frame-exact clock and a capture of the engine log; Start runs the start-up.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Setup with `config` (headless); false when the view could not load.
  bool Start(const IPhoneAppConfig& config);
  IPhoneAppConfig DefaultConfig() const;
  // Runs `count` whole frames (1/60 s each).
  void RunFrames(int count);
  TestViewController& controller() { return delegate_->controller(); }
  TestApplication& application() { return static_cast<TestApplication&>(*IPhoneApplication::GetInstance()); }

  std::optional<test_support::TestDocuments> documents_;
  std::filesystem::path bundle_;
  PhaseJournal journal_;
  std::unique_ptr<FrameExactClock> clock_;
  std::unique_ptr<TestDelegate> delegate_;
};

}  // namespace shell_test
