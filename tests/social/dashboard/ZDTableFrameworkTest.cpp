// The table framework on pages fed replies directly: incremental data, mirrored rows, height
// cells, deleting, expanding, the alphabetical index, notifications, streaming, static pages and a
// row of no known kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/InterfaceAssert.h"
#include "platform/ui/text/Label.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tables/ZDTableStaticControllerHelper.h"
#include "social/foundation/common/ZDAssert.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDTableTestPages.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TestFolder.h"

namespace {

using table_test::UsersPage;
using table_test::usersSeries;

// The expanded row's cell, tall enough to be shown.
class ActionCell final : public ZDTableCellHelperActionCell {
 public:
  ActionCell() { setFrame(ui::Rect{{0, 0}, {320, 30}}); }
};

// Background images told apart by their widths.
const std::vector<std::pair<const char*, int>> kBackgrounds = {
    {"ZDTableCellDefaultBackground.png", 10},
    {"ZDTableCellDefaultBackgroundOdd.png", 11},
    {"ZDTableCellDefaultBackgroundSelected.png", 12},
    {"ZDTableCellDefaultBackgroundOddSelected.png", 13},
    {"ZDLeadingCellBackground.png", 14},
};

// Keeps what the tests share in one place: a scratch bundle folder with its images, the registered
// cell classes, the log of cell calls and the assertion handler. These settings are global to the
// process, so SetUp puts each of them into a known state and TearDown takes back the handler, the
// loader's prefix and suffix, and the bundle root.
class ZDTableFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is wiped before it is filled, so an image left by an earlier run can't stand in
    // for one that this run failed to write.
    folder_ = test_support::testFolder("tableframework");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    // Each image is 4 high and has a width of its own, so a loaded image's width alone tells which
    // file it came from. The temporary stream closes at the end of its statement, so the file is
    // complete before the folder becomes the bundle root.
    for (const auto& [name, width] : kBackgrounds) {
      std::ofstream(folder_ / name, std::ios::binary) << test_support::pngFile(width, 4);
    }
    plat::Paths::setBundleRoot(folder_);
    ZDRegisterUserInterface();
    ZDControllerLoader::setClassNamePrefix("ZD");
    ZDControllerLoader::setAssetFileSuffix("Zd");
    table_test::registerCells();
    ui::ClassRegistry::registerClass<ActionCell>("ZDTestActionCell", "UITableViewCell");
    // The log outlives a single test; without clearing it, calls from the test before would be
    // counted as this one's.
    table_test::cellCalls().clear();
    // Failed assertions are collected in order instead of being acted on, so a test can compare
    // the exact list of texts or require that there are none. The handler captures the fixture
    // itself, which is why TearDown replaces it.
    ZDSetAssertionHandler([this](const std::string& description) { assertions_.push_back(description); });
  }

  void TearDown() override {
    // Visible sheets are also shared between tests. One left open by a test that stopped early
    // would upset the next test's check that exactly one sheet is showing, so whatever remains is
    // dismissed by its cancel button.
    for (const ns::Ref<ui::ActionSheet>& sheet : ui::ActionSheet::visibleSheets()) {
      sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    }
    ZDSetAssertionHandler({});
    ZDControllerLoader::setClassNamePrefix("");
    ZDControllerLoader::setAssetFileSuffix("");
    plat::Paths::setBundleRoot({});
  }

  // The page's view loaded and about to show (no request: the page has no service).
  static ns::Ref<UsersPage> loadedPage(const std::function<void(UsersPage&)>& configure = {}) {
    auto page = ns::make<UsersPage>();
    // Options are set before view() is called, so they already hold when the page loads its view
    // and is told that it will appear.
    if (configure) configure(*page);
    page->view();
    page->viewWillAppear(false);
    return page;
  }

  // Reads the item the page holds for a row, not the cell on the screen. A check of what is drawn
  // has to go through the table's cellForRowAtIndexPath instead.
  static std::string nameAt(UsersPage& page, int row, int section = 0) {
    return table_test::nameOf(page.getCellAtIndexPath(ui::IndexPath{section, row}).get());
  }

  // Gives 0 for a null view, for a view of another class and for a background without an image. No
  // image in kBackgrounds is 0 wide, so a missing background can't pass for a real one.
  static int backgroundWidth(ui::View* view) {
    auto* background = dynamic_cast<ZDTableCellBackgroundView*>(view);
    return background != nullptr && background->image() != nullptr
               ? static_cast<int>(background->image()->size().width)
               : 0;
  }

  std::filesystem::path folder_;
  std::vector<std::string> assertions_;
};

// Whether the table reloaded or inserted is read from the selection: a reload drops it, an
// insertion keeps it. Three rows of 40 points take 120 of the table's 480 points and are reloaded;
// twenty take 800, overflow, and must have the two new rows inserted.
TEST_F(ZDTableFramework, IncrementalDataReloadsASmallTableAndInsertsIntoAFullOne) {
  struct Case {
    const char* name;
    int shown;
    bool reloads;
  };
  for (const Case& c : {Case{"fits, fewer than 16", 3, true}, Case{"overflows", 20, false}}) {
    SCOPED_TRACE(c.name);
    auto page = loadedPage();
    page->deliver(usersSeries(1, c.shown));
    ui::TableView& table = page->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), c.shown);
    // Twenty rows leave 800 - 480 = 320 points to scroll, so 200 is a valid offset and any later
    // change to it comes from the delivery.
    if (!c.reloads) table.setContentOffset(ui::Point{0, 200});
    table.selectRowAtIndexPath(ui::IndexPath{0, 1}, false, ui::TableViewScrollPosition::None);
    page->deliver(usersSeries(100, 2), true);
    EXPECT_EQ(table.numberOfRowsInSection(0), c.shown + 2);
    // Unpaged data: the new items come first.
    EXPECT_EQ(nameAt(*page, 0), "User 100");
    EXPECT_EQ(table.indexPathForSelectedRow().has_value(), !c.reloads);
    if (!c.reloads) {
      EXPECT_EQ(table.contentOffset().y, 200);
    }
  }
  EXPECT_TRUE(assertions_.empty());
}

// With four users, row r shows item 3 - r, so row 1 shows User 3, whose index is 2. Row and item
// index always differ in parity here, so a background chosen by item instead of by row would swap
// every expected width and fail.
TEST_F(ZDTableFramework, NewContentAtTheBottomMirrorsRowsWhileBackgroundsFollowTheScreen) {
  auto page = loadedPage([](UsersPage& p) { p.newContentAtBottom = true; });
  page->deliver(usersSeries(1, 4));
  ui::TableView& table = page->tableView();
  const std::vector<std::pair<int, const char*>> rows = {{0, "User 4"}, {1, "User 3"}, {3, "User 1"}};
  for (const auto& [row, name] : rows) {
    SCOPED_TRACE(row);
    auto* cell = dynamic_cast<table_test::UserCell*>(table.cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table_test::nameOf(cell->resource()), name);
    const bool odd = row % 2 == 1;
    EXPECT_EQ(backgroundWidth(cell->backgroundView()), odd ? 11 : 10);
    EXPECT_EQ(backgroundWidth(cell->selectedBackgroundView()), odd ? 13 : 12);
  }
}

TEST_F(ZDTableFramework, AConstantHeightCellIsMeasuredOnceAndMeasuringCellsAreMarked) {
  for (const char* cellName : {"TestFixedUser", "TestUser"}) {
    SCOPED_TRACE(cellName);
    // Both passes write to the same log, so it is emptied before the page is made; otherwise the
    // second cell class would be judged with the first one's calls included.
    table_test::cellCalls().clear();
    auto page = loadedPage([&](UsersPage& p) { p.cellName = cellName; });
    page->deliver(usersSeries(1, 3));
    // Called for its effect, not its result: asking for the visible cells makes the table lay out
    // its rows, which is when the cells that get shown are given their users.
    page->tableView().visibleCells();
    std::vector<std::string> measured;
    std::vector<std::string> shown;
    for (const table_test::CellCall& call : table_test::cellCalls()) {
      (call.heightHelper ? measured : shown).push_back(call.name);
    }
    const bool constant = std::string(cellName) == "TestFixedUser";
    // The measuring cell is given each row's user (twice: the resource, then the row), unless its
    // height is constant: then only the first row's.
    const std::vector<std::string> expected =
        constant ? std::vector<std::string>{"User 1", "User 1"}
                 : std::vector<std::string>{"User 1", "User 1", "User 2", "User 2", "User 3", "User 3"};
    EXPECT_EQ(measured, expected);
    // A shown cell is given its user once, in row order, whichever way the heights were found.
    // Measuring must not add calls here.
    EXPECT_EQ(shown, (std::vector<std::string>{"User 1", "User 2", "User 3"}));
  }
}

// A long list measures the rows it shows, not every row before the first screen: the first row at
// once (its cell's height then stands for the others), the rest as they come into view.
TEST_F(ZDTableFramework, ALongListMeasuresOnlyTheRowsItShows) {
  const auto measuredRows = [] {
    std::size_t calls = 0;
    for (const table_test::CellCall& call : table_test::cellCalls()) calls += call.heightHelper ? 1 : 0;
    return calls / 2;  // each measuring gives the cell its row twice
  };
  auto page = loadedPage();
  page->deliver(usersSeries(1, 10000));
  ui::TableView& table = page->tableView();
  // The cells have to be asked for before the log is counted, since rows are measured as they come
  // into view. 480 / 40 gives the 12 rows expected.
  const std::size_t shown = table.visibleCells().size();
  EXPECT_EQ(shown, 12u) << "480 points of 40-point rows";
  EXPECT_LE(measuredRows(), shown);
  // The full height of 400000 points is reported although at most 12 rows were measured, because
  // the first row's height is taken for the rows not yet seen.
  EXPECT_EQ(table.contentSize().height, 10000 * 40);

  // Clearing the log makes the second bound cover only the rows reached by the jump. An offset of
  // 5000 * 40 puts row 5000 exactly at the top, and as users count from 1 that row is User 5001.
  // Measuring the rows skipped over would break the bound by thousands.
  table_test::cellCalls().clear();
  table.setContentOffset(ui::Point{0, 5000 * 40});
  const std::vector<ui::IndexPath> rows = table.indexPathsForVisibleRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), (ui::IndexPath{0, 5000}));
  EXPECT_LE(measuredRows(), rows.size());
  EXPECT_EQ(nameAt(*page, rows.front().row), "User 5001");
}

// The first page deletes as soon as the edit is committed, so row 1 goes from User 2 to User 3
// straight away. The second one must first put up a sheet, and nothing may be removed until its
// destructive button is pressed.
TEST_F(ZDTableFramework, DeletingAtOnceOrAfterConfirmation) {
  auto now = loadedPage([](UsersPage& p) { p.editing = true; });
  now->deliver(usersSeries(1, 3));
  ui::TableView& table = now->tableView();
  EXPECT_TRUE(now->tableViewCanEditRowAtIndexPath(table, ui::IndexPath{0, 1}));
  now->tableViewCommitEditingStyle(table, ui::TableViewCellEditingStyle::Delete, ui::IndexPath{0, 1});
  EXPECT_EQ(now->deleted, (std::vector<std::string>{"User 2"}));
  EXPECT_EQ(table.numberOfRowsInSection(0), 2);
  EXPECT_EQ(nameAt(*now, 1), "User 3");

  auto asked = loadedPage([](UsersPage& p) {
    p.editing = true;
    p.confirmDeletion = true;
  });
  asked->deliver(usersSeries(1, 3));
  ui::TableView& askedTable = asked->tableView();
  // Both answers are given on the same page, in this order. Cancel has to leave User 1 in row 0
  // and take its sheet away, or the second pass would find another title or two sheets. After
  // Confirm the deleted list holds User 1 once, not twice.
  for (const char* answer : {"Cancel", "Confirm"}) {
    SCOPED_TRACE(answer);
    asked->tableViewCommitEditingStyle(askedTable, ui::TableViewCellEditingStyle::Delete,
                                       ui::IndexPath{0, 0});
    ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
    ns::Ref<ui::ActionSheet> sheet = ui::ActionSheet::visibleSheets().front();
    EXPECT_EQ(sheet->title(), "Remove User 1?");
    ASSERT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), "Confirm");
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "Cancel");
    EXPECT_TRUE(sheet->pressButtonWithTitle(answer));
  }
  EXPECT_EQ(asked->deleted, (std::vector<std::string>{"User 1"}));
  EXPECT_EQ(askedTable.numberOfRowsInSection(0), 2);
  EXPECT_EQ(nameAt(*asked, 0), "User 2");
  EXPECT_TRUE(assertions_.empty());
}

TEST_F(ZDTableFramework, ACancelledDeletionLeavesRowAndDataAlone) {
  auto page = loadedPage([](UsersPage& p) {
    p.editing = true;
    p.confirmDeletion = true;
  });
  page->deliver(usersSeries(1, 3));
  page->tableViewCommitEditingStyle(page->tableView(), ui::TableViewCellEditingStyle::Delete,
                                    ui::IndexPath{0, 2});
  ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
  EXPECT_TRUE(ui::ActionSheet::visibleSheets().front()->pressButtonWithTitle("Cancel"));
  // The table's rows and the page's items are counted separately, since either one could lose an
  // entry without the other.
  EXPECT_EQ(page->tableView().numberOfRowsInSection(0), 3);
  EXPECT_EQ(page->sections()->front()->page()->count(), 3u);
  EXPECT_TRUE(page->deleted.empty());
}

// Under an expanded row the table's rows and the page's items no longer line up: a deletion removes
// the item the row shows (the one the confirmation names), and an expanded item takes its action row
// with it (deleting the action row deletes its item).
TEST_F(ZDTableFramework, DeletingUnderAnExpandedRowRemovesTheRowsOwnItem) {
  struct Case {
    const char* name;
    int row;  // with User 1 expanded: User 1, its action row, User 2, User 3
    std::string removed;
    std::vector<std::string> left;
    int rowsLeft;
  };
  // The table's own assertions go through a different handler from the one the fixture sets. They
  // are collected here because a table told of a wrong number of removed rows complains there,
  // even when the data itself ends up right.
  std::vector<std::string> tableAssertions;
  const ui::AssertionHandler previous =
      ui::setAssertionHandler([&](const std::string& what) { tableAssertions.push_back(what); });
  const Case cases[] = {
      {"the row below the action row", 2, "User 2", {"User 1", "User 3"}, 3},
      {"the last row", 3, "User 3", {"User 1", "User 2"}, 3},
      {"the expanded row itself", 0, "User 1", {"User 2", "User 3"}, 2},
      {"the action row", 1, "User 1", {"User 2", "User 3"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = loadedPage([](UsersPage& p) {
      p.editing = true;
      p.confirmDeletion = true;
    });
    page->deliver(usersSeries(1, 3));
    ui::TableView& table = page->tableView();
    page->toggleExpansionAtIndexPath(ui::IndexPath{0, 0});
    ASSERT_EQ(table.numberOfRowsInSection(0), 4);
    // The row is the table's, not the item's. With User 1 expanded, row 2 is item 1, User 2.
    // Removing it leaves User 1, its action row and User 3, so three rows; removing User 1 through
    // row 0 or row 1 takes two rows away and leaves two.
    page->tableViewCommitEditingStyle(table, ui::TableViewCellEditingStyle::Delete, ui::IndexPath{0, c.row});
    ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
    ns::Ref<ui::ActionSheet> sheet = ui::ActionSheet::visibleSheets().front();
    EXPECT_EQ(sheet->title(), "Remove " + c.removed + "?");
    EXPECT_TRUE(sheet->pressButtonWithTitle("Confirm"));
    EXPECT_EQ(page->deleted, std::vector<std::string>{c.removed});
    std::vector<std::string> left;
    for (const ns::Ref<ns::Object>& item : page->sections()->front()->page()->objects())
      left.push_back(table_test::nameOf(item.get()));
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(table.numberOfRowsInSection(0), c.rowsLeft);
    // Deleting another user must leave User 1 expanded. Once User 1 is gone, User 2 moves up to
    // row 0 and must not inherit the expansion.
    EXPECT_EQ(page->isExpandedAtIndexPath(ui::IndexPath{0, 0}), c.removed != "User 1");
    EXPECT_TRUE(tableAssertions.empty()) << "the table was told of the rows the data lost";
    tableAssertions.clear();
  }
  ui::setAssertionHandler(previous);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(assertions_.empty()) << assertions_.front();
}

// Expanding row 1 puts User 2's action row at row 2 and moves User 3 to row 3. The action cell
// carries the resource of the row above it, while a press is reported with the action cell's own
// index path, so the page receives row 2 together with the tag, not row 1.
TEST_F(ZDTableFramework, ExpandingInsertsTheActionRowWhoseButtonsReportTheirTagAndRow) {
  auto page = loadedPage();
  page->deliver(usersSeries(1, 3));
  ui::TableView& table = page->tableView();
  page->toggleExpansionAtIndexPath(ui::IndexPath{0, 1});
  ASSERT_EQ(table.numberOfRowsInSection(0), 4);
  EXPECT_TRUE(page->isExpandedAtIndexPath(ui::IndexPath{0, 1}));
  EXPECT_EQ(page->cellTypeAtIndexPath(ui::IndexPath{0, 2}), kExpandedCell);
  auto* cell = dynamic_cast<ActionCell*>(table.cellForRowAtIndexPath(ui::IndexPath{0, 2}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(table_test::nameOf(cell->resource()), "User 2");
  auto button = ns::make<ui::Button>();
  button->setTag(7);
  cell->buttonPressed(*button);
  ASSERT_EQ(page->actions.size(), 1u);
  EXPECT_EQ(page->actions[0].first, 7);
  EXPECT_EQ(page->actions[0].second, (ui::IndexPath{0, 2}));

  // An action row can't be expanded itself: the attempt is reported by an assertion and adds no
  // row, so the toggle of row 1 that follows brings the table from four rows back to three and row
  // 2 is User 3 again.
  page->toggleExpansionAtIndexPath(ui::IndexPath{0, 2});
  EXPECT_EQ(assertions_, (std::vector<std::string>{"Trying to expand a non-resource cell"}));
  page->toggleExpansionAtIndexPath(ui::IndexPath{0, 1});
  EXPECT_EQ(table.numberOfRowsInSection(0), 3);
  EXPECT_EQ(page->cellTypeAtIndexPath(ui::IndexPath{0, 2}), kResourceCell);
}

TEST_F(ZDTableFramework, AlphabeticalIndexFindsTheSectionForATitle) {
  auto page = loadedPage([](UsersPage& p) { p.alphabetical = true; });
  ui::TableView& table = page->tableView();
  // An index appears only once there are sections; an empty series gives no titles at all.
  page->deliver(ZDPaginatedSeries::paginatedSeries());
  EXPECT_TRUE(page->sectionIndexTitlesForTableView(table).empty());

  auto sectioned = [&](std::vector<const char*> titles) {
    auto series = ZDPaginatedSeries::paginatedSeries();
    int id = 1;
    for (const char* title : titles)
      series->addObject(ZDTableSectionDescription::sectionWithTitle(title, usersSeries(id++, 1)));
    return series;
  };
  page->deliver(sectioned({"A", "C", "R", "T"}));
  const std::vector<std::string> titles = page->sectionIndexTitlesForTableView(table);
  // The index lists the 26 letters and "#", whichever sections exist, so a title without a section
  // still needs an answer.
  ASSERT_EQ(titles.size(), 27u);
  EXPECT_EQ(titles.front(), "A");
  EXPECT_EQ(titles[25], "Z");
  EXPECT_EQ(titles.back(), "#");
  // A title without a section goes to the next section that follows it: B to C at 1, Q to R at 2.
  // Past the last section the last one is used, so Z gives 3, and so does "#" while no section has
  // that title. The empty title gives 0. The index argument stays 0 throughout, so the answer must
  // come from the title.
  const std::vector<std::pair<const char*, int>> cases = {{"A", 0}, {"B", 1}, {"Q", 2}, {"T", 3},
                                                          {"Z", 3}, {"#", 3}, {"", 0}};
  for (const auto& [title, section] : cases) {
    SCOPED_TRACE(title);
    EXPECT_EQ(page->tableViewSectionForSectionIndexTitle(table, title, 0), section);
  }
  // When a "#" section does exist it is found by its title, here at the front, instead of falling
  // back to the last section.
  auto withHash = loadedPage([](UsersPage& p) { p.alphabetical = true; });
  withHash->deliver(sectioned({"#", "B", "D"}));
  EXPECT_EQ(withHash->tableViewSectionForSectionIndexTitle(withHash->tableView(), "#", 26), 0);

  // Plain headers carry the section's title.
  ASSERT_NE(page->getHeaderForSection(1), nullptr);
  auto* label = dynamic_cast<ui::Label*>(page->getHeaderForSection(1)->viewWithTag(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "C");
}

TEST_F(ZDTableFramework, ANotificationAddsOnlyTheResourcesThePageTakes) {
  auto page = loadedPage([](UsersPage& p) { p.refreshNotification = "TestUsersFound"; });
  page->deliver(usersSeries(1, 3));
  auto post = [] {
    ns::NotificationCenter::defaultCenter().postNotification(
        "TestUsersFound", nullptr,
        ns::Dictionary{{ZDPollerNotificationKeyResources,
                        ns::Value(ns::Array{ns::Value(table_test::user(10, "User 10")),
                                            ns::Value(table_test::user(11, "Stranger"))})}});
  };
  post();
  // Two users are posted but the count rises only from 3 to 4: the page turns the Stranger down,
  // and User 10 goes in at the top.
  EXPECT_EQ(page->tableView().numberOfRowsInSection(0), 4);
  EXPECT_EQ(nameAt(*page, 0), "User 10");
  // Once the page is told that its view will disappear, the same post must leave the table as it
  // was.
  page->viewWillDisappear(false);
  post();
  EXPECT_EQ(page->tableView().numberOfRowsInSection(0), 4);
}

TEST_F(ZDTableFramework, StreamingAsksFromFiveRowsAboveThePauseAndReplacesTheWindowInPlace) {
  ui_test::VirtualClock clock;
  auto page = loadedPage([](UsersPage& p) { p.streaming = true; });
  auto first = usersSeries(101, 10);
  // The 40 becomes the table's row count although only ten users are delivered, and the last
  // argument is the offset of the first one. Users 101 to 110 fill rows 0 to 9, so row 30 exists
  // but has no resource yet.
  table_test::setHeader(*first, 1, 10, 4, 40, 0);
  page->deliver(first);
  ui::TableView& table = page->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 40);
  EXPECT_EQ(page->getResourceAtIndexPath(ui::IndexPath{0, 30}), nullptr);
  // Requests made up to this point are dropped, so each pause below is compared with its own
  // request alone.
  page->requests.clear();

  // The offset asked for is the top row less 5, but not below 0: row 3 gives 0 and row 12 gives 7.
  const std::vector<std::pair<int, const char*>> pauses = {{3, "offset 0"}, {12, "offset 7"}};
  for (const auto& [row, asked] : pauses) {
    SCOPED_TRACE(row);
    table.scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::Top, false);
    table.visibleCells();
    // Nothing may be asked 0.05 seconds after the scroll, and exactly one request must be out
    // after 0.11 in all. Scrolling on within that time would otherwise send a request for each
    // stop.
    clock.advance(0.05);
    EXPECT_TRUE(page->requests.empty());
    clock.advance(0.06);
    EXPECT_EQ(page->requests, (std::vector<std::string>{asked}));
    page->requests.clear();
  }
  table.selectRowAtIndexPath(ui::IndexPath{0, 12}, false, ui::TableViewScrollPosition::None);
  // The window starts at row 7 with User 108, so row 12 is its sixth user, 108 + 5 = 113. The
  // first ten users ended at row 9, so this name can only come from the new window.
  auto window = usersSeries(108, 10);
  table_test::setHeader(*window, 1, 10, 4, 40, 7);
  page->deliver(window, true);
  auto* cell = dynamic_cast<table_test::UserCell*>(table.cellForRowAtIndexPath(ui::IndexPath{0, 12}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(table_test::nameOf(cell->resource()), "User 113");
  // No reload: the selection stays.
  EXPECT_EQ(table.indexPathForSelectedRow(), (ui::IndexPath{0, 12}));
  EXPECT_TRUE(assertions_.empty());
}

TEST_F(ZDTableFramework, TheFacadeFindsATablePageAmongItsControllersAndReloadsIt) {
  auto page = loadedPage();
  ui::ViewController* controller = page.get();
  // The cast starts from a plain view controller, the type a navigation stack deals in, so it
  // succeeds only if the page can be recognised at run time without knowing its item type.
  auto* table = dynamic_cast<ZDTableControllerHelperBase*>(controller);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(page->requests.empty());
  table->reloadDataFromServer();
  EXPECT_EQ(page->requests, (std::vector<std::string>{"page 1"}));
  EXPECT_EQ(page->numberOfLoadedPages(), 1);
}

// A menu of two ready-made cells.
class MenuPage final : public ZDTableStaticControllerHelper {
 public:
  Sections buildTableSectionDescriptions() override {
    return {ZDTableSectionDescription::sectionWithTitleAndStaticCells("Menu", {first, second})};
  }
  // The page owns both cells and hands out the same two each time the sections are built, so the
  // table can be checked for the very object and not just for an equal one.
  ns::Ref<ui::TableViewCell> first = ns::make<ui::TableViewCell>();
  ns::Ref<ui::TableViewCell> second = ns::make<ui::TableViewCell>();
};

TEST_F(ZDTableFramework, AStaticPageShowsItsSectionsWithoutARequestOrIndicator) {
  auto page = ns::make<MenuPage>();
  // The page is put in a navigation controller because that is where a loading indicator would be
  // found; without one there would be nothing to ask.
  auto stack = ZDNavigationController::navigationControllerWithRoot(page);
  page->view();
  page->viewWillAppear(false);
  page->viewDidAppear(false);
  EXPECT_EQ(stack->loadingController(), nullptr);
  EXPECT_TRUE(assertions_.empty());
  ui::TableView& table = page->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 2);
  EXPECT_EQ(table.cellForRowAtIndexPath(ui::IndexPath{0, 1}), page->second.get());
  // Ready-made cells get the striped backgrounds too: row 1 is odd, hence the image 11 wide.
  EXPECT_EQ(backgroundWidth(page->second->backgroundView()), 11);
}

TEST_F(ZDTableFramework, ARowPastTheEndGetsAnEmptyCellAfterTheAssertions) {
  auto page = loadedPage();
  page->deliver(usersSeries(1, 3));
  // The page is asked directly, since a table with three rows would not ask for row 5 itself. Two
  // assertions are expected in this order, first for the row number and then for the unknown kind,
  // and the caller still receives a usable cell, with no resource, instead of null.
  ns::Ref<ui::TableViewCell> cell =
      page->tableViewCellForRowAtIndexPath(page->tableView(), ui::IndexPath{0, 5});
  auto* helper = dynamic_cast<ZDTableCellHelper*>(cell.get());
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->resource(), nullptr);
  EXPECT_EQ(assertions_, (std::vector<std::string>{"Somehow we are requesting a cell outside of the number "
                                                   "of rows we have. (expecting 5 but only have 3)",
                                                   "Unhandledn cell type"}));
}

}  // namespace
