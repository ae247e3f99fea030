// The dashboard's text fields and views: keeping a field above the keyboard in its scroll view,
// the growing one-line field, line-rounded content and fixed insets.
#include <gtest/gtest.h>

#include <limits>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/forms/ZDDefaultTextField.h"
#include "social/dashboard/forms/ZDExpandableSinglelineTextField.h"
#include "social/dashboard/forms/ZDTextViews.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Exercises text fields and text views built in code, by posting the keyboard's notifications and
// calling delegate methods directly. postKeyboard() puts the keyboard's rectangles into the
// notification as the platform would, and a field that manages its scroll view reacts by resizing
// it. The fixture's virtual clock is then advanced to let the resize finish, and frames are
// compared. Expandable fields are made by expandable(), which sets the line limits before waking
// the field. The screen is shared by the whole process, so a test that changes its size relies on
// the fixture to put it back.
void postKeyboard(const char* name, double height) {
  ns::Dictionary info;
  // The keyboard sits at the bottom of a 480 point screen: a height of 216 puts its top at 264.
  // The bounds entry below has the same size with its origin at zero.
  info.setObject(ui::KeyboardInfo::valueWithRect(ui::Rect::make(0, 480 - height, 320, height)),
                 ui::KeyboardInfo::kFrameEndUserInfoKey);
  info.setObject(ui::KeyboardInfo::valueWithRect(ui::Rect::make(0, 0, 320, height)),
                 ui::KeyboardInfo::kBoundsUserInfoKey);
  ns::NotificationCenter::defaultCenter().postNotification(name, nullptr, info);
}

class ZDTextFieldsTest : public ::testing::Test {
 protected:
  // Back to the phone size, or the tests that follow would get the large screen's margins.
  void TearDown() override { ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0); }
  // Time moves just when a test advances it, so the resize is over after advance(0.3) without any
  // real waiting.
  ui_test::VirtualClock clock_;
};

TEST_F(ZDTextFieldsTest, AFieldInAScrollViewShrinksItOnceForTheKeyboardAndTheHideRestoresIt) {
  auto scroll = ns::make<ui::ScrollView>(ui::Rect::make(0, 0, 320, 400));
  auto group = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 800));
  auto field = ns::make<ZDDefaultTextField>(ui::Rect::make(10, 300, 200, 30));
  scroll->addSubview(group);
  group->addSubview(field);
  // Turning this on gives the field its intermediate delegate, which does the watching and takes
  // the field's own delegate place.
  field->setManageScrollViewOnFocus(true);
  ASSERT_NE(field->intermediateDelegate(), nullptr);
  EXPECT_EQ(field->delegate(), field->intermediateDelegate());
  EXPECT_EQ(field->intermediateDelegate()->getScrollView(), scroll.get()) << "found two views up";

  const double dashboard = ZuraDuzav::getDashboardBounds().size.height;
  postKeyboard(ui::Keyboard::kDidShowNotification, 216);
  clock_.advance(0.3);
  const double shrunk = scroll->frame().size.height;
  // The new height is worked out from the dashboard's height less the keyboard's, not from the 400
  // the view had.
  EXPECT_EQ(shrunk, dashboard - 216 - 0);
  // The second keyboard is 44 points taller, so a second shrink would show in the height.
  postKeyboard(ui::Keyboard::kDidShowNotification, 260);
  clock_.advance(0.3);
  EXPECT_EQ(scroll->frame().size.height, shrunk) << "a second show changes nothing";
  postKeyboard(ui::Keyboard::kDidHideNotification, 216);
  clock_.advance(0.3);
  // The height from before the first show comes back, so the second show must not have overwritten
  // it.
  EXPECT_EQ(scroll->frame().size.height, 400);
  // A hide with nothing left to restore must leave the view alone.
  postKeyboard(ui::Keyboard::kDidHideNotification, 216);
  EXPECT_EQ(scroll->frame().size.height, 400);
}

TEST_F(ZDTextFieldsTest, AFieldWithoutAScrollViewAboveItMovesNothing) {
  auto scroll = ns::make<ui::ScrollView>(ui::Rect::make(0, 0, 320, 400));
  auto outer = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 400));
  auto inner = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 400));
  auto field = ns::make<ZDDefaultTextField>(ui::Rect::make(10, 300, 200, 30));
  // The scroll view is three views above the field here, one more than in the test before, and the
  // search does not go that far.
  scroll->addSubview(outer);
  outer->addSubview(inner);
  inner->addSubview(field);
  field->setManageScrollViewOnFocus(true);
  EXPECT_EQ(field->intermediateDelegate()->getScrollView(), nullptr);
  postKeyboard(ui::Keyboard::kDidShowNotification, 216);
  clock_.advance(0.3);
  EXPECT_EQ(scroll->frame().size.height, 400);
}

TEST_F(ZDTextFieldsTest, TheIntermediateDelegateIsMadeOnlyForAYesAndClosesTheKeyboardOnReturnWhenAsked) {
  auto field = ns::make<ZDDefaultTextField>(ui::Rect::make(0, 0, 100, 30));
  // Setting an option to false is already the state of a plain field, so no delegate is created
  // for it.
  field->setCloseKeyboardOnReturn(false);
  EXPECT_EQ(field->intermediateDelegate(), nullptr);
  EXPECT_FALSE(field->closeKeyboardOnReturn());
  field->setCloseKeyboardOnReturn(true);
  ASSERT_NE(field->intermediateDelegate(), nullptr);
  EXPECT_TRUE(field->closeKeyboardOnReturn());
  // Both options live behind the same delegate, and turning one on must leave the other off.
  EXPECT_FALSE(field->manageScrollViewOnFocus());
  EXPECT_TRUE(field->intermediateDelegate()->textFieldShouldReturn(*field));
}

ns::Ref<ZDExpandableSinglelineTextField> expandable(int minLines, int maxLines) {
  auto field = ns::make<ZDExpandableSinglelineTextField>(ui::Rect::make(0, 0, 200, 30));
  field->setMinLines(minLines);
  field->setMaxLines(maxLines);
  // No nib is loaded here, so the wake-up call is made by hand, after the limits, in the order a
  // nib would set them.
  field->awakeFromNib();
  return field;
}

class Resized : public ZDExpandableSinglelineTextFieldDelegate {
 public:
  void multilineTextFieldDidResize(ZDExpandableSinglelineTextField&) override { ++count; }
  int count = 0;
};

TEST_F(ZDTextFieldsTest, AnExpandableFieldGrowsByLinesUpToItsMostAndTellsItsDelegate) {
  struct Case {
    const char* screen;
    ui::Size size;
    double margin;
  };
  // The expected height is a number of lines plus a margin, and the margin depends on the screen:
  // 7 on the phone, 15 on the large one. So the screen is configured before the field is made.
  for (const Case test : {Case{"phone", {320, 480}, 7}, Case{"large screen", {768, 1024}, 15}}) {
    SCOPED_TRACE(test.screen);
    ui::Screen::mainScreen().configure(test.size, 1.0, 20.0);
    auto field = expandable(1, 3);
    Resized resized;
    field->setMultilineTextFieldDelegate(&resized);
    // Asked of the field and not written as a number, so the expectations hold for whatever font
    // it uses.
    const double line = field->lineHeight();
    ASSERT_GT(line, 0);
    field->setText("");
    EXPECT_EQ(field->frame().size.height, line + test.margin);
    std::string longText;
    // 80 words of 5 characters are 400 characters, far more than three lines in a field 200 wide,
    // so the limit is what decides the height.
    for (int word = 0; word < 80; ++word) longText += "word ";
    // This is the question a text view asks before an edit. The field must grow on the proposed
    // text, and answer true to let the edit happen.
    EXPECT_TRUE(
        field->textViewShouldChangeTextInRange(*field->internalTextView(), ui::TextRange{0, 0}, longText));
    EXPECT_EQ(field->frame().size.height, 3 * line + test.margin);
    // Two notices in all, counted over setText() and the long edit, although the height grew by
    // two lines in the edit alone.
    EXPECT_EQ(resized.count, 2);
  }
}

TEST_F(ZDTextFieldsTest, AnExpandableFieldWithNoLeastLinesActsAsOne) {
  auto field = expandable(0, 0);
  // Limits of zero are raised to one, so an empty field still has the height of a line plus the
  // phone's margin of 7.
  EXPECT_EQ(field->minLines(), 1);
  EXPECT_EQ(field->maxLines(), 1);
  field->setText("");
  EXPECT_EQ(field->frame().size.height, field->lineHeight() + 7);
}

TEST_F(ZDTextFieldsTest, ContentHeightsRoundDownToWholeLinesAndInsetsAreFixed) {
  auto view = ns::make<ZDTextView>(ui::Rect::make(0, 0, 100, 100));
  view->setLineHeight(15);
  view->setContentSize(ui::Size{100, 50});
  // 50 / 15 is 3 whole lines, and 3 * 15 = 45. The width is left alone.
  EXPECT_EQ(view->contentSize(), (ui::Size{100, 45}));
  view->setContentInset(ui::EdgeInsets{20, 20, 20, 20});
  // The 20s asked for are ignored: the view keeps its own insets.
  EXPECT_EQ(view->contentInset().top, 3);
  EXPECT_EQ(view->contentInset().left, 0);
  EXPECT_EQ(view->contentInset().bottom, 3);

  auto multiline = ns::make<ZDMultilineTextField>(ui::Rect::make(0, 0, 100, 60));
  multiline->awakeFromNib();
  multiline->setContentInset(ui::EdgeInsets{0, 2, 5, 6});
  // Here just the top is forced, from 0 to 4, while left and bottom stay as given.
  EXPECT_EQ(multiline->contentInset().top, 4);
  EXPECT_EQ(multiline->contentInset().left, 2);
  EXPECT_EQ(multiline->contentInset().bottom, 5);
  ASSERT_NE(multiline->backgroundTextField(), nullptr);
  // The first subview is drawn first, so the background stays behind the text.
  EXPECT_EQ(multiline->subviews().front().get(), multiline->backgroundTextField());
  multiline->setContentOffset(ui::Point{0.6, 10.7});
  // The background follows the scrolling in whole points. It is compared with the offset the view
  // reports, so the check holds whatever offset the view accepted.
  EXPECT_EQ(multiline->backgroundTextField()->frame().origin,
            (ui::Point{std::floor(multiline->contentOffset().x), std::floor(multiline->contentOffset().y)}));
}

TEST_F(ZDTextFieldsTest, AFramedTextViewKeepsItsFrameJustBelowItAndTakesItAway) {
  auto parent = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 200));
  auto view = ns::make<ZDDefaultTextView>(ui::Rect::make(10, 10, 200, 80));
  parent->addSubview(view);
  ASSERT_NE(view->bgView(), nullptr);
  ASSERT_EQ(parent->subviews().size(), 2u);
  // The frame is a sibling placed before the text view, not a child of it, so it is drawn
  // underneath and has to be moved and removed separately.
  EXPECT_EQ(parent->subviews()[0].get(), view->bgView());
  view->setFrame(ui::Rect::make(20, 20, 100, 50));
  EXPECT_EQ(view->bgView()->frame(), ui::Rect::make(20, 20, 100, 50));
  view->removeFromSuperview();
  // An empty parent shows that the sibling went along with the text view and was not left behind.
  EXPECT_TRUE(parent->subviews().empty());
}

}  // namespace
