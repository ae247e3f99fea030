// Buttons and toggles under scripted touches through the real input adapter: press and slide off,
// the click reported only once the finger lifts, the first touch in the adapter's order pressing,
// disabling, a toggle's states, and a delegate that changes the tree from inside its call.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/widgets/JovBaseBehaviour.h"
#include "framework/IPhoneApp/widgets/JovButtonBehaviour.h"
#include "framework/IPhoneApp/widgets/JovScrollPane.h"
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"
#include "tests/framework/IPhoneApp/widgets/WidgetTestSupport.h"

namespace widget_test {
namespace {

using Calls = std::vector<std::string>;

class ButtonTest : public WidgetTest {
 protected:
  // An 80 × 40 button with its lower left corner at (100, 100): a normal and a pressed image.
  void SetUp() override {
    WidgetTest::SetUp();
    button = new JovObject();
    for (int i = 0; i < 2; ++i) {
      auto* image = new JovObject();
      image->SetDimensions({80, 40, 0});
      button->AddObject(image);
    }
    button->SetPosition({100, 100, 0});
    behaviour = new JovButtonBehaviour(button, 0, 1, &delegate, 4);
    button->AddBehaviour(behaviour);
    root->AddObject(button);
  }
  bool ShowsPressedImage() const {
    return !button->GetObject(0)->IsVisible() && button->GetObject(1)->IsVisible();
  }

  JovObject* button = nullptr;
  JovButtonBehaviour* behaviour = nullptr;
};

TEST_F(ButtonTest, PressAndSlideOffReportsThePressOnlyAndScalesBack) {
  Script(TouchLine(0, "began", 1, 120, 120) + TouchLine(4, "moved", 1, 300, 300) +
         TouchLine(8, "ended", 1, 300, 300));
  Play(1);
  EXPECT_EQ(delegate.calls, Calls{"pressed 4"});
  EXPECT_TRUE(behaviour->PressedThisFrame());
  EXPECT_TRUE(ShowsPressedImage());
  Play(3);
  EXPECT_NEAR(button->GetScale().x, 1.1f, 1e-5f);
  EXPECT_FALSE(behaviour->PressedThisFrame());
  Play(1);  // slid off
  EXPECT_FALSE(behaviour->IsActive());
  EXPECT_FALSE(behaviour->ReleasedThisFrame());
  EXPECT_FALSE(ShowsPressedImage());
  Play(8);  // lifted off the button
  EXPECT_EQ(delegate.calls, Calls{"pressed 4"});
  EXPECT_NEAR(button->GetScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(button->GetScale().z, 1.0f, 1e-5f);
}

TEST_F(ButtonTest, AClickIsReportedOnlyOnceTheFingerLifts) {
  Script(TouchLine(0, "began", 1, 120, 120) + TouchLine(3, "moved", 1, 170, 135) +
         TouchLine(5, "ended", 1, 170, 135));
  Play(5);
  EXPECT_EQ(delegate.calls, Calls{"pressed 4"});
  EXPECT_TRUE(behaviour->IsActive());
  Play(1);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 4", "released 4"}));
  EXPECT_TRUE(behaviour->ReleasedThisFrame());
  Play(1);
  EXPECT_FALSE(behaviour->ReleasedThisFrame());
  EXPECT_EQ(delegate.calls.size(), 2u);
}

TEST_F(ButtonTest, TheFirstTouchInTheAdaptersOrderThatHitsPresses) {
  Script(TouchLine(0, "began", 1, 10, 10) + TouchLine(0, "began", 2, 150, 110) + TouchLine(0, "began", 3, 110, 130) +
         TouchLine(2, "ended", 2, 150, 110) + TouchLine(4, "ended", 3, 110, 130));
  Play(1);
  ASSERT_EQ(adapter().NumTouches(), 3);
  EXPECT_EQ(behaviour->GetTouchID(), adapter().touches[1].id);
  const int third = adapter().touches[2].id;
  Play(2);  // the second touch lifts; the third still holds the button
  EXPECT_TRUE(behaviour->IsActive());
  EXPECT_EQ(behaviour->GetTouchID(), third);
  EXPECT_EQ(delegate.calls, Calls{"pressed 4"});
  Play(2);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 4", "released 4"}));
}

TEST_F(ButtonTest, DisablingForcesTheIdleStateUntilEnabledAgain) {
  Script(TouchLine(0, "began", 1, 120, 120) + TouchLine(3, "ended", 1, 120, 120) +
         TouchLine(5, "began", 2, 120, 120) + TouchLine(6, "ended", 2, 120, 120) +
         TouchLine(8, "began", 3, 120, 120) + TouchLine(9, "ended", 3, 120, 120));
  Play(2);
  button->Disable();  // through the object, as a screen does
  EXPECT_FALSE(behaviour->IsActive());
  EXPECT_FALSE(ShowsPressedImage());
  Play(6);  // the lift, and a whole tap, while disabled
  EXPECT_EQ(delegate.calls, Calls{"pressed 4"});
  button->Enable();
  Play(4);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 4", "pressed 4", "released 4"}));
}

// Notes the ticks of the node it is on, and its deletion.
class TickLog : public JovBaseBehaviour {
 public:
  explicit TickLog(Calls* log) : log_(log) {}
  ~TickLog() override { log_->push_back("sibling gone"); }
  void Tick(float) override { log_->push_back("sibling tick"); }
  void Enable() override {}
  void Disable() override {}

 private:
  Calls* log_;
};

// The delegate changes the tree from inside its call: nodes added next to the pressed button, or the
// whole screen deleted by a press or a click. The frame's walk goes on safely, and nothing of a
// deleted screen ticks again.
class ButtonTreeChangeTest : public ButtonTest {
 protected:
  // A sibling after the button that logs its ticks; a tap in frames 1 to 3.
  void SetUp() override {
    ButtonTest::SetUp();
    auto* sibling = new JovObject();
    sibling->AddBehaviour(new TickLog(&log));
    root->AddObject(sibling);
    Script(TouchLine(1, "began", 1, 120, 120) + TouchLine(3, "ended", 1, 120, 120));
  }

  Calls log;
};

TEST_F(ButtonTreeChangeTest, NodesAddedNextToThePressedButton) {
  delegate.on_pressed = [this] {
    for (int i = 0; i < 40; ++i) root->AddObject(new JovObject());
  };
  Play(6);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 4", "released 4"}));
  EXPECT_EQ(root->GetNumberOfObjects(), 42);
  EXPECT_EQ(log, Calls(6, "sibling tick"));  // once a frame, the press frame included
}

TEST_F(ButtonTreeChangeTest, TheScreenDeletedByAClick) {
  delegate.on_released = [this] { root.reset(); };
  Play(6);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 4", "released 4"}));
  // The click comes in frame 3, before the sibling's turn: it is gone without ticking then.
  EXPECT_EQ(log, (Calls{"sibling tick", "sibling tick", "sibling tick", "sibling gone"}));
}

TEST_F(ButtonTreeChangeTest, TheScreenDeletedByAPress) {
  delegate.on_pressed = [this] { root.reset(); };
  Play(6);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(delegate.calls, Calls{"pressed 4"});
  EXPECT_EQ(log, (Calls{"sibling tick", "sibling gone"}));
}

TEST_F(ButtonTreeChangeTest, TheScreenDeletedByAClickInsideAScrollPane) {
  root->RemoveObject(button);
  auto* content = new JovObject();
  content->AddObject(button);
  auto* pane = new JovScrollPane(true);
  pane->AddObject(content);
  root->AddObject(pane);  // after the sibling now
  delegate.on_released = [this] { root.reset(); };
  Play(6);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 4", "released 4"}));
  EXPECT_EQ(log, (Calls{"sibling tick", "sibling tick", "sibling tick", "sibling tick", "sibling gone"}));
}

class ToggleTest : public WidgetTest {
 protected:
  // A 40 × 40 toggle at (200, 200) with three states, showing state 2.
  void SetUp() override {
    WidgetTest::SetUp();
    toggle = new JovObject();
    for (int i = 0; i < 3; ++i) {
      auto* state = new JovObject();
      state->SetDimensions({40, 40, 0});
      toggle->AddObject(state);
    }
    toggle->SetDimensions({40, 40, 0});
    toggle->SetPosition({200, 200, 0});
    behaviour = new JovToggleBehaviour(toggle, 2, &delegate, 9);
    toggle->AddBehaviour(behaviour);
    root->AddObject(toggle);
  }
  int VisibleState() const {
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
      if (toggle->GetObject(i)->IsVisible()) shown = shown == -1 ? i : -2;
    }
    return shown;
  }

  JovObject* toggle = nullptr;
  JovToggleBehaviour* behaviour = nullptr;
};

TEST_F(ToggleTest, AClickMovesToTheNextStateWrappingRound) {
  EXPECT_EQ(VisibleState(), 2);
  Script(TouchLine(0, "began", 1, 210, 210) + TouchLine(2, "ended", 1, 210, 210) +
         TouchLine(4, "began", 2, 210, 210) + TouchLine(5, "moved", 2, 100, 100) +
         TouchLine(6, "ended", 2, 100, 100) + TouchLine(8, "began", 3, 230, 230) +
         TouchLine(9, "ended", 3, 230, 230));
  Play(2);
  EXPECT_EQ(behaviour->GetToggle(), 2);  // not before the finger lifts
  Play(1);
  EXPECT_EQ(behaviour->GetToggle(), 0);
  EXPECT_EQ(VisibleState(), 0);
  Play(4);  // pressed and slid off: no change
  EXPECT_EQ(behaviour->GetToggle(), 0);
  Play(3);
  EXPECT_EQ(behaviour->GetToggle(), 1);
  EXPECT_EQ(VisibleState(), 1);
  EXPECT_EQ(delegate.calls, (Calls{"pressed 9", "released 9", "pressed 9", "pressed 9", "released 9"}));
}

TEST_F(ToggleTest, ADisabledToggleIgnoresPresses) {
  toggle->Disable();
  toggle->GetObject(0)->SetVisible(true, false);  // left alone while disabled
  behaviour->SetActive(true, 42);
  EXPECT_FALSE(behaviour->IsActive());
  EXPECT_EQ(behaviour->GetTouchID(), -1);
  EXPECT_TRUE(toggle->GetObject(0)->IsVisible());
  Script(TouchLine(0, "began", 1, 210, 210) + TouchLine(2, "ended", 1, 210, 210));
  Play(4);
  EXPECT_TRUE(delegate.calls.empty());
  EXPECT_EQ(behaviour->GetToggle(), 2);
}

}  // namespace
}  // namespace widget_test
