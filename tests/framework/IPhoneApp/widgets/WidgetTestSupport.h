// Test support of the widget suites: the shell started headless (the real input adapter and frame
// loop), an interface tree ticked by the phase with each frame's step, touch scripts written in view
// points (origin bottom left), frames of a chosen step, and a delegate that records button calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "platform/gfx/TouchSource.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

namespace widget_test {

// Writes down each call, "pressed N" and "released N", then runs the action set for it (as a
// screen's own code would, which may change the tree).
class RecordingDelegate : public JovObjectDelegate {
 public:
  void ButtonPressed(int button) override {
    calls.push_back("pressed " + std::to_string(button));
    if (on_pressed) on_pressed();
  }
  void ButtonReleased(int button) override {
    calls.push_back("released " + std::to_string(button));
    if (on_released) on_released();
  }
  std::vector<std::string> calls;
  std::function<void()> on_pressed;
  std::function<void()> on_released;
};

// A script line for a touch at (x, y) in view points, origin bottom left (the script counts window
// points from the top of the 480-point window).
inline std::string TouchLine(int frame, const char* phase, int id, int x, int y) {
  return std::to_string(frame) + " " + phase + " " + std::to_string(id) + " " + std::to_string(x) + " " +
         std::to_string(480 - y) + "\n";
}

class WidgetTest : public shell_test::ShellTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start(DefaultConfig()));
    journal_.during_tick = [this] {
      if (root) root->Tick(journal_.tick_steps.back());  // a screen may have deleted it
    };
  }
  void TearDown() override {
    journal_.during_tick = nullptr;
    root.reset();
    ShellTest::TearDown();
  }

  // Replaces the script; Play counts its frames from 0.
  void Script(const std::string& script) {
    ASSERT_TRUE(touches_.loadScript(script));
    next_frame_ = 0;
  }
  // Delivers the script's touches of each of the next `count` frames and runs the frame with
  // `step` seconds.
  void Play(int count, float step = kFrame) {
    for (int i = 0; i < count; ++i) {
      touches_.deliverFrame(next_frame_++, controller());
      controller().tickGame(step);
    }
  }
  QexUIInputAdapteriPhone& adapter() { return *IPhoneApplication::GetInputAdapter(); }

  std::unique_ptr<JovObject> root = std::make_unique<JovObject>();
  RecordingDelegate delegate;

 private:
  plat::TouchSource touches_;
  int next_frame_ = 0;
};

}  // namespace widget_test
