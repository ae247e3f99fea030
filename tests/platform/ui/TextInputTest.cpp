// Text entry: the keyboard's frames and notices, focus, typing and return through the keyboard, the
// delegates' say, secure fields that show only dots, and text views' content size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Puts text fields and text views in a window on a virtual clock, drives them by taps and through
// the shared keyboard, and compares what happened as ordered lists of strings. Keyboard notices
// gather in the fixture's list through observers set up before a test body runs, while delegate
// calls gather in the journal below. The keyboard, notification centre and status bar are shared
// by the whole process, so what a test changes there has to be undone before the next one. Time
// passes by advancing the clock, which is what brings the notices due at an animation's end.
class FieldJournal final : public ui::TextFieldDelegate {
 public:
  bool textFieldShouldBeginEditing(ui::TextField&) override { return allowBegin; }
  void textFieldDidBeginEditing(ui::TextField&) override { events.push_back("began"); }
  void textFieldDidEndEditing(ui::TextField&) override { events.push_back("ended"); }
  bool textFieldShouldChangeCharactersInRange(ui::TextField&, ui::TextRange range,
                                              const std::string& text) override {
    // Recorded before the answer is given, so a refused change appears in the journal too.
    events.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" + text +
                     "'");
    return text != "!";
  }
  bool textFieldShouldReturn(ui::TextField& field) override {
    events.push_back("return");
    // Giving up focus inside the call puts "ended" after "return" in the journal.
    field.resignFirstResponder();
    return true;
  }
  bool allowBegin = true;
  std::vector<std::string> events;
};

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    for (const char* name : {ui::Keyboard::kWillShowNotification, ui::Keyboard::kDidShowNotification,
                             ui::Keyboard::kWillHideNotification, ui::Keyboard::kDidHideNotification}) {
      // Registered under the fixture's address, so one removeObserver(this) drops all four; the
      // lambda uses the fixture and must not outlive it.
      ns::NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const ns::Notification& n) {
        const std::optional<ui::Rect> frame =
            ui::KeyboardInfo::rectValue(n.userInfo.objectForKey(ui::KeyboardInfo::kFrameEndUserInfoKey));
        // Cuts a ten-character prefix, leaving for example "WillShowNotification 0,264 320x216"; a
        // notice without a frame leaves its bare name.
        notices_.push_back(n.name.substr(10) + (frame ? " " + describe(*frame) : ""));
      });
    }
  }
  // The observers go first, so the notices caused by resigning are not recorded. The clock then
  // moves on to let the hiding finish before the next test uses the same keyboard.
  void TearDown() override {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    if (ui::View* responder = ui::Keyboard::shared().firstResponder()) responder->resignFirstResponder();
    clock_.advance(1);
  }
  static std::string describe(const ui::Rect& r) {
    char text[64];
    // %g prints whole numbers without a decimal part, which the expected strings rely on.
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
  }
  ns::Ref<ui::TextField> field(double y) {
    auto made = ns::make<ui::TextField>(ui::Rect::make(20, y, 200, 31));
    made->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    window_->addSubview(made);
    return made;
  }

  // Declared first, so it is constructed before the window and destroyed after it.
  ui_test::VirtualClock clock_;
  ns::Ref<ui::Window> window_;
  std::vector<std::string> notices_;
};

TEST(KeyboardFrames, PhoneAndLargeScreensInEveryOrientationInWindowPoints) {
  struct Case {
    ui::Size screen;
    int orientation;
    ui::Rect frame;
  };
  // The frames stay in the portrait window's coordinates, so the keyboard's edge moves with the
  // orientation: bottom for 1, top for 2, left for 3, right for 4. On 320x480, orientation 1
  // starts at 480 - 216 = 264, and orientation 4 at 320 - 162 = 158, its 162 points now being the
  // width.
  const Case cases[] = {
      {{320, 480}, 1, ui::Rect::make(0, 264, 320, 216)},  {{320, 480}, 2, ui::Rect::make(0, 0, 320, 216)},
      {{320, 480}, 3, ui::Rect::make(0, 0, 162, 480)},    {{320, 480}, 4, ui::Rect::make(158, 0, 162, 480)},
      {{768, 1024}, 1, ui::Rect::make(0, 760, 768, 264)}, {{768, 1024}, 2, ui::Rect::make(0, 0, 768, 264)},
      {{768, 1024}, 3, ui::Rect::make(0, 0, 352, 1024)},  {{768, 1024}, 4, ui::Rect::make(416, 0, 352, 1024)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::Keyboard::frameFor(c.screen, c.orientation), c.frame) << c.screen.width << " " << c.orientation;
  }
}

TEST_F(TextInputTest, ATapFocusesTheFieldTheKeyboardTypesAndReturnEndsEditing) {
  FieldJournal delegate;
  ns::Ref<ui::TextField> name = field(100);
  name->setDelegate(&delegate);
  std::vector<std::string> events;
  // The shift brings the editing events down to small numbers. Four edits are tried below but "2"
  // is expected three times, as the refused one sends no change event.
  name->addAction([&events](ui::Control&, unsigned event) { events.push_back(std::to_string(event >> 16)); },
                  ui::kControlEventEditingDidBegin | ui::kControlEventEditingChanged | ui::kControlEventEditingDidEnd |
                      ui::kControlEventEditingDidEndOnExit);
  ui::TestDriver driver(*window_);
  EXPECT_FALSE(ui::Keyboard::shared().type("x")) << "nothing has focus";
  driver.tapView(*name);
  EXPECT_TRUE(name->isFirstResponder());
  EXPECT_TRUE(name->isEditing());
  // Just the first notice is due yet; its counterpart waits for the animation's time to pass.
  EXPECT_EQ(notices_, (std::vector<std::string>{"WillShowNotification 0,264 320x216"}));
  clock_.advance(ui::Keyboard::kAnimationSeconds);
  EXPECT_EQ(notices_.back(), "DidShowNotification 0,264 320x216");

  EXPECT_TRUE(ui::Keyboard::shared().type("ab"));
  EXPECT_FALSE(ui::Keyboard::shared().type("!")) << "the delegate refuses";
  EXPECT_TRUE(ui::Keyboard::shared().type("c\u00e9"));
  // Ranges count UTF-8 bytes: "abc" takes bytes 0 to 2 and the accented letter two more, so
  // deleting that one character is reported as "change 3+2 ''".
  EXPECT_TRUE(ui::Keyboard::shared().deleteBackward());
  EXPECT_EQ(name->text(), "abc");
  EXPECT_TRUE(ui::Keyboard::shared().pressReturn());
  EXPECT_FALSE(name->isFirstResponder());
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"began", "change 0+0 'ab'", "change 2+0 '!'",
                                                       "change 2+0 'c\u00e9'", "change 3+2 ''", "return", "ended"}));
  // Events by bit above 16: 1 did begin, 2 changed, 4 did end, 8 did end on exit.
  EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "2", "2", "4", "8"}));
  clock_.advance(ui::Keyboard::kAnimationSeconds);
  EXPECT_EQ(notices_, (std::vector<std::string>{"WillShowNotification 0,264 320x216", "DidShowNotification 0,264 320x216",
                                                "WillHideNotification 0,264 320x216", "DidHideNotification 0,264 320x216"}));
}

TEST_F(TextInputTest, FocusMovesBetweenFieldsWithoutNoticesAndLeavingTheWindowResigns) {
  ns::Ref<ui::TextField> first = field(100), second = field(150);
  ASSERT_TRUE(first->becomeFirstResponder());
  clock_.advance(1);
  // Drops the notices of the first showing, so that the list covers the change of focus alone.
  notices_.clear();
  ASSERT_TRUE(second->becomeFirstResponder());
  EXPECT_FALSE(first->isEditing());
  clock_.advance(1);
  EXPECT_TRUE(notices_.empty()) << "the keyboard stays up";
  second->removeFromSuperview();
  EXPECT_EQ(ui::Keyboard::shared().firstResponder(), nullptr);
  // The 21 characters include the space after the name, so the notice must carry a frame, whatever
  // its numbers.
  EXPECT_EQ(notices_.front().substr(0, 21), "WillHideNotification ");

  FieldJournal refusing;
  refusing.allowBegin = false;
  first->setDelegate(&refusing);
  EXPECT_FALSE(first->becomeFirstResponder());
  first->setEnabled(false);
  // Without the refusing delegate, being disabled is the one reason left for the next refusal.
  first->setDelegate(nullptr);
  EXPECT_FALSE(first->becomeFirstResponder()) << "a disabled field takes no focus";
}

TEST_F(TextInputTest, LandscapeFramesFollowTheStatusBarsOrientation) {
  ui::StatusBar::shared().setOrientation(3, false);
  ns::Ref<ui::TextField> name = field(100);
  name->becomeFirstResponder();
  // Restored before the check, since the status bar is shared with other tests; the single
  // expected notice also shows that turning back posts no other.
  ui::StatusBar::shared().setOrientation(1, false);
  EXPECT_EQ(notices_, (std::vector<std::string>{"WillShowNotification 0,0 162x480"}));
}

TEST_F(TextInputTest, ASecureFieldShowsDotsAndItsTextReachesNoLogOrPicture) {
  ns::Ref<ui::TextField> secret = field(100);
  secret->setSecureTextEntry(true);
  // Capturing starts before focus and ends after return, so it covers the whole entry.
  testing::internal::CaptureStderr();
  secret->becomeFirstResponder();
  ui::Keyboard::shared().type("hunter2");
  ui::Keyboard::shared().pressReturn();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
  EXPECT_EQ(secret->text(), "hunter2");
  EXPECT_EQ(secret->displayedText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  // A dot for each character the player typed: a family of four joined into one is one.
  const std::string hunter = secret->text();
  // Seven dots for the old text and one for the family make eight; counting its code points, four
  // people and three joiners, would give fourteen.
  secret->setText(hunter + "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  EXPECT_EQ(secret->displayedText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  secret->setText(hunter);

  // The picture is the one a plain field showing the dots would give.
  auto dots = ns::make<ui::TextField>(secret->frame());
  dots->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  dots->setText(secret->displayedText());
  ui::Compositor secretPicture(200, 31, 1.0), dotsPicture(200, 31, 1.0);
  secret->removeFromSuperview();
  // Both fields move to the origin to fill the 200x31 pictures, so position cannot make them
  // differ.
  secret->setFrame(ui::Rect::make(0, 0, 200, 31));
  dots->setFrame(ui::Rect::make(0, 0, 200, 31));
  secretPicture.compose(secret.get());
  dotsPicture.compose(dots.get());
  EXPECT_EQ(secretPicture.pixels(), dotsPicture.pixels());
  // The counter-check: readable text must change the pixels, or the equality above could hold for
  // two blank pictures.
  dots->setText("hunter2");
  dotsPicture.compose(dots.get());
  EXPECT_NE(secretPicture.pixels(), dotsPicture.pixels());
}

// A text view whose owner keeps the content a little taller, through the overridable setter.
class PaddedTextView final : public ui::TextView {
 public:
  using TextView::TextView;
  // The added 100 shows up in the measured height just when the view sets its size through this
  // override.
  void setContentSize(ui::Size size) override { TextView::setContentSize(ui::Size{size.width, size.height + 100}); }
};

TEST_F(TextInputTest, TextViewsWrapTypeLineBreaksAndSizeTheirContentThroughTheirSetters) {
  auto view = ns::make<PaddedTextView>(ui::Rect::make(0, 200, 200, 100));
  window_->addSubview(view);
  view->setFont(ui::Font::systemFont(12));
  const double empty = view->contentSize().height;
  // An empty text counts two margins and no line; the 100 comes from the override.
  EXPECT_EQ(empty, 2 * ui::TextView::kTextMargin + 100);
  ui::TestDriver driver(*window_);
  driver.tapView(*view);
  ASSERT_TRUE(view->isFirstResponder());
  ui::Keyboard::shared().type("one");
  const double oneLine = view->contentSize().height;
  EXPECT_GT(oneLine, empty);
  // In a text view, return types a line break and keeps the focus, so "two" lands on a second
  // line.
  ui::Keyboard::shared().pressReturn();
  ui::Keyboard::shared().type("two");
  EXPECT_EQ(view->text(), "one\ntwo");
  // The margin of 10 asks for about a full line of the 12-point font, not a rounding difference.
  EXPECT_GT(view->contentSize().height, oneLine + 10);

  view->setEditable(false);
  // The view had focus until now, so this covers turning editing off in the middle of an entry.
  EXPECT_FALSE(ui::Keyboard::shared().type("x"));
  EXPECT_EQ(view->text(), "one\ntwo");
}

// A framed background sent to the back of a text view (as the dashboard's rounded fields do) lies
// behind the text, not over it.
TEST_F(TextInputTest, ATextViewsTextLiesAboveASubviewSentToTheBack) {
  auto view = ns::make<ui::TextView>(ui::Rect::make(0, 0, 120, 40));
  // Covers the view's whole bounds, so text drawn beneath it would be hidden and both pictures
  // would match.
  auto background = ns::make<ui::View>(view->bounds());
  background->setBackgroundColour(ui::Colour(0.9, 0.9, 0.6));
  view->addSubview(background);
  view->sendSubviewToBack(background.get());
  ui::Compositor blank(120, 40, 1.0), written(120, 40, 1.0);
  blank.compose(view.get());
  view->setText("Wall");
  written.compose(view.get());
  EXPECT_NE(blank.pixels(), written.pixels()) << "the text is drawn over the background";
}

}  // namespace
