// Touches through a window: which view a touch lands on, the control events a tap and a drag send,
// tap counts, and touches the interface leaves to the game.
#include <gtest/gtest.h>

#include "platform/ui/controls/Button.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Sends simulated taps and drags through a 320 by 480 window with one button on it, and checks who
// takes each touch. The button's action appends its touch events to events_, so a test reads their
// order there and clears it before the next attempt. The driver's result tells whether the
// interface took the touch.
class UiTouch : public ::testing::Test {
 protected:
  UiTouch() : window_(ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480))), driver_(*window_) {
    button_ = ns::make<ui::Button>("Play", ui::Rect::make(100, 100, 120, 40));
    window_->addSubview(button_);
    button_->addAction([this](ui::Control&, unsigned event) { events_.push_back(event); },
                       ui::kControlEventAllTouchEvents);
  }

  // Declared first, so the manual clock is installed before the window is made and removed after
  // the members below are destroyed. driver_ is built from *window_ and has to stay below it.
  ui_test::VirtualClock clock_;
  ns::Ref<ui::Window> window_;
  ui::TestDriver driver_;
  ns::Ref<ui::Button> button_;
  std::vector<unsigned> events_;
};

TEST_F(UiTouch, ATapFiresTouchUpInside) {
  int taps = 0;
  button_->setTouchUpInsideAction([&taps] { ++taps; });
  EXPECT_TRUE(driver_.tapView(*driver_.findWithText("Play")));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(events_, (std::vector<unsigned>{ui::kControlEventTouchDown, ui::kControlEventTouchUpInside}));
  EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(UiTouch, HiddenTransparentAndNonInteractiveViewsArePassedOver) {
  // A cover over the button that should not take the touch, in each of the three ways.
  const std::function<void(ui::View&)> ways[] = {
      [](ui::View& v) { v.setHidden(true); },
      [](ui::View& v) { v.setAlpha(0); },
      [](ui::View& v) { v.setUserInteractionEnabled(false); },
  };
  for (const auto& way : ways) {
    auto cover = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
    way(*cover);
    window_->addSubview(cover);
    // Without this, the last event of the previous pass could satisfy the check below.
    events_.clear();
    EXPECT_TRUE(driver_.tap(ui::Point{160, 120}));
    EXPECT_EQ(events_.back(), ui::kControlEventTouchUpInside);
    // Each cover goes before the next is added, so each way is tested alone.
    cover->removeFromSuperview();
  }
  // An image view takes no touches by default; a disabled button none at all.
  auto picture = ns::make<ui::ImageView>(ui::Rect::make(100, 100, 120, 40));
  window_->addSubview(picture);
  events_.clear();
  driver_.tap(ui::Point{160, 120});
  // Touch down and up inside: the tap reached the button beneath the picture, which stays there
  // for the disabled case.
  EXPECT_EQ(events_.size(), 2u);
  button_->setEnabled(false);
  events_.clear();
  EXPECT_FALSE(driver_.tap(ui::Point{160, 120})) << "nothing takes it: the touch goes to the game";
  EXPECT_TRUE(events_.empty());
}

TEST_F(UiTouch, ADragOutOfAButtonSendsDragExitThenUpOutside) {
  int taps = 0;
  button_->setTouchUpInsideAction([&taps] { ++taps; });
  // The button spans y 100 to 140, so the drag starts inside and ends 160 points below its edge.
  EXPECT_TRUE(driver_.drag(ui::Point{160, 120}, ui::Point{160, 300}, 4));
  EXPECT_EQ(taps, 0);
  ASSERT_GE(events_.size(), 3u);
  EXPECT_EQ(events_.front(), ui::kControlEventTouchDown);
  EXPECT_NE(std::find(events_.begin(), events_.end(), ui::kControlEventTouchDragExit), events_.end());
  EXPECT_EQ(events_.back(), ui::kControlEventTouchUpOutside);
  // The first exit has to come before the final event: with three events, index 1 is less than 2.
  EXPECT_LT(std::find(events_.begin(), events_.end(), ui::kControlEventTouchDragExit) - events_.begin(),
            static_cast<long>(events_.size()) - 1);
}

TEST_F(UiTouch, ATapOnEmptyWindowIsLeftToTheGame) {
  EXPECT_FALSE(driver_.tap(ui::Point{10, 400}));
  EXPECT_EQ(window_->touchCount(), 0u);
  EXPECT_TRUE(events_.empty());
}

class TapCounter : public ui::View {
 public:
  using ui::View::View;
  std::vector<int> counts;
  void touchesEnded(const std::vector<ui::Touch>& touches) override { counts.push_back(touches.front().tapCount); }

 protected:
  // Protected, so outside code can neither delete a counter directly nor make one as a local
  // variable.
  ~TapCounter() override = default;
};

TEST_F(UiTouch, TapsSoonAfterEachOtherCountUp) {
  auto target = ns::make<TapCounter>(ui::Rect::make(0, 300, 100, 100));
  window_->addSubview(target);
  driver_.tap(ui::Point{50, 350});
  clock_.advance(0.2);
  driver_.tap(ui::Point{55, 352});
  clock_.advance(0.5);
  driver_.tap(ui::Point{50, 350});
  // The second tap, 0.2 seconds later and 5 points aside, continues the count; a gap of 0.5
  // seconds starts again at 1.
  EXPECT_EQ(target->counts, (std::vector<int>{1, 2, 1})) << "the third came too late";
}

}  // namespace
