// A section's one row numbering over leading, static, resource, expanded and trailing rows, and the
// counts that the tables ask of it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/social/services/ZDTestResources.h"

namespace {

// Checks the row arithmetic of a section by itself, with no table or server. usersPage() builds a
// series of users with ids "1" up to count, and gives it a header just when a total is passed,
// since counts of the loaded page and counts of the entire list come from different places. Tests
// wrap such a series in a section, add leading and trailing cell names and expansion flags, then
// compare countPageItems() with what gatherDataForRow() says of single rows. That method returns
// the row's kind and writes the item's index through its pointer, so both results are checked.
ns::Ref<ZDPaginatedSeries> usersPage(int count, std::optional<unsigned> totalObjects = std::nullopt) {
  auto page = ZDPaginatedSeries::paginatedSeries();
  for (int i = 0; i < count; ++i) {
    auto user = ns::make<test_resources::TestUser>();
    user->setResourceId(std::to_string(i + 1));
    page->addObject(user);
  }
  if (totalObjects) {
    auto header = ns::make<ZDPaginatedSeriesHeader>();
    header->setTotalObjects(*totalObjects);
    page->setHeader(header);
  }
  return page;
}

struct RowCase {
  const char* name;
  bool leading;
  bool trailing;
  int items;
  // Item indexes from zero, not row numbers: {1} expands the second item, whose extra row then
  // follows it.
  std::vector<int> expanded;
  // Expected kind and data row per row, one past the last row included.
  std::vector<std::pair<ZDTableCellType, int>> rows;
};

TEST(ZDTableSectionRows, RowsMapToKindsAndDataRows) {
  // Put into dataRow before each call. A leading cell has no data row, so this value is expected
  // to come back untouched.
  constexpr int kUnset = -1;
  const std::vector<RowCase> cases = {
      {"leading, first of three expanded, trailing",
       true,
       true,
       3,
       {0},
       {{kLeadingCell, kUnset},
        {kResourceCell, 0},
        {kExpandedCell, 0},
        {kResourceCell, 1},
        {kResourceCell, 2},
        {kTrailingCell, 3},
        {kPastEndCell, 3}}},
      {"leading and trailing, no items",
       true,
       true,
       0,
       {},
       {{kLeadingCell, kUnset}, {kTrailingCell, 0}, {kPastEndCell, 0}}},
      {"middle of three expanded",
       false,
       false,
       3,
       {1},
       {{kResourceCell, 0}, {kResourceCell, 1}, {kExpandedCell, 1}, {kResourceCell, 2}, {kPastEndCell, 3}}},
      {"two, none expanded, trailing",
       false,
       true,
       2,
       {},
       {{kResourceCell, 0}, {kResourceCell, 1}, {kTrailingCell, 2}, {kPastEndCell, 2}}},
      {"last of two expanded, trailing",
       false,
       true,
       2,
       {1},
       {{kResourceCell, 0}, {kResourceCell, 1}, {kExpandedCell, 1}, {kTrailingCell, 2}, {kPastEndCell, 2}}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto section = ZDTableSectionDescription::sectionWithTitle("Friends", usersPage(c.items));
    if (c.leading) section->setLeadingCellName(std::string("Lead"));
    if (c.trailing) section->setTrailingCellName(std::string("Trail"));
    // An expanded item takes two rows, its own and one right below with the same data row, so
    // later items move down by one.
    for (int item : c.expanded) section->setExpanded(static_cast<size_t>(item), true);
    // The list has one entry past the end, hence the minus one. The first case has 7 entries and 6
    // rows: leading, three items, one expansion, trailing.
    EXPECT_EQ(section->countPageItems(), static_cast<int>(c.rows.size()) - 1);
    for (size_t row = 0; row < c.rows.size(); ++row) {
      SCOPED_TRACE(row);
      int dataRow = kUnset;
      // In the first case row 3 is item 1: row 0 is the leading cell, row 1 is item 0 and row 2
      // its expansion. The trailing row and the one past the end both report the number of items,
      // 3 there.
      EXPECT_EQ(section->gatherDataForRow(static_cast<int>(row), &dataRow), c.rows[row].first);
      EXPECT_EQ(dataRow, c.rows[row].second);
    }
  }
}

TEST(ZDTableSectionRows, StaticCellsComeBeforeTheItemsAfterTheLeadingCell) {
  auto section = ZDTableSectionDescription::sectionWithTitleAndStaticCells(
      "Menu", {ns::make<ui::TableViewCell>(), ns::make<ui::TableViewCell>()});
  section->setLeadingCellName(std::string("Lead"));
  EXPECT_EQ(section->page(), nullptr);
  // One leading cell and two static cells. A section built this way has no page at all, so
  // counting must cope with a null one.
  EXPECT_EQ(section->countPageItems(), 3);
  int dataRow = -1;
  // Row 2 less the leading row is index 1, the second static cell.
  EXPECT_EQ(section->gatherDataForRow(2, &dataRow), kStaticCell);
  EXPECT_EQ(dataRow, 1);
  EXPECT_EQ(section->gatherDataForRow(3, &dataRow), kPastEndCell);
}

TEST(ZDTableSectionRows, WholeListCountsTheHeadersTotalAndFirstAndLastRowsFollowIt) {
  auto unpaged = ZDTableSectionDescription::sectionWithTitle(std::nullopt, usersPage(3));
  unpaged->setLeadingCellName(std::string("Lead"));
  unpaged->setTrailingCellName(std::string("Trail"));
  unpaged->setExpanded(1, true);
  // No header: no items, only the leading, trailing and expanded rows.
  EXPECT_EQ(unpaged->countEntireItemSet(), 3);

  // Three users are loaded, but the header's 60 is what counts for the entire list.
  auto paged = ZDTableSectionDescription::sectionWithTitle(std::nullopt, usersPage(3, 60));
  EXPECT_EQ(paged->countEntireItemSet(), 60);
  EXPECT_TRUE(paged->isRowFirstObject(0));
  EXPECT_FALSE(paged->isRowFirstObject(1));
  // The last object is judged by the total, so row 59 qualifies although just three users are
  // loaded.
  EXPECT_TRUE(paged->isRowLastObject(59));
  EXPECT_FALSE(paged->isRowLastObject(58));
  paged->setLeadingCellName(std::string("Lead"));
  paged->setTrailingCellName(std::string("Trail"));
  // The leading cell pushes the first item from row 0 to row 1.
  EXPECT_TRUE(paged->isRowFirstObject(1));
  // 62 rows: the last item is row 60.
  EXPECT_TRUE(paged->isRowLastObject(60));
}

TEST(ZDTableSectionRows, ANewPageClearsTheExpansionFlags) {
  auto section = ZDTableSectionDescription::sectionWithTitle(std::nullopt, usersPage(3));
  section->setExpanded(0, true);
  section->setExpanded(2, true);
  // Three items and two expansion rows.
  EXPECT_EQ(section->countPageItems(), 5);
  section->setPage(usersPage(4));
  // The flags go by index, so old ones would open unrelated items of the new page. They are
  // replaced by one unset flag for each of the 4 new items.
  EXPECT_EQ(section->expandedViews(), std::vector<bool>(4, false));
  EXPECT_EQ(section->countPageItems(), 4);
}

TEST(ZDTableSectionRows, ItemsAddedByAMergeGetUnsetFlags) {
  auto section = ZDTableSectionDescription::sectionWithTitle(std::nullopt, usersPage(1));
  section->setExpanded(0, true);
  auto later =
      ZDTableSectionDescription::sectionWithTitle(std::nullopt, ZDPaginatedSeries::paginatedSeries());
  // This user is given no id, so it does not match the section's user "1" and counts as unique.
  auto user = ns::make<test_resources::TestUser>();
  later->page()->addObject(user);
  ASSERT_EQ(section->addContentsOfSectionWhereUnique(*later, false, false), 1u);
  int dataRow = -1;
  // The flag of item 0 survives the merge: row 0 is item 0, row 1 its expansion and row 2 the
  // added user. An inherited flag would make 4 rows and not the 3 expected below.
  EXPECT_EQ(section->gatherDataForRow(2, &dataRow), kResourceCell);
  EXPECT_EQ(dataRow, 1);
  EXPECT_EQ(section->countPageItems(), 3);
}

TEST(ZDTableSectionRows, MappingEveryRowOfALongListTakesTimeInProportionToIt) {
  // A table maps and counts each row as it lays out: a walk from the first item per row would make
  // a long list's load quadratic (here many seconds rather than milliseconds).
  constexpr int kItems = 30000;
  auto section = ZDTableSectionDescription::sectionWithTitle(std::nullopt, usersPage(kItems));
  section->setTrailingCellName(std::string("Trail"));
  // The clock starts after the 30000 users are built, so their creation is not measured.
  const auto start = std::chrono::steady_clock::now();
  int resources = 0;
  // countPageItems() is asked again on each pass on purpose, so that its cost is timed along with
  // the mapping.
  for (int row = 0; row < section->countPageItems(); ++row) {
    int dataRow = 0;
    // With no leading or expanded rows, row and data row must agree. The trailing row adds 0, so
    // the sum comes to exactly kItems.
    resources += section->gatherDataForRow(row, &dataRow) == kResourceCell && dataRow == row ? 1 : 0;
  }
  EXPECT_EQ(resources, kItems);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

}  // namespace
