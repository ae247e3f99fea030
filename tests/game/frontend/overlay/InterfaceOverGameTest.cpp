// A navigation stack over the running game, driven by touches through the game's own touch path: its
// root is a 30-row table built from an interface file; tapping row 3 slides in a page whose field
// takes focus (the keyboard's end frame checked on a phone and a large screen, portrait and
// landscape); "abc" and return; an alert answered "OK" by a tap on its drawn button; the back button
// pops. Each appearance makes one call of each kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/Window.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/context/GoldenImage.h"
#include "tests/game/frontend/overlay/OverlayGlVersion.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using Journal = std::vector<std::string>;

// The page pushed for a row: a field; return shows an alert, whose answer the page notes.
class DetailPage final : public ui::ViewController, public ui::TextFieldDelegate, public ui::AlertViewDelegate {
 public:
  // The journal is borrowed, so it has to outlive the page; the fixture's journal_ does, because
  // TearDown takes the pages off the window before the fixture is destroyed.
  explicit DetailPage(Journal* journal) : journal_(journal) { setTitle("Row 3"); }
  // Null until loadView has run, so the test reads it after the push has brought the page's view
  // up.
  ns::Ref<ui::TextField> field;

  // Focus is given up before the alert is shown, which is why the test finds the field without
  // focus while the alert is still waiting for its answer.
  bool textFieldShouldReturn(ui::TextField& typed) override {
    journal_->push_back("return " + typed.text());
    typed.resignFirstResponder();
    auto alert = ns::make<ui::AlertView>("Saved", "Your name is " + typed.text() + ".", this, std::nullopt,
                                         std::vector<std::string>{"OK"});
    alert->show();
    return true;
  }
  // Notes the button's title, not its index, so the expected "alert OK" does not depend on how an
  // alert numbers its buttons.
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override {
    journal_->push_back("alert " + alert.buttonTitleAtIndex(index));
  }

 protected:
  // The base class goes first because the lines below colour its view and put the field into it.
  void loadView() override {
    ViewController::loadView();
    field = ns::make<ui::TextField>(ui::Rect::make(20, 20, 280, 31));
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setDelegate(this);
    view().setBackgroundColour(ui::Colour::grey(0.9, 1));
    view().addSubview(field);
  }
  void viewWillAppear(bool) override { journal_->push_back("detail:willAppear"); }
  void viewDidAppear(bool) override { journal_->push_back("detail:didAppear"); }
  void viewWillDisappear(bool) override { journal_->push_back("detail:willDisappear"); }
  void viewDidDisappear(bool) override { journal_->push_back("detail:didDisappear"); }

 private:
  Journal* journal_;
};

// The stack's root: a table of 30 rows whose view comes from the interface file "RowsTable".
class RowsPage final : public ui::TableViewController {
 public:
  // The name passed to the base class must match the layout that SetUp registers, and that layout
  // has to be registered before the page's view is loaded.
  RowsPage() : TableViewController("RowsTable") { setTitle("Rows"); }
  // The class registry makes the page without arguments, so the test sets this afterwards. It must
  // be set before the page goes on screen, since the appearance calls use it unchecked.
  Journal* journal = nullptr;
  // Keeps the last page pushed, so the test can reach its field and the page outlives being
  // popped.
  ns::Ref<DetailPage> pushed;

  int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 30; }
  ns::Ref<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
    // A cell made here carries the same identifier that is asked for, or it could not be found for
    // reuse. The text is set on new and reused cells alike, because a reused one still shows its
    // former row.
    ns::Ref<ui::TableViewCell> cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = ns::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel().setText("Row " + std::to_string(path.row));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
  }
  // The selection is noted before the push, so "selected 3" stands ahead of the appearance calls
  // that the push sets off.
  void tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    journal->push_back("selected " + std::to_string(path.row));
    pushed = ns::make<DetailPage>(journal);
    navigationController()->pushViewController(pushed, true);
  }

 protected:
  // This override passes the call on to the base class. A UIKit table controller clears its
  // selection as it reappears, and the test ends by checking that the row is deselected after the
  // pop.
  void viewWillAppear(bool animated) override {
    TableViewController::viewWillAppear(animated);
    journal->push_back("rows:willAppear");
  }
  void viewDidAppear(bool) override { journal->push_back("rows:didAppear"); }
  void viewWillDisappear(bool) override { journal->push_back("rows:willDisappear"); }
  void viewDidDisappear(bool) override { journal->push_back("rows:didDisappear"); }
};

class InterfaceOverGame : public ::testing::Test {
 protected:
  // Runs ahead of SetUp's first use of the context, because the GL version has to be chosen before
  // the game starts.
  static void SetUpTestSuite() { overlay_test::ConfigureGame(); }

  void SetUp() override {
    context_ = &GameTestContext::Get();
    ASSERT_TRUE(context_->started());
    context_->RunFrames(1);
    window_ = ui::Window::keyWindow();
    ASSERT_NE(window_, nullptr);
    // The layout names the table, its rows' height and the owner's outlets; the classes the start-up
    // registered build it.
    ASSERT_NE(ui::ClassRegistry::lookUp("UITableView"), nullptr) << "registered by the framework's start-up";
    ui::ClassRegistry::registerClass<RowsPage>("RowsPage", "UITableViewController");
    // One object, the table, and three connections: the first makes it the owner's view, the other
    // two send its row questions and its selections to the page. Without them the page would
    // supply no rows and hear no taps.
    ui::InterfaceFiles::registerLayout(
        "RowsTable", ui::InterfaceLayout{{{"table", "UITableView", {{"rowHeight", 44}}, {}}},
                                         {{"owner", "view", "table"},
                                          {"table", "dataSource", "owner"},
                                          {"table", "delegate", "owner"}},
                                         {}});
  }
  // The keyboard is settled while the field's window still has its pages. Taking the root away may
  // still set off appearance calls, which is fine because journal_ is alive here. The names are
  // unregistered so that another test can register them anew.
  void TearDown() override {
    ui_test::settleKeyboard();
    window_->setRootViewController(nullptr);
    ui::InterfaceFiles::unregisterLayout("RowsTable");
    ui::ClassRegistry::unregisterClass("RowsPage");
    context_->RunFrames(1);
  }

  // A tap through the game's touch path, at the view's centre.
  void tap(const ui::View& view) {
    // Pending layout is done first, so that the centre is taken from where the view will really
    // be. Both phases use touch id 1 and the same point: a press and release without movement.
    window_->layoutIfNeeded();
    const ui::Point at = ui::TestDriver::centreOf(view);
    context_->Touch(plat::TouchListener::Phase::Began, 1, static_cast<float>(at.x), static_cast<float>(at.y));
    EXPECT_EQ(IPhoneApplication::GetInputAdapter()->num_touches, 0) << "the interface keeps the touch";
    context_->Touch(plat::TouchListener::Phase::Ended, 1, static_cast<float>(at.x), static_cast<float>(at.y));
  }

  GameTestContext* context_ = nullptr;
  ui::Window* window_ = nullptr;
  Journal journal_;
};

// The keyboard's end frame announced when the field takes focus again on that screen, turned so.
ui::Rect announcedFrame(ui::TextField& field, ui::Size screen, int orientation) {
  const ui::Screen& main = ui::Screen::mainScreen();
  // The status bar's height is worked out from the current screen and handed back to configure
  // below, so that the size alone changes.
  const double statusBar = main.bounds().size.height - main.applicationFrame().size.height;
  std::optional<ui::Rect> announced;
  // Its address serves as the observer's identity. It has to be removed before returning, because
  // the callback writes to a local variable by reference.
  const int observer = 0;
  ns::NotificationCenter::defaultCenter().addObserver(
      &observer, ui::Keyboard::kWillShowNotification, nullptr, [&announced](const ns::Notification& notice) {
        announced = ui::KeyboardInfo::rectValue(notice.userInfo.objectForKey(ui::KeyboardInfo::kFrameEndUserInfoKey));
      });
  // Screen and orientation are set before the field takes focus, since the announced frame depends
  // on both. The field may already have focus, so it gives it up first; otherwise nothing new
  // would be announced. The caller must restore the screen and the orientation.
  ui::Screen::mainScreen().configure(screen, main.scale(), statusBar);
  ui::StatusBar::shared().setOrientation(orientation, false);
  field.resignFirstResponder();
  field.becomeFirstResponder();
  ns::NotificationCenter::defaultCenter().removeObserver(&observer);
  // With no announcement the empty rectangle comes back, and the caller's comparison fails instead
  // of reading a missing value.
  return announced.value_or(ui::Rect{});
}

TEST_F(InterfaceOverGame, AStackOfATableAPageAFieldAndAnAlertDrivenByTouches) {
  Journal& journal = journal_;
  ns::Ref<ns::Object> made = ui::ClassRegistry::make("RowsPage");
  // A page of another class gives null from the cast, which the next line catches.
  ns::Ref<RowsPage> rows(dynamic_cast<RowsPage*>(made.get()));
  ASSERT_TRUE(rows);
  // Set before the stack becomes the root: the first two appearance calls arrive within
  // setRootViewController, with no frame run in between.
  rows->journal = &journal;
  auto stack = ns::make<ui::NavigationController>(rows);
  window_->setRootViewController(stack);
  EXPECT_EQ(journal, (Journal{"rows:willAppear", "rows:didAppear"}));
  ui::TableView& table = rows->tableView();
  EXPECT_EQ(&table, &rows->view()) << "the layout's table is the page's view";
  EXPECT_EQ(table.numberOfRowsInSection(0), 30);

  // Drawn over the game: the bar's blue-grey at the top, a white row under it.
  const std::vector<uint8_t> pixels = context_->CaptureNextFrame();
  ASSERT_FALSE(pixels.empty());
  const auto at = [&pixels](int x, int y) { return golden_image::PixelAt(pixels, x, y); };
  const ui::Rect bar = stack->navigationBar().convertRectToView(stack->navigationBar().bounds(), nullptr);
  EXPECT_GT(at(160, static_cast<int>(bar.maxY()) - 4)[2], at(160, static_cast<int>(bar.maxY()) - 4)[0]) << "the bar";
  // Rows are 44 high, so 22 below the bar's lower edge is the middle of the first one.
  EXPECT_EQ(at(200, static_cast<int>(bar.maxY()) + 22), (std::array<int, 4>{255, 255, 255, 255})) << "a row";

  journal.clear();
  ui::TableViewCell* third = table.cellForRowAtIndexPath({0, 3});
  ASSERT_NE(third, nullptr);
  tap(*third);
  // The push is animated, so the "did" calls come in only as frames run; 30 are enough for it to
  // finish.
  context_->RunFrames(30);
  EXPECT_EQ(journal, (Journal{"selected 3", "rows:willDisappear", "detail:willAppear", "rows:didDisappear",
                              "detail:didAppear"}));
  ASSERT_EQ(stack->topViewController(), rows->pushed.get());
  DetailPage& detail = *rows->pushed;

  tap(*detail.field);
  EXPECT_TRUE(detail.field->isFirstResponder());
  const ui::Screen& screen = ui::Screen::mainScreen();
  const ui::Size phone = screen.bounds().size;
  const double statusBar = screen.bounds().size.height - screen.applicationFrame().size.height;
  const double scale = screen.scale();
  const ui::Rect phoneFrame = ui::Keyboard::frameFor(phone, 1);
  EXPECT_EQ(announcedFrame(*detail.field, phone, 1), phoneFrame);
  EXPECT_EQ(phoneFrame, ui::Rect::make(0, phone.height - 216, phone.width, 216));
  // Frames stay in portrait coordinates when the device is turned: the keyboard becomes a strip
  // 162 wide down the left edge for orientation 3. On the large screen it sits at 1024 - 264 = 760
  // upright, and at 768 - 352 = 416, against the right edge, for orientation 4.
  EXPECT_EQ(announcedFrame(*detail.field, phone, 3), ui::Rect::make(0, 0, 162, phone.height));
  EXPECT_EQ(announcedFrame(*detail.field, ui::Size{768, 1024}, 1), ui::Rect::make(0, 760, 768, 264));
  EXPECT_EQ(announcedFrame(*detail.field, ui::Size{768, 1024}, 4), ui::Rect::make(416, 0, 352, 1024));
  // The phone's screen is put back before going on, because the taps below are placed in its
  // coordinates. The field still has focus from the last announcedFrame call, so typing reaches
  // it.
  ui::Screen::mainScreen().configure(phone, scale, statusBar);
  ui::StatusBar::shared().setOrientation(1, false);

  ui::TestDriver driver(*window_);
  ASSERT_TRUE(driver.type("abc"));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_FALSE(detail.field->isFirstResponder());
  context_->RunFrames(2);
  ui::View* ok = driver.findWithText("OK");
  ASSERT_NE(ok, nullptr) << "the alert is drawn";
  tap(*ok);
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  // The journal still holds the entries of the push, so just its last two are compared.
  EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()), (Journal{"return abc", "alert OK"}));

  journal.clear();
  ASSERT_NE(stack->navigationBar().backButton(), nullptr);
  EXPECT_EQ(stack->navigationBar().backButton()->title(), "Rows");
  tap(*stack->navigationBar().backButton());
  context_->RunFrames(30);
  // The same order as the push with the pages' parts exchanged: both "will" calls, then both "did"
  // calls, the leaving page first each time.
  EXPECT_EQ(journal, (Journal{"detail:willDisappear", "rows:willAppear", "detail:didDisappear", "rows:didAppear"}));
  EXPECT_EQ(stack->topViewController(), rows.get());
  EXPECT_FALSE(table.indexPathForSelectedRow()) << "deselected as it came back";
}

}  // namespace
