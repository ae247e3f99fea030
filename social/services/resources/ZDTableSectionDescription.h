// ZDTableSectionDescription: one section of a table: its title, its identifier and its page of
// objects. The client reads sections from "resource_sections" replies; the dashboard's tables load
// further pages and merge them into the sections they show without showing a resource twice.
//
// For the dashboard's tables a section also names an optional leading and trailing cell, holds
// optional header and footer views, ready-made static cells listed before the items, and one
// expansion flag per item; it maps a table row to the kind of row and the data row it shows
// (ZDTableSectionDescription_rows.cpp). The reader makes sections on the thread that reads (see
// ZDResource); the tables use them on the main thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/views/View.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// What a table row shows.
enum ZDTableCellType : int {
  kLeadingCell = 0,
  kStaticCell = 1,
  kResourceCell = 2,
  // The row below an expanded resource row.
  kExpandedCell = 3,
  kTrailingCell = 4,
  kPastEndCell = 5,
};

class ZDTableSectionDescription : public ns::Object {
 public:
  using StaticCells = std::vector<ns::Ref<ui::TableViewCell>>;

  ZDTableSectionDescription() = default;
  ZDTableSectionDescription(std::optional<std::string> title, ns::Ref<ZDPaginatedSeries> page);

  static ns::Ref<ZDTableSectionDescription> sectionWithTitle(std::optional<std::string> title,
                                                             ns::Ref<ZDPaginatedSeries> page);
  // A section of one object.
  static ns::Ref<ZDTableSectionDescription> sectionWithTitleAndCell(std::optional<std::string> title,
                                                                    ns::Ref<ns::Object> object);
  // A section of ready-made cells and no page.
  static ns::Ref<ZDTableSectionDescription> sectionWithTitleAndStaticCells(std::optional<std::string> title,
                                                                           StaticCells cells);

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  const std::optional<std::string>& identifier() const { return identifier_; }
  void setIdentifier(std::optional<std::string> identifier) { identifier_ = std::move(identifier); }
  ZDPaginatedSeries* page() const { return page_.get(); }
  // The page's objects; none without a page.
  const ZDPaginatedSeries::Objects& pageObjects() const;
  // A new page clears every expansion flag.
  void setPage(ns::Ref<ZDPaginatedSeries> page);

  const std::optional<std::string>& leadingCellName() const { return leadingCellName_; }
  void setLeadingCellName(std::optional<std::string> name) { leadingCellName_ = std::move(name); }
  const std::optional<std::string>& trailingCellName() const { return trailingCellName_; }
  void setTrailingCellName(std::optional<std::string> name) { trailingCellName_ = std::move(name); }
  ui::View* headerView() const { return headerView_.get(); }
  void setHeaderView(ns::Ref<ui::View> view) { headerView_ = std::move(view); }
  ui::View* footerView() const { return footerView_.get(); }
  void setFooterView(ns::Ref<ui::View> view) { footerView_ = std::move(view); }
  const StaticCells& staticCells() const { return staticCells_; }
  void setStaticCells(StaticCells cells) { staticCells_ = std::move(cells); }
  // One flag per item of the page (at least as many as items once matched up).
  const std::vector<bool>& expandedViews() const { return expandedViews_; }
  bool isExpanded(size_t item) const { return item < expandedViews_.size() && expandedViews_[item]; }
  // Sets the item's flag, adding unset flags up to it when needed.
  void setExpanded(size_t item, bool expanded);
  // Drops the flag of a removed item; nothing past the flags.
  void removeExpandedFlag(size_t item);
  // Appends unset flags until there is one per item.
  void matchupExpandedViews();

  // The kind of row r and, for static, resource and expanded rows (and past the end), its data row.
  // Over the entire item set (streaming tables), the items run to the header's total rather than
  // to the items held now.
  ZDTableCellType gatherDataForRow(int row, int* dataRow, bool overEntireItemSet = false);
  // Rows for the items held now, and for the whole server list (the header's total; none without).
  int countPageItems() const;
  int countEntireItemSet() const;
  // Whether the row is the first item row, and the last item row of the whole list.
  bool isRowFirstObject(int row) const;
  bool isRowLastObject(int row) const;

  // Merges the other section's page into this one and answers the number of objects added. Without
  // a page of its own the section adopts the other's page. Otherwise the new objects (see
  // arrayWithoutDuplicates) go before (prepend) or after the shown ones and the page takes the
  // other page's header; when nothing is new, nothing changes.
  size_t addContentsOfSectionWhereUnique(const ZDTableSectionDescription& other, bool areSortedDescending,
                                         bool shouldPrependContents);

  // The other page's objects, in order, that this page does not show yet, compared by the 64-bit
  // number of their ids. An id of 0 (none, or not a number) is always taken. The first object
  // already shown ends the list: it and everything after it are left out. In a descending page a
  // new object is taken as soon as a shown object with a lower id comes before any equal one.
  ZDPaginatedSeries::Objects arrayWithoutDuplicates(const ZDTableSectionDescription& other,
                                                    bool areSortedDescending) const;

 private:
  ~ZDTableSectionDescription() override = default;

  std::optional<std::string> title_;
  std::optional<std::string> identifier_;
  ns::Ref<ZDPaginatedSeries> page_;
  std::optional<std::string> leadingCellName_;
  std::optional<std::string> trailingCellName_;
  ns::Ref<ui::View> headerView_;
  ns::Ref<ui::View> footerView_;
  StaticCells staticCells_;
  std::vector<bool> expandedViews_;
  // How many flags are set: without any, rows map to items without a walk.
  int expandedCount_ = 0;

  // The count plus one per leading and trailing cell and per expanded item.
  int countWithAssumption(int itemCount) const;
};
