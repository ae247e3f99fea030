// Alerts, action sheets and popovers drawn over a window: answered by a tap on a drawn button or by
// title, turned with the interface, a popover placed by its anchor and closed by a touch outside;
// and golden pictures of an alert, a sheet and a page with its bar, table and controls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/plat/system/Log.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/PopoverController.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// One journal serves both kinds of panel. The prefix tells which one answered, and the number is
// the index of the button.
class AlertJournal final : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
 public:
  void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { events.push_back("alert " + std::to_string(index)); }
  void actionSheetClickedButtonAtIndex(ui::ActionSheet&, int index) override {
    events.push_back("sheet " + std::to_string(index));
  }
  std::vector<std::string> events;
};

class DrawnPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->setBackgroundColour(ui::Colour{0.2, 0.5, 0.3, 1});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // Visible alerts and sheets are kept in lists that outlive a test. A failed assertion can
    // leave a panel open, so whatever remains is closed here, while the journal and the window
    // still exist.
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    for (const auto& sheet : ui::ActionSheet::visibleSheets()) sheet->dismissWithClickedButtonIndex(0, false);
    // The orientation belongs to the shared status bar, so a test that turned the interface must
    // not leave it turned for the next one.
    ui::StatusBar::shared().setOrientation(1, false);
  }

  ui_test::VirtualClock clock_;
  AlertJournal journal_;
  ns::Ref<ui::Window> window_;
};

TEST_F(DrawnPanelsTest, AnAlertIsDrawnOverTheKeyWindowAndAnsweredByATapOrByTitle) {
  // The cancel button takes index 0 and the other titles follow, so "OK" is button 1 here.
  auto alert = ns::make<ui::AlertView>("Sign in failed", "The password is wrong.", &journal_,
                                       std::optional<std::string>("Cancel"), std::vector<std::string>{"OK"});
  alert->show();
  ASSERT_NE(alert->overlay(), nullptr);
  EXPECT_EQ(alert->overlay()->superview(), window_.get());
  ui::TestDriver driver(*window_);
  // The point lies near the window's lower left corner, away from the alert's buttons. The tap
  // reports that something took it, yet no button is answered.
  EXPECT_TRUE(driver.tap(ui::Point{5, 470})) << "the dimmed window keeps touches from the game";
  EXPECT_TRUE(journal_.events.empty());
  ui::View* ok = driver.findWithText("OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(driver.tapView(*ok));
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"alert 1"}));
  EXPECT_FALSE(alert->isVisible());
  EXPECT_EQ(driver.findWithText("OK"), nullptr) << "the drawn alert is gone";

  // The same alert object can be shown again after it was answered.
  alert->show();
  // An unknown title returns false and leaves the alert open, so the next press can still find
  // "Cancel".
  EXPECT_FALSE(alert->pressButtonWithTitle("Maybe"));
  EXPECT_TRUE(alert->pressButtonWithTitle("Cancel"));
  EXPECT_EQ(journal_.events.back(), "alert 0");
}

// An alert shown and answered is news for the log, not a warning for the console; a press of a
// button the alert does not have is the caller's fault, and warned of.
TEST_F(DrawnPanelsTest, AlertsShownAndClosedAreInfoLinesAndAMissingButtonIsAWarning) {
  // The sink writes into this vector by reference. It is declared after the vector and so is
  // destroyed before it.
  std::vector<std::pair<plat::LogLevel, std::string>> lines;
  const plat::ScopedLogSink sink(
      [&lines](plat::LogLevel level, const char* line) { lines.emplace_back(level, line); });
  // Without a cancel title the first other button gets index 0, which is why the log is searched
  // for "closed with button 0".
  auto alert = ns::make<ui::AlertView>("Sharing", "Set up sharing first.", &journal_, std::nullopt,
                                       std::vector<std::string>{"OK"});
  alert->show();
  // Changing the text of an alert that is already showing writes a log line of its own, separate
  // from the one written by show().
  alert->setMessage("Set up sharing in the dashboard first.");
  EXPECT_FALSE(alert->pressButtonWithTitle("Later"));
  EXPECT_TRUE(alert->pressButtonWithTitle("OK"));
  // Gives the level of the first line that contains the text, or nothing if no line does. An empty
  // optional equals no level, so a missing line fails the check just as a wrong level does.
  const auto level_of = [&lines](const std::string& part) {
    for (const auto& [level, line] : lines) {
      if (line.find(part) != std::string::npos) return std::optional<plat::LogLevel>(level);
    }
    return std::optional<plat::LogLevel>();
  };
  EXPECT_EQ(level_of("\"Sharing\": \"Set up sharing first.\" [OK]"), plat::LogLevel::Info);
  EXPECT_EQ(level_of("\"Sharing\" message"), plat::LogLevel::Info);
  EXPECT_EQ(level_of("closed with button 0"), plat::LogLevel::Info);
  EXPECT_EQ(level_of("has no button \"Later\""), plat::LogLevel::Warning);
}

TEST_F(DrawnPanelsTest, AnAlertTurnsWithTheInterfaceAndWithoutAWindowIsOnlyRecorded) {
  // Orientation 3 turns the interface by a quarter while the window itself stays portrait. It is
  // set before the alert is shown, so the alert has to come up already turned.
  ui::StatusBar::shared().setOrientation(3, false);
  auto alert = ns::make<ui::AlertView>("Turned", "", &journal_, std::nullopt, std::vector<std::string>{"OK"});
  alert->show();
  ui::TestDriver driver(*window_);
  // The button's place is read directly below, so pending layout has to be done first.
  window_->layoutIfNeeded();
  ui::View* ok = driver.findWithText("OK");
  ASSERT_NE(ok, nullptr);
  // Converting to a null view gives window coordinates. The quarter turn swaps the button's sides
  // there, so a button wider than it is high comes out higher than it is wide.
  const ui::Rect onScreen = ok->convertRectToView(ok->bounds(), nullptr);
  EXPECT_GT(onScreen.size.height, onScreen.size.width) << "the wide button lies along the portrait window's height";
  EXPECT_TRUE(driver.tapView(*ok));
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"alert 0"}));

  ui::StatusBar::shared().setOrientation(1, false);
  // Dropping the fixture's reference leaves no window to draw over. The driver above was built on
  // that window and is not used after this point.
  window_ = nullptr;
  auto unseen = ns::make<ui::AlertView>("Unseen", "", &journal_, std::nullopt, std::vector<std::string>{"OK"});
  unseen->show();
  // With no window the alert still counts as visible and can be answered by title, but it has no
  // overlay.
  EXPECT_TRUE(unseen->isVisible());
  EXPECT_EQ(unseen->overlay(), nullptr);
  EXPECT_TRUE(unseen->pressButtonWithTitle("OK"));
}

TEST_F(DrawnPanelsTest, ASheetRisesFromTheBottomOfItsViewsWindow) {
  auto page = ns::make<ui::View>(window_->bounds());
  window_->addSubview(page);
  // The buttons are numbered with the destructive one first and the cancel one last: "Remove" is
  // 0, "Keep" 1 and "Cancel" 2.
  auto sheet = ns::make<ui::ActionSheet>("Remove the photo?", &journal_, std::optional<std::string>("Cancel"),
                                         std::optional<std::string>("Remove"), std::vector<std::string>{"Keep"});
  sheet->showInView(page.get());
  ASSERT_NE(sheet->overlay(), nullptr);
  // The overlay's buttons get their final places in layout, and the position check below depends
  // on them.
  window_->layoutIfNeeded();
  ui::Button* cancel = sheet->overlay()->buttonAtIndex(2);
  ASSERT_NE(cancel, nullptr);
  EXPECT_GT(cancel->convertRectToView(cancel->bounds(), nullptr).minY(), 380) << "at the bottom";
  ui::TestDriver driver(*window_);
  driver.tapView(*cancel);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"sheet 2"}));
  // A sheet that was answered can be shown again. This time the destructive button is pressed by
  // its title and reports index 0.
  sheet->showInView(page.get());
  EXPECT_TRUE(sheet->pressButtonWithTitle("Remove"));
  EXPECT_EQ(journal_.events.back(), "sheet 0");
}

// The test sets the answer to the question whether the popover may close, and counts how often it
// is told that the popover did close.
class PopoverJournal final : public ui::PopoverControllerDelegate {
 public:
  bool popoverControllerShouldDismissPopover(ui::PopoverController&) override { return allow; }
  void popoverControllerDidDismissPopover(ui::PopoverController&) override { ++dismissed; }
  bool allow = true;
  int dismissed = 0;
};

TEST_F(DrawnPanelsTest, APopoverFoundByClassNameFloatsByItsAnchorAndATouchOutsideClosesIt) {
  // The registry can only make classes that were registered, so this has to come before the lookup
  // by name.
  ui::registerInterfaceClasses();
  ns::Ref<ns::Object> made = ui::ClassRegistry::make(ui::PopoverController::kClassName);
  // The registry returns a plain object. The cast gives null if the name made some other class,
  // and the assertion below then stops the test before the pointer is used.
  ns::Ref<ui::PopoverController> popover(dynamic_cast<ui::PopoverController*>(made.get()));
  ASSERT_TRUE(popover);
  PopoverJournal delegate;
  popover->setDelegate(&delegate);
  auto anchor = ns::make<ui::View>(ui::Rect::make(100, 100, 50, 30));
  window_->addSubview(anchor);
  // Presenting without a content controller fails and returns false instead of showing an empty
  // panel.
  EXPECT_FALSE(popover->presentPopoverFromRect(anchor->bounds(), *anchor, ui::kPopoverArrowDirectionAny, true))
      << "no content";
  auto content = ns::make<ui::ViewController>();
  popover->setContentViewController(content);
  popover->setPopoverContentSize(ui::Size{200, 150});
  ASSERT_TRUE(popover->presentPopoverFromRect(anchor->bounds(), *anchor, ui::kPopoverArrowDirectionAny, true));
  // The 200 x 150 content has a margin of 8 on each side, which makes the panel 216 x 166. The
  // anchor's centre is x = 125, so the left edge is 125 - 108 = 17, and the top is the anchor's
  // lower edge, 100 + 30 = 130.
  EXPECT_EQ(popover->panel()->frame(), ui::Rect::make(17, 130, 216, 166)) << "below the anchor, centred on it";
  EXPECT_EQ(content->view().frame(), ui::Rect::make(8, 8, 200, 150));
  EXPECT_EQ(content->appearanceState(), ui::AppearanceState::Appeared);

  ui::TestDriver driver(*window_);
  // The panel spans x 17 to 233 and y 130 to 296, so this point is inside it, while (300, 450)
  // below is outside.
  driver.tap(ui::Point{100, 200});
  EXPECT_TRUE(popover->isPopoverVisible()) << "a touch inside";
  // A touch outside only asks the delegate. While the answer is no, the popover stays and the
  // dismissal count does not move.
  delegate.allow = false;
  driver.tap(ui::Point{300, 450});
  EXPECT_TRUE(popover->isPopoverVisible()) << "the delegate keeps it";
  delegate.allow = true;
  driver.tap(ui::Point{300, 450});
  EXPECT_FALSE(popover->isPopoverVisible());
  // Two touches fell outside, but only the permitted one closed the popover, so the delegate was
  // told once.
  EXPECT_EQ(delegate.dismissed, 1);
  EXPECT_EQ(content->appearanceState(), ui::AppearanceState::Disappeared);

  // The anchor now sits low and to the right. Below it the panel would reach y = 430 + 166 = 596,
  // past the window, so it goes above: 400 - 166 = 234. Centred on x = 295 it would run from 187
  // to 403, so it is pushed left to 320 - 216 = 104.
  anchor->setFrame(ui::Rect::make(280, 400, 30, 30));
  ASSERT_TRUE(popover->presentPopoverFromRect(anchor->bounds(), *anchor, ui::kPopoverArrowDirectionAny, false));
  EXPECT_EQ(popover->panel()->frame(), ui::Rect::make(104, 234, 216, 166)) << "above, kept inside the window";
  popover->dismissPopoverAnimated(false);
  EXPECT_EQ(delegate.dismissed, 1) << "dismissing in code tells nobody";
  // Closing must take the panel and whatever caught the outside touches out of the window, not
  // merely hide them.
  EXPECT_EQ(window_->subviews().size(), 1u) << "only the anchor is left";

  // The item was never put in a bar, so there is no place on screen to anchor the popover to.
  auto item = ns::make<ui::BarButtonItem>("Pick", ui::BarButtonItemStyle::Bordered);
  EXPECT_FALSE(popover->presentPopoverFromBarButtonItem(*item, ui::kPopoverArrowDirectionAny, true)) << "not shown";
}

// A page of two sections: names with accessories, one row selected.
class ScoresPage final : public ui::TableViewController {
 public:
  int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  // The first section's three rows match the factor 3 in the cell's formula, so section * 3 + row
  // runs from 0 to 6 across both sections without a gap or a repeat.
  int tableViewNumberOfRowsInSection(ui::TableView&, int section) override { return section == 0 ? 3 : 4; }
  std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView&, int section) override {
    return section == 0 ? "Friends" : "Everyone";
  }
  ns::Ref<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    auto cell = ns::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    // Section 1, row 2 gives 3 + 2 = 5, so the name is "F player" and the score 1000 - 70 * 5 =
    // 650.
    cell->textLabel().setText(std::string(1, static_cast<char>('A' + path.section * 3 + path.row)) + " player");
    cell->detailTextLabel().setText(std::to_string(1000 - 70 * (path.section * 3 + path.row)));
    // The remainder stays within 0 to 3, and the second section's four rows show each of these
    // accessory values once.
    cell->setAccessoryType(static_cast<ui::TableViewCellAccessoryType>(path.row % 4));
    return cell;
  }
};

TEST_F(DrawnPanelsTest, GoldenPicturesOfAPageAnAlertASheetAndControls) {
  auto page = ns::make<ScoresPage>();
  page->setTitle("High Scores");
  // A first controller titled "Games" lies under the page, so the page is drawn as a pushed one.
  // The push is not animated, so the picture is taken at rest.
  auto stack = ns::make<ui::NavigationController>(ns::make<ui::ViewController>());
  stack->viewControllers().front()->setTitle("Games");
  stack->pushViewController(page, false);
  page->navigationItem().setRightBarButtonItem(ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Edit));
  window_->setRootViewController(stack);
  // Section 1, row 1 is the fifth row, "E player" with 720. It is selected without animation, so
  // the highlight is complete in the picture.
  page->tableView().selectRowAtIndexPath(ui::IndexPath{1, 1}, false, ui::TableViewScrollPosition::None);
  ui_test::expectGolden(*window_, "page_table_bar");

  // No delegate is needed, because the alert is only drawn and then closed in code.
  auto alert = ns::make<ui::AlertView>("Sign in failed", "The password you gave is not the right one.", nullptr,
                                       std::optional<std::string>("Cancel"), std::vector<std::string>{"Try again"});
  alert->show();
  ui_test::expectGolden(*window_, "alert_over_page");
  // The alert has to be gone before the sheet is shown, or it would also appear in the sheet's
  // golden.
  alert->dismissWithClickedButtonIndex(0, false);
  auto sheet = ns::make<ui::ActionSheet>("Remove the photo?", nullptr, std::optional<std::string>("Cancel"),
                                         std::optional<std::string>("Remove"), std::vector<std::string>{"Keep"});
  sheet->showInView(window_.get());
  ui_test::expectGolden(*window_, "sheet_over_page");
  sheet->dismissWithClickedButtonIndex(2, false);
  window_->setRootViewController(nullptr);

  // The controls are drawn on a view of their own that is never added to the window, so neither
  // the page nor a panel gets into this picture.
  auto strip = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 200));
  strip->setBackgroundColour(ui::Colour::grey(0.9, 1));
  // The size is left at zero because a switch sets its own.
  auto on = ns::make<ui::Switch>(ui::Rect::make(10, 10, 0, 0));
  on->setOn(true);
  auto off = ns::make<ui::Switch>(ui::Rect::make(120, 10, 0, 0));
  auto segments = ns::make<ui::SegmentedControl>(std::vector<std::string>{"Today", "Week", "All"},
                                                 ui::Rect::make(10, 50, 300, 30));
  segments->setSelectedSegmentIndex(1);
  auto field = ns::make<ui::TextField>(ui::Rect::make(10, 90, 300, 31));
  field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  field->setPlaceholder("E-mail address");
  // Text together with the cancel button shows the narrowed search field as well as the button
  // beside it.
  auto search = ns::make<ui::SearchBar>(ui::Rect::make(0, 130, 320, 44));
  search->setText("bo");
  search->setShowsCancelButton(true);
  // The controls have different classes, so they are gathered as references to plain views for one
  // loop to add.
  for (const ns::Ref<ui::View>& view : std::vector<ns::Ref<ui::View>>{on, off, segments, field, search}) {
    strip->addSubview(view);
  }
  ui_test::expectGolden(*strip, "controls_strip");
}

}  // namespace
