// Switches, segmented controls and search bars: taps send value changed, code sends nothing; the
// search bar's delegate reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// The clock is declared before the window, so it is still there when the window is released.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // The keyboard is shared by the whole process, so a field left editing would still hold it in
    // the next test. This runs before window_ is released.
    if (ui::View* responder = ui::Keyboard::shared().firstResponder()) responder->resignFirstResponder();
  }
  // Counts the value changes a control sends.
  static void count(ui::Control& control, int* changes) {
    // The action keeps the raw pointer, so the caller's counter must live as long as the control
    // can still send events.
    control.addAction([changes](ui::Control&, unsigned) { ++*changes; }, ui::kControlEventValueChanged);
  }

  ui_test::VirtualClock clock_;
  ns::Ref<ui::Window> window_;
};

TEST_F(ControlsTest, ASwitchFlipsOnTapsOnlyAndIsSentNothingWhenSetInCode) {
  auto toggle = ns::make<ui::Switch>(ui::Rect::make(100, 100, 10, 10));
  EXPECT_EQ(toggle->frame().size, ui::Switch::kSize) << "its own size";
  window_->addSubview(toggle);
  int changes = 0;
  count(*toggle, &changes);
  // Starting from on makes the later tap's result, off, differ from the state set here. The count
  // staying at 0 shows that the setter bypasses the actions.
  toggle->setOn(true, true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes, 0);
  ui::TestDriver driver(*window_);
  driver.tapView(*toggle);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, 1);
  // The touch begins on the switch but ends far from it, so it must count neither as a flip nor as
  // a value change.
  driver.drag(ui::TestDriver::centreOf(*toggle), ui::Point{300, 400});
  EXPECT_FALSE(toggle->isOn()) << "lifted outside";
  EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, ASegmentTapSelectsAnEnabledSegmentAndMomentaryOnesForgetIt) {
  // Three segments share 300 points from x = 10, so each is 100 wide: taps at x = 60 and x = 160
  // hit the middle of the first and the second.
  auto segments = ns::make<ui::SegmentedControl>(std::vector<std::string>{"Day", "Week", "All"},
                                                 ui::Rect::make(10, 100, 300, 30));
  window_->addSubview(segments);
  int changes = 0;
  count(*segments, &changes);
  segments->setSelectedSegmentIndex(2);
  EXPECT_EQ(changes, 0);
  ui::TestDriver driver(*window_);
  driver.tap(ui::Point{60, 115});
  EXPECT_EQ(segments->selectedSegmentIndex(), 0);
  segments->setEnabledForSegmentAtIndex(false, 1);
  // The tap lands on the disabled "Week". Both the selection and the count must stay as the first
  // tap left them.
  driver.tap(ui::Point{160, 115});
  EXPECT_EQ(segments->selectedSegmentIndex(), 0) << "disabled";
  EXPECT_EQ(changes, 1);

  // "Day" was selected at index 0. Inserting before it moves it to 1, and removing index 1 then
  // takes away the selected segment itself, which leaves no selection.
  segments->insertSegmentWithTitle("Year", 0);
  EXPECT_EQ(segments->selectedSegmentIndex(), 1) << "the selection stays with its segment";
  EXPECT_EQ(segments->titleForSegmentAtIndex(0), "Year");
  segments->removeSegmentAtIndex(1);
  EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::kNoSegment);
  // From here a selection lasts only while the actions run. The second action copies the index
  // during the event, because reading it after the tap gives kNoSegment again.
  segments->setMomentary(true);
  int tapped = ui::SegmentedControl::kNoSegment;
  segments->addAction([&tapped](ui::Control& sender, unsigned) {
    tapped = static_cast<ui::SegmentedControl&>(sender).selectedSegmentIndex();
  }, ui::kControlEventValueChanged);
  driver.tap(ui::Point{60, 115});
  EXPECT_EQ(tapped, 0) << "the actions read the tapped segment";
  EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::kNoSegment);
  EXPECT_EQ(changes, 2);
  // Three segments are left, so index 7 is out of range and answers nullopt rather than an empty
  // title.
  EXPECT_EQ(segments->titleForSegmentAtIndex(7), std::nullopt);
}

// Every callback appends to the same vector, so the test checks the order across the different
// callbacks as well as their number.
class SearchJournal final : public ui::SearchBarDelegate {
 public:
  void searchBarTextDidBeginEditing(ui::SearchBar&) override { events.push_back("began"); }
  void searchBarTextDidEndEditing(ui::SearchBar&) override { events.push_back("ended"); }
  void searchBarTextDidChange(ui::SearchBar&, const std::string& text) override { events.push_back("text " + text); }
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override {
    events.push_back("search");
    // Giving up the keyboard here ends editing from inside the callback. "search" is already noted
    // by then, so "ended" follows it.
    bar.resignFirstResponder();
  }
  void searchBarCancelButtonClicked(ui::SearchBar&) override { events.push_back("cancel"); }
  std::vector<std::string> events;
};

TEST_F(ControlsTest, TheSearchBarReportsTypingSearchAndCancel) {
  SearchJournal delegate;
  auto bar = ns::make<ui::SearchBar>(ui::Rect::make(0, 20, 320, 10));
  EXPECT_EQ(bar->frame().size.height, ui::SearchBar::kHeight);
  bar->setDelegate(&delegate);
  bar->setShowsCancelButton(true);
  window_->addSubview(bar);
  ui::TestDriver driver(*window_);
  driver.tapView(bar->searchField());
  EXPECT_EQ(bar->searchField().returnKeyType(), ui::ReturnKeyType::Search);
  // The two letters arrive as one change, hence the single "text bo" in the journal.
  ui::Keyboard::shared().type("bo");
  ui::Keyboard::shared().pressReturn();
  ui::View* cancel = driver.findWithText("Cancel");
  ASSERT_NE(cancel, nullptr);
  driver.tapView(*cancel);
  EXPECT_EQ(delegate.events,
            (std::vector<std::string>{"began", "text bo", "search", "ended", "cancel"}));
  // Cancel only reports to the delegate. This delegate does not clear the text, so it stays.
  EXPECT_EQ(bar->text(), "bo");
  EXPECT_LT(bar->searchField().frame().maxX(), cancel->frame().minX()) << "the field leaves room for the button";
}

}  // namespace
