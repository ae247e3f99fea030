// Plain tables: geometry of sections, headers and footers; cell reuse while scrolling; selection and
// a delegate that refuses or redirects it; accessory taps; counted updates; editing, swipe-to-delete
// and the section index.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/core/InterfaceAssert.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using ui::IndexPath;

// Rows named "section.row", cells reused under "row"; a journal of what the table asked and told.
class Rows final : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  // One entry per section, so the size is the number of sections; the braces make a single section
  // of 30 rows, not 30 sections.
  std::vector<int> counts{30};
  // May be shorter than counts: sections past its end have no title.
  std::vector<std::string> headers;
  std::vector<std::string> indexTitles;
  // Rows absent here answer with no height of their own, and the table then uses 44 points.
  std::map<IndexPath, double> heights;
  std::optional<double> estimate;  // for every row; unset: none
  std::vector<IndexPath> heightsAsked;
  std::vector<IndexPath> editable;
  // Two levels give three answers: outer unset lets the tapped row through, outer set with an
  // empty inner refuses, and a row inside redirects the selection to it.
  std::optional<std::optional<IndexPath>> willSelectAnswer;  // unset: the tapped row
  int cellsMade = 0;
  std::vector<std::string> journal;

  int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(counts.size()); }
  int tableViewNumberOfRowsInSection(ui::TableView&, int section) override {
    return counts[static_cast<std::size_t>(section)];
  }
  ns::Ref<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
    ns::Ref<ui::TableViewCell> cell = table.dequeueReusableCellWithIdentifier("row");
    // Only a failed dequeue makes a cell, so cellsMade measures how well the table reuses them.
    if (!cell) {
      cell = ns::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
      ++cellsMade;
    }
    // A reused cell still carries its last row's text and accessory, so both are set every time,
    // the None case included. Otherwise a cell that once showed row 1 would keep its detail
    // button.
    cell->textLabel().setText(name(path));
    cell->setAccessoryType(path.row == 1 ? ui::TableViewCellAccessoryType::DetailDisclosureButton
                                         : ui::TableViewCellAccessoryType::None);
    return cell;
  }
  std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView&, int section) override {
    if (static_cast<std::size_t>(section) >= headers.size()) return std::nullopt;
    return headers[static_cast<std::size_t>(section)];
  }
  std::vector<std::string> sectionIndexTitlesForTableView(ui::TableView&) override { return indexTitles; }
  bool tableViewCanEditRowAtIndexPath(ui::TableView&, const IndexPath& path) override {
    return std::find(editable.begin(), editable.end(), path) != editable.end();
  }
  void tableViewCommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle, const IndexPath& path) override {
    journal.push_back("commit " + name(path));
    // The count drops before the table is told, because the table checks its own result against
    // the data source: 4 rows less 1 must match a count of 3.
    --counts[static_cast<std::size_t>(path.section)];
    table.deleteRowsAtIndexPaths({path}, 0);
  }
  std::optional<double> tableViewEstimatedHeightForRowAtIndexPath(ui::TableView&, const IndexPath&) override {
    return estimate;
  }
  std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, const IndexPath& path) override {
    // Logged before the lookup, so rows without a height of their own count as asked too.
    heightsAsked.push_back(path);
    auto found = heights.find(path);
    return found == heights.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&, const IndexPath& path) override {
    journal.push_back("willSelect " + name(path));
    return willSelectAnswer ? *willSelectAnswer : path;
  }
  void tableViewDidSelectRowAtIndexPath(ui::TableView&, const IndexPath& path) override {
    journal.push_back("didSelect " + name(path));
  }
  void tableViewAccessoryButtonTappedForRowWithIndexPath(ui::TableView&, const IndexPath& path) override {
    journal.push_back("accessory " + name(path));
  }

  static std::string name(const IndexPath& path) {
    return std::to_string(path.section) + "." + std::to_string(path.row);
  }
};

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    table_ = ns::make<ui::TableView>(ui::Rect::make(0, 0, 320, 480));
    window_->addSubview(table_);
    // Records failed interface assertions, so a test can expect one or show there was none. The
    // previous handler is kept for TearDown.
    previousHandler_ = ui::setAssertionHandler([this](const std::string& what) { assertions_.push_back(what); });
  }
  void TearDown() override {
    // The recording handler captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    ui::setAssertionHandler(previousHandler_);
    table_->removeFromSuperview();
  }
  // Kept out of SetUp so that a test can fill rows_ first. The layout at the end creates the
  // visible cells, which cell() and the driver need.
  void attach() {
    table_->setDataSource(&rows_);
    table_->setTableDelegate(&rows_);
    table_->layoutIfNeeded();
  }
  // For rows in view only: a row scrolled away has no cell to return.
  ui::TableViewCell& cell(const IndexPath& path) {
    ui::TableViewCell* found = table_->cellForRowAtIndexPath(path);
    EXPECT_NE(found, nullptr) << Rows::name(path);
    return *found;
  }

  ui_test::VirtualClock clock_;
  // Declared before table_, so it is destroyed after the fixture's reference to the table, which
  // was given its address twice.
  Rows rows_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ui::TableView> table_;
  std::vector<std::string> assertions_;
  ui::AssertionHandler previousHandler_;
};

TEST_F(TableViewTest, ScrollingThroughThirtyRowsKeepsAtMostTheVisibleCellsAndOneMore) {
  attach();
  const std::size_t inView = table_->visibleCells().size();
  EXPECT_EQ(inView, 11u) << "480 points of 44-point rows";
  EXPECT_EQ(table_->contentSize(), (ui::Size{320, 30 * 44}));
  // Steps of 7 do not divide 44, so rows are caught at many partial positions. At y 35 the view
  // spans 35 to 515 and touches rows 0 to 11, twelve in all, which is where the one extra cell is
  // needed. The last step lands on 1320 - 480 = 840, the very end.
  for (double y = 0; y <= table_->maximumContentOffset().y; y += 7) {
    table_->setContentOffset(ui::Point{0, y});
    const std::vector<IndexPath> shown = table_->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), (IndexPath{0, static_cast<int>(y / 44)})) << y;
    EXPECT_LE(table_->cellCount(), inView + 1) << y;
  }
  // The whole scroll through 30 rows made no more cells than can be in use at once.
  EXPECT_LE(rows_.cellsMade, static_cast<int>(inView) + 1);
  EXPECT_EQ(table_->indexPathsForVisibleRows().back(), (IndexPath{0, 29}));
  EXPECT_EQ(cell({0, 29}).textLabel().text(), "0.29");
  EXPECT_EQ(table_->cellForRowAtIndexPath({0, 0}), nullptr) << "scrolled away";
}

TEST_F(TableViewTest, SectionsLayOutHeadersRowsAndTheTablesOwnViews) {
  rows_.counts = {2, 3};
  rows_.headers = {"First", "Second"};
  rows_.heights[{1, 1}] = 80;
  table_->setTableHeaderView(ns::make<ui::View>(ui::Rect::make(0, 0, 320, 50)));
  table_->setTableFooterView(ns::make<ui::View>(ui::Rect::make(0, 0, 320, 30)));
  attach();
  const double header = ui::TableView::kSectionTitleHeight;
  EXPECT_EQ(table_->rectForHeaderInSection(0), ui::Rect::make(0, 50, 320, header));
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 1}), ui::Rect::make(0, 50 + header + 44, 320, 44));
  // Section 1 starts below the 50-point table header, section 0's title and its two 44-point rows.
  const double second = 50 + header + 88;
  EXPECT_EQ(table_->rectForSection(1), ui::Rect::make(0, second, 320, header + 44 + 80 + 44));
  // Rows 1.0 and 1.1 take 44 + 80 = 124 points ahead of this one.
  EXPECT_EQ(table_->rectForRowAtIndexPath({1, 2}), ui::Rect::make(0, second + header + 124, 320, 44));
  EXPECT_EQ(table_->rectForRowAtIndexPath({1, 3}), ui::Rect{}) << "no such row";
  EXPECT_EQ(table_->rectForSection(2), ui::Rect{});
  // 50 points below the title is past row 1.0, which ends at 44, and inside row 1.1, which ends at
  // 124.
  EXPECT_EQ(table_->indexPathForRowAtPoint(ui::Point{5, second + header + 50}), (IndexPath{1, 1}));
  EXPECT_EQ(table_->indexPathForRowAtPoint(ui::Point{5, 60}), std::nullopt) << "a header";
  // The footer view follows the last row: 168 is 44 + 80 + 44. Its own 30 points then close the
  // content height.
  EXPECT_EQ(table_->tableFooterView()->frame().origin.y, second + header + 168);
  EXPECT_EQ(table_->contentSize().height, second + header + 168 + 30);
  ui::TestDriver driver(*window_);
  EXPECT_NE(driver.findWithText("Second"), nullptr);
  ui::TableViewCell& tall = cell({1, 1});
  EXPECT_EQ(table_->indexPathForCell(tall), (IndexPath{1, 1}));
}

// With an estimate a long table asks the heights of the rows it shows only: the rows after a
// measured row move with it, and a row measured while partly above the view moves the content too,
// so what was in view stays where it was.
TEST_F(TableViewTest, EstimatedRowsAreMeasuredOnlyWhenTheyComeIntoView) {
  rows_.counts = {1000};
  rows_.estimate = 44;
  for (int r = 0; r < 1000; r += 2) rows_.heights[{0, r}] = 88;  // even rows are twice the estimate
  attach();
  ASSERT_FALSE(rows_.heightsAsked.empty());
  EXPECT_LE(rows_.heightsAsked.size(), 11u) << "the rows the estimates put in 480 points";
  // Each pair of rows measures 132 points, so three pairs end at 396 and row 6 runs from there to
  // 484, across the view's bottom edge.
  EXPECT_EQ(table_->indexPathsForVisibleRows().back(), (IndexPath{0, 6})) << "88 + 44 + ... past 480";
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 7}), ui::Rect::make(0, 4 * 88 + 3 * 44, 320, 44));
  // Eleven rows were measured from the estimates though only seven fit: six even ones at 88 and
  // five odd ones at 44 make 748. The other 989 still count at the estimate.
  const double measured = 6 * 88 + 5 * 44;  // rows 0 to 10
  EXPECT_EQ(table_->contentSize().height, measured + 989 * 44);

  // Far down, the rows come into view on their estimates and are measured there; the first keeps
  // its place at the view's top.
  rows_.heightsAsked.clear();
  // Row 500's top before anything near it is measured: 748 plus 489 estimated rows.
  const double row500 = measured + (500 - 11) * 44;
  table_->setContentOffset(ui::Point{0, row500});
  table_->layoutIfNeeded();
  EXPECT_EQ(table_->indexPathsForVisibleRows().front(), (IndexPath{0, 500}));
  // The row doubles downwards: its top stays at the offset just set.
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 500}), ui::Rect::make(0, row500, 320, 88));
  EXPECT_LE(rows_.heightsAsked.size(), 11u);
  for (const IndexPath& asked : rows_.heightsAsked) EXPECT_GE(asked.row, 500);

  // Up a little: row 498 comes in partly above the view and doubles; the content moves with it.
  const double up = table_->contentOffset().y - 60;
  // At 60 points above row 500, row 499 takes 44 and the lowest 16 points of row 498 show.
  table_->setContentOffset(ui::Point{0, up});
  // Must be read before the layout that measures row 498. It is 16 here, and has to be 16 again
  // afterwards.
  const double row499OnScreen = table_->rectForRowAtIndexPath({0, 499}).minY() - up;
  table_->layoutIfNeeded();
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 498}).size.height, 88);
  EXPECT_EQ(table_->rectForRowAtIndexPath({0, 499}).minY() - table_->contentOffset().y, row499OnScreen);
  // Row 498 grew from 44 to 88, and the offset takes up the difference.
  EXPECT_EQ(table_->contentOffset().y, up + 44);
}

TEST_F(TableViewTest, ATapSelectsUnlessWillSelectRefusesOrRedirectsAndCodeTellsNobody) {
  attach();
  ui::TestDriver driver(*window_);
  driver.tapView(cell({0, 3}));
  EXPECT_EQ(rows_.journal, (std::vector<std::string>{"willSelect 0.3", "didSelect 0.3"}));
  EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{0, 3}));
  EXPECT_TRUE(cell({0, 3}).isSelected());

  rows_.journal.clear();
  // Sets the outer optional with an empty inner one, which refuses. Assigning std::nullopt would
  // instead clear the outer one and let the tapped row through.
  rows_.willSelectAnswer = std::optional<IndexPath>();
  driver.tapView(cell({0, 5}));
  EXPECT_EQ(rows_.journal, (std::vector<std::string>{"willSelect 0.5"}));
  EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{0, 3})) << "refused: the old selection stays";
  EXPECT_FALSE(cell({0, 5}).isSelected());

  rows_.journal.clear();
  // The tap below lands on row 6, so willSelect names 6 while didSelect and the selection name 7.
  rows_.willSelectAnswer = std::optional(IndexPath{0, 7});
  driver.tapView(cell({0, 6}));
  EXPECT_EQ(rows_.journal, (std::vector<std::string>{"willSelect 0.6", "didSelect 0.7"}));
  EXPECT_TRUE(cell({0, 7}).isSelected());
  EXPECT_FALSE(cell({0, 3}).isSelected());

  rows_.journal.clear();
  // Selecting and deselecting from code changes the selection but calls neither willSelect nor
  // didSelect.
  table_->selectRowAtIndexPath(IndexPath{0, 2}, false, ui::TableViewScrollPosition::None);
  table_->deselectRowAtIndexPath({0, 2}, false);
  EXPECT_TRUE(rows_.journal.empty());
  EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);

  // Starts on a row and moves 100 points up, so the touch becomes a scroll and the offset ends at
  // 100.
  driver.drag(ui::Point{100, 300}, ui::Point{100, 200});
  EXPECT_TRUE(rows_.journal.empty()) << "a drag selects nothing";
  EXPECT_EQ(table_->contentOffset(), (ui::Point{0, 100}));
}

TEST_F(TableViewTest, TheDetailButtonReportsItsRow) {
  attach();
  ui::TestDriver driver(*window_);
  // The data source gives the detail button to row 1 of a section only.
  ui::Button* detail = cell({0, 1}).accessoryButton();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(cell({0, 2}).accessoryButton(), nullptr);
  driver.tapView(*detail);
  // The button takes the tap for itself: no willSelect or didSelect is journalled for the row.
  EXPECT_EQ(rows_.journal, (std::vector<std::string>{"accessory 0.1"}));
}

TEST_F(TableViewTest, UpdatesMustLeaveTheCountsTheDataSourceGives) {
  rows_.counts = {5, 5};
  attach();
  table_->selectRowAtIndexPath(IndexPath{0, 3}, false, ui::TableViewScrollPosition::None);
  // The data source changes first, then the table is told: 5 rows and 1 inserted must equal the 6
  // it now gives.
  rows_.counts[0] = 6;
  table_->insertRowsAtIndexPaths({{0, 1}}, 0);
  EXPECT_TRUE(assertions_.empty());
  EXPECT_EQ(table_->numberOfRowsInSection(0), 6);
  EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{0, 4})) << "the selection moves with its row";

  // Inside the pair, changes to both sections are gathered and checked together at the end:
  // section 0 goes from 6 to 5 and section 1 from 5 to 6.
  table_->beginUpdates();
  rows_.counts = {5, 6};
  table_->deleteRowsAtIndexPaths({{0, 0}}, 0);
  table_->insertRowsAtIndexPaths({{1, 5}}, 0);
  EXPECT_EQ(table_->numberOfRowsInSection(1), 5) << "nothing applies before the last endUpdates";
  EXPECT_TRUE(table_->endUpdates());
  EXPECT_TRUE(assertions_.empty());
  EXPECT_EQ(table_->numberOfRowsInSection(1), 6);

  // The table holds 6 rows here already, so an insertion makes 7 against the 6 the data source
  // gives. The table reports the mismatch, then reloads, which also drops the selection.
  rows_.counts[1] = 6;
  table_->insertRowsAtIndexPaths({{1, 0}}, 0);  // the data source still counts 6
  ASSERT_EQ(assertions_.size(), 1u);
  EXPECT_NE(assertions_[0].find("invalid number of rows in section 1"), std::string::npos) << assertions_[0];
  EXPECT_NE(assertions_[0].find("(6)"), std::string::npos);
  EXPECT_EQ(table_->numberOfRowsInSection(1), 6) << "reloaded from the data source";
  EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, SwipingAnEditableRowOffersDeleteWhoseTapCommitsIt) {
  rows_.counts = {4};
  rows_.editable = {{0, 2}};
  attach();
  ui::TestDriver driver(*window_);
  const ui::Point start = ui::TestDriver::centreOf(cell({0, 1}));
  // The same 80-point swipe is tried on a refused row first, so the later success can only come
  // from the row being editable.
  driver.drag(start, ui::Point{start.x - 80, start.y});
  EXPECT_EQ(table_->rowShowingDeleteConfirmation(), std::nullopt) << "row 1 may not be edited";

  const ui::Point editable = ui::TestDriver::centreOf(cell({0, 2}));
  driver.drag(editable, ui::Point{editable.x - 80, editable.y});
  EXPECT_EQ(table_->rowShowingDeleteConfirmation(), (IndexPath{0, 2}));
  EXPECT_TRUE(rows_.journal.empty()) << "a swipe selects nothing";
  ui::View* confirm = driver.findWithText("Delete");
  ASSERT_NE(confirm, nullptr);
  driver.tapView(*confirm);
  // The tap on Delete reaches the data source once. Its commit lowers the count and removes the
  // row itself, which leaves 3 rows and no assertion.
  EXPECT_EQ(rows_.journal, (std::vector<std::string>{"commit 0.2"}));
  EXPECT_EQ(table_->numberOfRowsInSection(0), 3);
  EXPECT_TRUE(assertions_.empty());
  EXPECT_EQ(driver.findWithText("Delete"), nullptr);

  table_->setEditing(true, false);
  rows_.editable = {{0, 0}};
  // The editable rows changed behind the table's back, so it has to ask again before the cells are
  // checked.
  table_->reloadData();
  table_->layoutIfNeeded();
  EXPECT_TRUE(cell({0, 0}).isEditing());
  EXPECT_FALSE(cell({0, 1}).isEditing());
  // 10 points in from the left and halfway down the 44-point first row, where an editing row has
  // its delete control.
  driver.tap(table_->convertPointToView(ui::Point{10, 22}, nullptr));
  EXPECT_EQ(table_->rowShowingDeleteConfirmation(), (IndexPath{0, 0})) << "the delete control";
  // The one entry is the earlier commit; tapping the control adds nothing.
  EXPECT_EQ(rows_.journal.size(), 1u) << "editing rows are not selected";
}

TEST_F(TableViewTest, AnIndexTitleScrollsToItsSection) {
  rows_.counts = {10, 10, 10};
  rows_.indexTitles = {"A", "B", "C"};
  attach();
  EXPECT_EQ(table_->sectionIndexTitles(), rows_.indexTitles);
  table_->tapSectionIndex(1);
  // Without titles each section is ten rows, 440 points, so section 1 can be brought to the top.
  EXPECT_EQ(table_->contentOffset().y, table_->rectForSection(1).minY());
  table_->tapSectionIndex(2);
  // Section 2 starts at 880, but the content is 1320 points high and the view 480, so the offset
  // stops at 840.
  EXPECT_EQ(table_->contentOffset().y, table_->maximumContentOffset().y) << "as far as the content goes";
}

TEST(TableViewCellTest, SelectionLightsBothLabelsAndGivesTheOwnersColoursBack) {
  auto cell = ns::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
  // A colour set by the owner, unlike the default left on the detail label, shows that the cell
  // gives back what it found and not a fixed colour.
  cell->textLabel().setTextColour(ui::Colour{1, 0, 0, 1});
  const ui::Colour detail = cell->detailTextLabel().textColour();
  cell->setSelected(true, false);
  EXPECT_EQ(cell->textLabel().textColour(), ui::Colour::white());
  EXPECT_EQ(cell->detailTextLabel().textColour(), ui::Colour::white());
  // Selection and highlight overlap here: the labels stay white until both are off, whichever ends
  // first.
  cell->setHighlighted(true, false);
  cell->setSelected(false, false);
  EXPECT_EQ(cell->textLabel().textColour(), ui::Colour::white()) << "still highlighted";
  cell->setHighlighted(false, false);
  EXPECT_EQ(cell->textLabel().textColour(), (ui::Colour{1, 0, 0, 1}));
  EXPECT_EQ(cell->detailTextLabel().textColour(), detail);
  // Set while the cell is neither selected nor highlighted, so the labels have their own colours
  // when selection comes.
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setSelected(true, false);
  EXPECT_EQ(cell->textLabel().textColour(), (ui::Colour{1, 0, 0, 1})) << "no selection style, no change";
}

}  // namespace
