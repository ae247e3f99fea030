// ZDTableSectionDescription: the dashboard tables' row mapping, counts and constructors.
#include <utility>

#include "social/services/resources/ZDTableSectionDescription.h"

// Lays a section out as table rows and maps each row back to what it shows. The order is the
// leading cell, the static cells, the items, each followed by one more row when expanded, and the
// trailing cell. gatherDataForRow walks that order, and the count methods add up the same extra
// rows. The walk relies on expandedCount_ matching the set flags in expandedViews_, so code that
// changes one must change the other. The constructor goes through setPage, so a new section starts
// with one unset flag per item.
ZDTableSectionDescription::ZDTableSectionDescription(std::optional<std::string> title,
                                                     ns::Ref<ZDPaginatedSeries> page)
    : title_(std::move(title)) {
  setPage(std::move(page));
}

ns::Ref<ZDTableSectionDescription> ZDTableSectionDescription::sectionWithTitle(
    std::optional<std::string> title, ns::Ref<ZDPaginatedSeries> page) {
  return ns::make<ZDTableSectionDescription>(std::move(title), std::move(page));
}

ns::Ref<ZDTableSectionDescription> ZDTableSectionDescription::sectionWithTitleAndCell(
    std::optional<std::string> title, ns::Ref<ns::Object> object) {
  return sectionWithTitle(std::move(title), ZDPaginatedSeries::paginatedSeriesWithObject(std::move(object)));
}

ns::Ref<ZDTableSectionDescription> ZDTableSectionDescription::sectionWithTitleAndStaticCells(
    std::optional<std::string> title, StaticCells cells) {
  // With no page there are no items, so after the static cells come only the trailing cell, if
  // named, and the past-end rows.
  auto section = sectionWithTitle(std::move(title), nullptr);
  section->setStaticCells(std::move(cells));
  return section;
}

void ZDTableSectionDescription::setPage(ns::Ref<ZDPaginatedSeries> page) {
  page_ = std::move(page);
  expandedViews_.clear();
  // The count must return to zero together with the flags, or gatherDataForRow would walk for
  // expanded rows that no longer exist.
  expandedCount_ = 0;
  matchupExpandedViews();
}

void ZDTableSectionDescription::setExpanded(size_t item, bool expanded) {
  if (expandedViews_.size() <= item) expandedViews_.resize(item + 1, false);
  // Setting a flag to the value it already has must not touch expandedCount_, which would
  // otherwise drift from the flags.
  if (expandedViews_[item] == expanded) return;
  expandedViews_[item] = expanded;
  expandedCount_ += expanded ? 1 : -1;
}

void ZDTableSectionDescription::removeExpandedFlag(size_t item) {
  if (item >= expandedViews_.size()) return;
  // The count is lowered before the erase, while the flag can still be read. Later flags move down
  // one place with their items: removing item 1 from unset, set, set leaves unset, set and a count
  // of 1.
  if (expandedViews_[item]) --expandedCount_;
  expandedViews_.erase(expandedViews_.begin() + static_cast<std::ptrdiff_t>(item));
}

void ZDTableSectionDescription::matchupExpandedViews() {
  const size_t items = page_ ? page_->count() : 0;
  if (expandedViews_.size() < items) expandedViews_.resize(items, false);
}

// Takes each kind of row off the front of r until r falls inside one. With a leading cell, three
// items and item 0 expanded, row 1 is item 0, row 2 its expanded cell, row 3 item 1, row 4 item 2,
// and row 5 the trailing cell or past the end. For the leading cell dataRow is left unwritten.
ZDTableCellType ZDTableSectionDescription::gatherDataForRow(int row, int* dataRow, bool overEntireItemSet) {
  matchupExpandedViews();
  int r = row;
  if (leadingCellName_) {
    if (r == 0) return kLeadingCell;
    --r;
  }
  const int staticCount = static_cast<int>(staticCells_.size());
  if (r < staticCount) {
    *dataRow = r;
    return kStaticCell;
  }
  r -= staticCount;
  const ZDPaginatedSeriesHeader* header = page_ ? page_->header() : nullptr;
  const int items = overEntireItemSet ? (header ? static_cast<int>(header->totalObjects()) : 0)
                                      : (page_ ? static_cast<int>(page_->count()) : 0);
  int d = 0;
  if (expandedCount_ == 0) {
    // The walk below, one item per row.
    d = r < items ? r : items;
    // What remains in r is the distance past the last item: with three items, r of 3 leaves 0, the
    // trailing cell's place, and r of 4 leaves 1, past the end.
    r -= d;
  }
  while (r > 0 && d < items) {
    // The bounds check matters over the entire item set, where the header's total can exceed the
    // number of flags.
    const bool expanded =
        d < static_cast<int>(expandedViews_.size()) && expandedViews_[static_cast<size_t>(d)];
    if (expanded && r == 1) {
      *dataRow = d;
      return kExpandedCell;
    }
    // An expanded item uses two rows, its own and the one below it.
    r -= expanded ? 2 : 1;
    ++d;
  }
  if (r == 0 && d < items) {
    *dataRow = d;
    return kResourceCell;
  }
  *dataRow = items;
  return trailingCellName_ && r == 0 ? kTrailingCell : kPastEndCell;
}

int ZDTableSectionDescription::countWithAssumption(int itemCount) const {
  return itemCount + (leadingCellName_ ? 1 : 0) + (trailingCellName_ ? 1 : 0) + expandedCount_;
}

// With a leading cell, two static cells, three items and one of them expanded, the answer is 5 + 1
// + 1 = 7.
int ZDTableSectionDescription::countPageItems() const {
  return countWithAssumption(static_cast<int>(staticCells_.size()) +
                             (page_ ? static_cast<int>(page_->count()) : 0));
}

int ZDTableSectionDescription::countEntireItemSet() const {
  const ZDPaginatedSeriesHeader* header = page_ ? page_->header() : nullptr;
  return countWithAssumption(header ? static_cast<int>(header->totalObjects()) : 0);
}

bool ZDTableSectionDescription::isRowFirstObject(int row) const { return row == (leadingCellName_ ? 1 : 0); }

// For a total of 5 with no extra cells, 5 + 1 equals row + 2 at row 4. With both a leading and a
// trailing cell the count is 7, which gives row 5, just above the trailing cell.
bool ZDTableSectionDescription::isRowLastObject(int row) const {
  return countEntireItemSet() + (trailingCellName_ ? 0 : 1) == row + 2;
}
