// Merging later pages into a shown table section without showing a resource twice.
#include "social/services/resources/ZDTableSectionDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a section with one page, giving one resource per entry; a null entry becomes a resource
// with no id at all. The page number goes into the header, so a test can tell from currentPage()
// whose header survived a merge.
ns::Ref<ZDTableSectionDescription> Section(const std::vector<const char*>& ids, unsigned page = 1) {
  auto series = ZDPaginatedSeries::paginatedSeries();
  for (const char* id : ids)
    series->addObject(ns::make<ZDResource>(id != nullptr ? std::optional<std::string>(id) : std::nullopt));
  auto header = ns::make<ZDPaginatedSeriesHeader>();
  header->setCurrentPage(page);
  series->setHeader(header);
  auto section = ns::make<ZDTableSectionDescription>();
  section->setPage(series);
  return section;
}

// Joins the ids with commas in list order, so one string checks content and order together. A
// resource without an id shows as "nil", and an object that is no ZDResource makes the reference
// cast throw.
std::string Ids(const ZDPaginatedSeries::Objects& objects) {
  std::string ids;
  for (const ns::Ref<ns::Object>& object : objects) {
    if (!ids.empty()) ids += ",";
    ids += dynamic_cast<ZDResource&>(*object).resourceId().value_or("nil");
  }
  return ids;
}

TEST(ZDTableSectionDescription, FilterCases) {
  struct Case {
    const char* name;
    std::vector<const char*> shown, incoming;
    bool descending;
    const char* expected;
  };
  // In the descending case with 9,5,6 shown, incoming 6 meets the lower 5 before the equal 6 and
  // is taken; with 9,6,3 shown it meets the equal 6 first, which ends the list, so 2 is not looked
  // at either.
  const Case cases[] = {
      {"all new", {"1", "2"}, {"3", "4"}, false, "3,4"},
      {"later page starting with a shown object adds nothing", {"1", "2", "3"}, {"3", "4", "5"}, false, ""},
      {"a shown object ends the list", {"1", "2"}, {"7", "2", "8"}, false, "7"},
      {"ids of 0 are always taken, also twice", {"0", "x"}, {nullptr, "abc", "0", "1"}, false, "nil,abc,0,1"},
      {"descending: a lower shown id before any equal takes early", {"9", "5", "6"}, {"6", "4"}, true, "6,4"},
      {"ascending walks the whole page", {"9", "5", "6"}, {"6", "4"}, false, ""},
      {"descending: equal met first ends the list", {"9", "6", "3"}, {"6", "2"}, true, ""},
  };
  for (const Case& c : cases) {
    auto shown = Section(c.shown);
    EXPECT_EQ(Ids(shown->arrayWithoutDuplicates(*Section(c.incoming), c.descending)), c.expected) << c.name;
  }
}

// Incoming 3,5,4 adds only 3 when prepended: 5 is already shown and ends the list before 4 is
// reached. The incoming header replaces the old one in both directions.
TEST(ZDTableSectionDescription, AppendAndPrependTakeTheNewestHeader) {
  auto appended = Section({"1", "2"}, 1);
  EXPECT_EQ(appended->addContentsOfSectionWhereUnique(*Section({"3", "4"}, 2), false, false), 2u);
  EXPECT_EQ(Ids(appended->page()->objects()), "1,2,3,4");
  EXPECT_EQ(appended->page()->header()->currentPage(), 2u);

  auto prepended = Section({"5", "6"}, 1);
  EXPECT_EQ(prepended->addContentsOfSectionWhereUnique(*Section({"3", "5", "4"}, 2), false, true), 1u);
  EXPECT_EQ(Ids(prepended->page()->objects()), "3,5,6");
  EXPECT_EQ(prepended->page()->header()->currentPage(), 2u);
}

// The incoming header says page 2, yet the section stays at page 1: a merge that adds nothing must
// leave the header alone too.
TEST(ZDTableSectionDescription, NothingNewChangesNothing) {
  auto section = Section({"1", "2"}, 1);
  EXPECT_EQ(section->addContentsOfSectionWhereUnique(*Section({"1"}, 2), false, false), 0u);
  EXPECT_EQ(Ids(section->page()->objects()), "1,2");
  EXPECT_EQ(section->page()->header()->currentPage(), 1u);
}

// Adoption skips the duplicate filter, so the repeated id 1 counts twice and the result is 3. With
// no page on either side the result is 0.
TEST(ZDTableSectionDescription, SectionWithoutPageAdoptsTheOther) {
  auto empty = ns::make<ZDTableSectionDescription>();
  auto other = Section({"1", "1", "2"});
  EXPECT_EQ(empty->addContentsOfSectionWhereUnique(*other, false, false), 3u);
  EXPECT_EQ(empty->page(), other->page());
  EXPECT_EQ(ns::make<ZDTableSectionDescription>()->addContentsOfSectionWhereUnique(
                *ns::make<ZDTableSectionDescription>(), false, false),
            0u);
}

}  // namespace
