// The keyboard stand-in's keys: they lie over the focused field's window at the keyboard's frame
// while it is up, and taps on them type letters, capitals after shift, digits and signs from the
// second layer, delete and the field's own return key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/KeyboardView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Types on the on-screen keys through simulated taps and checks what reaches a text field.
// Focusing the field brings the keys up over its window; tapKey looks a key up by caption and taps
// its centre, and the text or this delegate shows the result. The delegate gives up focus on
// return, which also takes the keyboard down. Keyboard and status bar are shared objects, so
// TearDown has to put both back for the next test.
class ReturnJournal final : public ui::TextFieldDelegate {
 public:
  bool textFieldShouldReturn(ui::TextField& field) override {
    ++returns;
    field.resignFirstResponder();
    return true;
  }
  int returns = 0;
};

class KeyboardKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->setBackgroundColour(ui::Colour::white());
    window_->makeKeyAndVisible();
    field_ = ns::make<ui::TextField>(ui::Rect::make(20, 100, 280, 31));
    field_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field_->setDelegate(&journal_);
    window_->addSubview(field_);
  }
  void TearDown() override {
    // The focused field is released while the window still exists; otherwise the shared keyboard
    // would enter the next test with a responder from this one.
    if (ui::View* responder = ui::Keyboard::shared().firstResponder()) responder->resignFirstResponder();
    // The landscape test leaves orientation 3 behind.
    ui::StatusBar::shared().setOrientation(1, false);
    clock_.advance(1);
  }

  ui::TestDriver driver() { return ui::TestDriver(*window_); }

  // Taps the key shown with the caption; false when no key shows it.
  bool tapKey(const std::string& caption) {
    ui::KeyboardView* keys = ui::Keyboard::shared().keysView();
    if (keys == nullptr) return false;
    // The keys are read again on each tap, because shift, "123" and "ABC" change which captions
    // are on show. A caption that is not on the current layer gives false.
    for (const ui::KeyboardView::Key& key : keys->keys()) {
      // With nullptr as the destination the centre comes out in window coordinates, which the
      // driver expects. The conversion also covers the turned landscape keys.
      if (key.caption == caption) return driver().tap(keys->convertPointToView(key.frame.center(), nullptr));
    }
    return false;
  }

  ui_test::VirtualClock clock_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ui::TextField> field_;
  ReturnJournal journal_;
};

TEST_F(KeyboardKeysTest, TapsTypeLettersCapitalsDigitsAndSignsDeleteAndReturn) {
  EXPECT_EQ(ui::Keyboard::shared().keysView(), nullptr);
  field_->setReturnKeyType(ui::ReturnKeyType::Next);
  driver().tapView(*field_);
  ui::KeyboardView* keys = ui::Keyboard::shared().keysView();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->superview(), window_.get());
  EXPECT_EQ(window_->subviews().back().get(), keys) << "the keys lie over everything";
  EXPECT_EQ(keys->frame(), ui::Keyboard::frame());
  EXPECT_FALSE(tapKey("return")) << "the return key is captioned by the field's return key type";

  // The taps spell: shift and K, then i, c, k give "Kick"; "123" opens the layer with 7 and @;
  // "ABC" goes back for an x that delete removes; space and a end it as "Kick7@ a".
  for (const char* caption :
       {"\u21e7", "K", "i", "c", "k", "123", "7", "@", "ABC", "x", "\u232b", "space", "a"})
    ASSERT_TRUE(tapKey(caption)) << caption;
  EXPECT_EQ(field_->text(), "Kick7@ a");
  EXPECT_FALSE(keys->isShifted()) << "shift holds for one letter";

  // The return key goes to the delegate, whose resignFirstResponder accounts for the two checks
  // after the count.
  ASSERT_TRUE(tapKey("Next"));
  EXPECT_EQ(journal_.returns, 1);
  EXPECT_FALSE(field_->isFirstResponder());
  EXPECT_EQ(ui::Keyboard::shared().keysView(), nullptr) << "the keys go with the keyboard";
}

TEST_F(KeyboardKeysTest, AFingerThatSlidesOffItsKeyTypesNothing) {
  driver().tapView(*field_);
  ui::KeyboardView* keys = ui::Keyboard::shared().keysView();
  ASSERT_NE(keys, nullptr);
  // Both centres are worked out before any touch, so drag and tap use the same point for p.
  ui::Point q, p;
  for (const ui::KeyboardView::Key& key : keys->keys()) {
    if (key.caption == "q") q = keys->convertPointToView(key.frame.center(), nullptr);
    if (key.caption == "p") p = keys->convertPointToView(key.frame.center(), nullptr);
  }
  // The drag is delivered, hence true, yet neither the key it left nor the one it ended on types.
  // The tap afterwards gives a single "p", so the drag leaves nothing pending.
  EXPECT_TRUE(driver().drag(q, p));
  EXPECT_EQ(field_->text(), "");
  EXPECT_TRUE(driver().tap(p));
  EXPECT_EQ(field_->text(), "p");
}

// In landscape the keys are laid out the long way and turned to lie along the window's side.
TEST_F(KeyboardKeysTest, LandscapeKeysLieAlongTheKeyboardsFrame) {
  // The orientation is set before the field takes focus, so the keys come up in landscape from the
  // start.
  ui::StatusBar::shared().setOrientation(3, false);
  field_->becomeFirstResponder();
  ui::KeyboardView* keys = ui::Keyboard::shared().keysView();
  ASSERT_NE(keys, nullptr);
  // bounds is the size before turning: 480 long and 162 high. frame is the box in the window after
  // the turn, and it is compared with a tolerance because turning can leave rounding errors.
  EXPECT_EQ(keys->bounds().size.width, 480);
  EXPECT_EQ(keys->bounds().size.height, 162);
  const ui::Rect frame = keys->frame(), wanted = ui::Keyboard::frame();
  for (auto [got, expected] : {std::pair{frame.origin.x, wanted.origin.x},
                               {frame.origin.y, wanted.origin.y},
                               {frame.size.width, wanted.size.width},
                               {frame.size.height, wanted.size.height}})
    EXPECT_NEAR(got, expected, 1e-9);
  ASSERT_TRUE(tapKey("w"));
  EXPECT_EQ(field_->text(), "w");
}

TEST_F(KeyboardKeysTest, TheKeysAsDrawnOverAForm) {
  driver().tapView(*field_);
  // This text goes in without any key being tapped; the shift tap after it puts the shifted keys
  // into the picture.
  ui::Keyboard::shared().type("kicker");
  ASSERT_TRUE(tapKey("\u21e7"));
  ui_test::expectGolden(*window_, "keyboard_over_a_field");
}

}  // namespace
