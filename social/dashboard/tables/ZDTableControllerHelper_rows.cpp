// The table page's rows: the data source, the cells and their backgrounds, expanding, deleting and
// the alphabetical index.
#include <typeinfo>

#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// The first row of a streaming section's loaded window.
int baseRow(const ZDTableSectionDescription& section) {
  // A section without a page or header counts as starting at 0, so callers can subtract the result
  // without a check of their own. With a header offset of 40, row 43 of the whole set is index 3
  // of the loaded items.
  const ZDPaginatedSeriesHeader* header = section.page() ? section.page()->header() : nullptr;
  return header ? static_cast<int>(header->currentOffset()) : 0;
}

}  // namespace

// ---- Sections ----

ZDTableSectionDescription* ZDTableControllerHelper::getSectionForIndexPath(const ui::IndexPath& path) {
  // Only the section part of the path is checked; the row may be anything. The pointer is borrowed
  // from mSections, so it must not be kept across a change of that list.
  if (!mSections || path.section < 0 || path.section >= static_cast<int>(mSections->size())) return nullptr;
  return (*mSections)[static_cast<size_t>(path.section)].get();
}

// Searches in table order, so the first of two sections with the same identifier wins.
ZDTableSectionDescription* ZDTableControllerHelper::getSectionWithIdentifier(const std::string& identifier) {
  if (!mSections) return nullptr;
  for (const ns::Ref<ZDTableSectionDescription>& section : *mSections) {
    if (section->identifier() == identifier) return section.get();
  }
  return nullptr;
}

// Creates the list on first use and treats an index past the end as an append: with 2 sections,
// index 9 becomes 2. Only the data changes here. The table view is not told, so the new section
// shows once the caller updates the table.
void ZDTableControllerHelper::insertSection(ns::Ref<ZDTableSectionDescription> section, size_t index) {
  if (!mSections) mSections.emplace();
  if (index > mSections->size()) index = mSections->size();
  mSections->insert(mSections->begin() + static_cast<std::ptrdiff_t>(index), std::move(section));
}

int ZDTableControllerHelper::getNumCellsInSection(int section) {
  // Without a list, numberOfSectionsInTableView still reports one section, so section 0 is asked
  // for and has to come out empty before the assertion below can object to it.
  if (!mSections) return 0;
  if (!ZD_ASSERT(section >= 0 && section < static_cast<int>(mSections->size()),
                 "invalid section index %d in class %s", section, typeid(*this).name())) {
    return 0;
  }
  const ZDTableSectionDescription& described = *(*mSections)[static_cast<size_t>(section)];
  // A streaming table reports the size of the whole set, not of the loaded window, so it can
  // scroll to rows whose items have not arrived yet.
  return hasStreamingSections() ? described.countEntireItemSet() : described.countPageItems();
}

// Adds up the sections' items alone. Leading, static, expanded and trailing rows are not in the
// total, and a streaming section adds just its loaded window, so this can differ from the row
// counts given to the table.
int ZDTableControllerHelper::getNumCellsInTable() {
  int count = 0;
  if (mSections) {
    for (const ns::Ref<ZDTableSectionDescription>& section : *mSections)
      count += static_cast<int>(section->pageObjects().size());
  }
  return count;
}

ZDTableCellType ZDTableControllerHelper::cellTypeAtIndexPath(const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  int dataRow = 0;
  // A missing section reads as kPastEndCell, so callers can compare types without testing for null
  // first.
  return section ? section->gatherDataForRow(path.row, &dataRow, hasStreamingSections()) : kPastEndCell;
}

// Returns the item behind a row, not the view that shows it.
ns::Ref<ns::Object> ZDTableControllerHelper::getCellAtIndexPath(const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  if (section == nullptr) return nullptr;
  int dataRow = 0;
  section->gatherDataForRow(path.row, &dataRow, hasStreamingSections());
  // Data rows of a streaming section count from the start of the whole set, while pageObjects
  // holds the loaded window. With a window starting at 40, data row 43 becomes index 3, and row 12
  // becomes -28, which the range check below turns into null.
  if (hasStreamingSections()) dataRow -= baseRow(*section);
  const ZDPaginatedSeries::Objects& items = section->pageObjects();
  if (dataRow < 0 || dataRow >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<size_t>(dataRow)];
}

// ---- Data source ----

int ZDTableControllerHelper::numberOfSectionsInTableView(ui::TableView&) {
  return mSections ? static_cast<int>(mSections->size()) : 1;
}

int ZDTableControllerHelper::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return getNumCellsInSection(section);
}

std::optional<std::string> ZDTableControllerHelper::tableViewTitleForHeaderInSection(ui::TableView&,
                                                                                     int section) {
  // The lookup ignores the row, so 0 is a filler.
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  return described ? described->title() : std::nullopt;
}

ns::Ref<ui::TableViewCell> ZDTableControllerHelper::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& path) {
  return getCellForIndex(path, table, false);
}

std::optional<double> ZDTableControllerHelper::tableViewHeightForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
  // Measures by filling the cached helper cell of this row's kind, so no cell is taken from the
  // table's reuse queue just to learn a height.
  ns::Ref<ui::TableViewCell> cell = getCellForIndex(path, table, true);
  return cell ? cell->frame().size.height : 0.0;
}

// Gives an estimate for item rows whose kind of cell has been measured before; nothing is loaded
// or filled here. The figure is the height the helper cell was last left with, so it may stem from
// another row of the same kind.
std::optional<double> ZDTableControllerHelper::tableViewEstimatedHeightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  if (section == nullptr) return std::nullopt;
  int dataRow = 0;
  const int row = sectionRowForTableRow(*section, path.row);
  if (section->gatherDataForRow(row, &dataRow, hasStreamingSections()) != kResourceCell) return std::nullopt;
  const auto measured =
      mHelperCellsForHeight.find(getCellControllerNameFromSection(section->pageObjects(), dataRow));
  if (measured == mHelperCellsForHeight.end()) return std::nullopt;
  return measured->second->frame().size.height;
}

// Leading and trailing rows go to the section hooks. The other kinds, static and expanded rows
// among them, end in onCellWasClicked.
void ZDTableControllerHelper::tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  const ZDTableCellType type = cellTypeAtIndexPath(path);
  if (type == kLeadingCell && section != nullptr) {
    onLeadingCellWasClickedForSection(*section);
  } else if (type == kTrailingCell && section != nullptr) {
    onTrailingCellWasClickedForSection(*section);
  } else {
    // The item can be null here. The temporary reference keeps it alive just until the call
    // returns, so an override that wants it longer must take its own reference.
    onCellWasClicked(getCellAtIndexPath(path).get(), path);
  }
}

void ZDTableControllerHelper::tableViewAccessoryButtonTappedForRowWithIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
  tableViewDidSelectRowAtIndexPath(table, path);
}

// ---- Cells ----

ns::Ref<ZDTableCellHelper> ZDTableControllerHelper::loadCell(const std::string& name) {
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell(name, this);
  if (!loaded) {
    ZDLog("Table %s found no cell named '%s'", typeid(*this).name(), name.c_str());
    return nullptr;
  }
  const ui::TableViewCell& loadedCell = *loaded;
  // Rows are filled through ZDTableCellHelper's methods, so a layout whose cell is of an unrelated
  // class is refused here instead of failing later.
  auto* cell = dynamic_cast<ZDTableCellHelper*>(loaded.get());
  if (!ZD_ASSERT(cell != nullptr, "Expected UITableCellView named '%s' to be derived from '%s' but was '%s'",
                 name.c_str(), "ZDTableCellHelper", typeid(loadedCell).name())) {
    return nullptr;
  }
  // getCellForIndex asks the table for recycled cells by this same name, so a cell without an
  // identifier has to take it on to be found again. An identifier set by the layout is kept.
  if (!cell->reuseIdentifier()) cell->setReuseIdentifier(name);
  cell->setOwningTable(this);
  ui::Rect frame = cell->frame();
  // The width is set before the cell is filled or measured, so a height that depends on the width
  // is worked out for the table's real one.
  frame.size.width = tableView().frame().size.width;
  cell->setFrame(frame);
  // The new reference keeps the cell alive when loaded goes out of scope.
  return ns::Ref<ZDTableCellHelper>(cell);
}

// A streaming cell also gets its row, because a row outside the loaded window can have a null
// resource and then the index is all the cell has to go by.
void ZDTableControllerHelper::changeResourceForCell(ns::Object* resource, ZDTableCellHelper& cell,
                                                    int index) {
  if (hasStreamingSections()) {
    cell.changeResourceWithCellIndex(ns::Ref<ns::Object>(resource), index);
  } else {
    cell.changeResource(ns::Ref<ns::Object>(resource));
  }
}

// Builds the cell for one row, to show it or, with useHelperCell, to measure it. The row's kind
// picks a layout name and a resource, and both uses share that choice, so a row is measured with
// the layout it is shown in. A missing section, an unknown kind or a layout that fails to load
// yields a blank cell, not null.
ns::Ref<ui::TableViewCell> ZDTableControllerHelper::getCellForIndex(const ui::IndexPath& path,
                                                                    ui::TableView& table,
                                                                    bool useHelperCell) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  if (section == nullptr) return ns::make<ZDTableCellHelper>();
  const int count = hasStreamingSections() ? section->countEntireItemSet() : section->countPageItems();
  // Striping follows the position on screen, not the mirrored row computed next, so rows 1, 3 and
  // 5 are odd whichever way the content runs.
  const bool odd = path.row % 2 == 1;
  const int row = sectionRowForTableRow(*section, path.row);
  if (!hasStreamingSections()) {
    ZD_ASSERT(row < count,
              "Somehow we are requesting a cell outside of the number of rows we have. (expecting %d but "
              "only have %d)",
              row, count);
  }
  int dataRow = 0;
  const ZDTableCellType type = section->gatherDataForRow(row, &dataRow, hasStreamingSections());
  std::string name;
  ns::Ref<ns::Object> resource;
  switch (type) {
    case kLeadingCell:
      // Leading and trailing cells present the section as a whole, so the section itself is their
      // resource.
      name = section->leadingCellName().value_or("");
      resource = ns::Ref<ns::Object>(section);
      break;
    case kStaticCell: {
      // Static cells are ready-made views held by the section. They skip the reuse queue and the
      // helper cache, so the same view serves for measuring and for display, and just its
      // background is set here.
      ns::Ref<ui::TableViewCell> cell = section->staticCells()[static_cast<size_t>(dataRow)];
      configureCell(cell.get(), false, false, odd);
      return cell;
    }
    case kResourceCell:
      name = getCellControllerNameFromSection(section->pageObjects(), dataRow);
      resource = getResourceFromSection(section->pageObjects(), dataRow);
      break;
    case kExpandedCell:
      // For an action row, dataRow is the index of the item it belongs to, so the lookup is the
      // same as for the item's own row.
      name = actionCellClassName().value_or("");
      resource = getResourceFromSection(section->pageObjects(), dataRow);
      break;
    case kTrailingCell:
      name = section->trailingCellName().value_or("");
      resource = ns::Ref<ns::Object>(section);
      break;
    default:
      // Any other kind gets an empty cell: a raised exception would leave the client.
      ZD_ASSERT(false, "Unhandledn cell type");
      return ns::make<ZDTableCellHelper>();
  }
  const bool leading = type == kLeadingCell;
  const bool trailing = type == kTrailingCell;
  if (useHelperCell) {
    // One helper cell is kept for each cell name. cached refers to the slot in the map, so
    // assigning to it below stores the helper for later rows.
    ns::Ref<ZDTableCellHelper>& cached = mHelperCellsForHeight[name];
    const bool isNew = !cached;
    if (isNew) {
      cached = loadCell(name);
      // The blank cell stays in the cache, so a layout that cannot be loaded is not tried again
      // for each height the table asks for.
      if (!cached) cached = ns::make<ZDTableCellHelper>();
      cached->setIsHeightHelper(true);
    }
    // A helper with a constant height is filled once and then reused as it stands; others are
    // filled again for each row. For 500 rows of a constant kind, that is one fill instead of 500.
    if (isNew || !cached->hasConstantHeight()) {
      configureCell(cached.get(), leading, trailing, odd);
      cached->changeResource(resource);
      changeResourceForCell(resource.get(), *cached, row);
    }
    return cached;
  }
  ns::Ref<ZDTableCellHelper> cell;
  if (ns::Ref<ui::TableViewCell> reused = table.dequeueReusableCellWithIdentifier(name)) {
    // A recycled cell of another class casts to null, and a fresh one is loaded in its place.
    cell = ns::Ref<ZDTableCellHelper>(dynamic_cast<ZDTableCellHelper*>(reused.get()));
  }
  if (!cell) cell = loadCell(name);
  if (!cell) return ns::make<ZDTableCellHelper>();
  configureCell(cell.get(), leading, trailing, odd);
  changeResourceForCell(resource.get(), *cell, row);
  // The hooks run after the background and resource are set, so nothing here overwrites what they
  // change. Despite their names they also run for recycled cells, each time one is prepared, and
  // they do not run for height helpers.
  if (leading) onLeadingCellWasLoaded(*cell, *section);
  if (trailing) onTrailingCellWasLoaded(*cell, *section);
  return cell;
}

// Mirrors the row when new content is shown at the bottom: in a section of 5 rows, table row 0
// becomes 4 and row 4 becomes 0. The count is the one getNumCellsInSection gives the table, so
// valid rows stay between 0 and count - 1.
int ZDTableControllerHelper::sectionRowForTableRow(const ZDTableSectionDescription& section, int row) {
  if (!isNewContentShownAtBottom()) return row;
  const int count = hasStreamingSections() ? section.countEntireItemSet() : section.countPageItems();
  return count - row - 1;
}

void ZDTableControllerHelper::configureCell(ui::TableViewCell* cell, bool leading, bool trailing, bool odd) {
  if (cell == nullptr) return;
  auto* helper = dynamic_cast<ZDTableCellHelper*>(cell);
  // A cell that configures itself receives the flags and keeps full control of its look; none of
  // the images below are applied.
  if (helper != nullptr && helper->wantsToConfigureSelf()) {
    helper->configureSelfAsLeading(leading, trailing, odd);
    return;
  }
  auto* background = dynamic_cast<ZDTableCellBackgroundView*>(cell->backgroundView());
  auto* selected = dynamic_cast<ZDTableCellBackgroundView*>(cell->selectedBackgroundView());
  // If either view is of another class, both are replaced, which is why the static casts below
  // hold. A recycled cell that already has both skips this step.
  if (background == nullptr || selected == nullptr) {
    cell->setBackgroundView(ZDTableCellBackgroundView::defaultBackgroundView());
    cell->setSelectedBackgroundView(ZDTableCellBackgroundView::defaultBackgroundView());
    background = static_cast<ZDTableCellBackgroundView*>(cell->backgroundView());
    selected = static_cast<ZDTableCellBackgroundView*>(cell->selectedBackgroundView());
  }
  const char* image = "ZDTableCellDefaultBackground.png";
  const char* selectedImage = "ZDTableCellDefaultBackgroundSelected.png";
  // Leading outranks trailing, and trailing outranks odd. Leading and trailing cells use one image
  // for both states, so their background does not change on selection.
  if (leading) {
    image = selectedImage = "ZDLeadingCellBackground.png";
  } else if (trailing) {
    selectedImage = image;
  } else if (odd) {
    image = "ZDTableCellDefaultBackgroundOdd.png";
    selectedImage = "ZDTableCellDefaultBackgroundOddSelected.png";
  }
  // The images are set on each call, since a recycled cell may come from a row of the other
  // parity.
  background->setImage(ZDImageLoader::loadImage(image));
  selected->setImage(ZDImageLoader::loadImage(selectedImage));
}

// ---- Expanding ----

bool ZDTableControllerHelper::isExpandedAtIndexPath(const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  int dataRow = 0;
  // Just item rows carry an expansion flag, and for the other kinds dataRow must not be used as an
  // item index.
  if (section == nullptr ||
      section->gatherDataForRow(path.row, &dataRow, hasStreamingSections()) != kResourceCell) {
    return false;
  }
  return section->isExpanded(static_cast<size_t>(dataRow));
}

void ZDTableControllerHelper::toggleExpansionAtIndexPath(const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  int dataRow = 0;
  // The condition also fills in dataRow, which the code below needs, so it has to be evaluated
  // even where assertions are turned off.
  if (!ZD_ASSERT(section != nullptr &&
                     section->gatherDataForRow(path.row, &dataRow, hasStreamingSections()) == kResourceCell,
                 "Trying to expand a non-resource cell")) {
    return;
  }
  // The flag changes before the table is told, because the table checks its new row count against
  // the data source during the update. Expanding the item at row 3 inserts its action row at 4,
  // and collapsing it removes row 4 again.
  const bool expanded = !section->isExpanded(static_cast<size_t>(dataRow));
  section->setExpanded(static_cast<size_t>(dataRow), expanded);
  const std::vector<ui::IndexPath> below{ui::IndexPath{path.section, path.row + 1}};
  constexpr int kFade = 0;
  if (expanded) {
    tableView().insertRowsAtIndexPaths(below, kFade);
  } else {
    tableView().deleteRowsAtIndexPaths(below, kFade);
  }
}

// ---- Deleting ----

bool ZDTableControllerHelper::tableViewCanEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  // confirmDelete uses the data row directly as an index into the page's objects, without
  // subtracting a window offset, so streaming tables are not editable.
  if (!allowEditing() || hasStreamingSections()) return false;
  const ZDTableCellType type = cellTypeAtIndexPath(path);
  return type != kLeadingCell && type != kTrailingCell;
}

void ZDTableControllerHelper::tableViewCommitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle,
                                                          const ui::IndexPath& path) {
  // The row is stored because the answer from the action sheet arrives later, in
  // actionSheetClickedButtonAtIndex. The editing style is not looked at: a commit of any style is
  // handled as a deletion.
  mDeletingIndexPath = path;
  if (!shouldConfirmResourceDeletion()) {
    confirmDelete();
    return;
  }
  auto sheet = ns::make<ui::ActionSheet>(getResourceDeletePromptText(getCellAtIndexPath(path).get()), this,
                                         getResourceDeleteCancelText(), getResourceDeleteConfirmText(),
                                         std::vector<std::string>{});
  sheet->showInView(&view());
}

void ZDTableControllerHelper::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  // Both comparisons are needed: should a sheet report the same index for both buttons, nothing is
  // deleted. After any other button the stored path simply waits to be overwritten by the next
  // commit.
  if (buttonIndex == sheet.destructiveButtonIndex() && buttonIndex != sheet.cancelButtonIndex())
    confirmDelete();
}

void ZDTableControllerHelper::confirmDelete() {
  if (!mDeletingIndexPath) return;
  const ui::IndexPath path = *mDeletingIndexPath;
  // Cleared before the work starts, so a second confirmation finds no path and cannot delete the
  // row that has moved up.
  mDeletingIndexPath.reset();
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  // The row's item by the row mapping every other path uses (leading, static and expanded rows before
  // it are not items); an action row stands for the item above it.
  int dataRow = 0;
  const ZDTableCellType type = section != nullptr
                                   ? section->gatherDataForRow(path.row, &dataRow, hasStreamingSections())
                                   : kPastEndCell;
  // A null section gives kPastEndCell, so the first test settles the matter before section is
  // dereferenced. The range is checked again because the data may have changed while the sheet was
  // open.
  if ((type != kResourceCell && type != kExpandedCell) || section->page() == nullptr ||
      dataRow >= static_cast<int>(section->page()->count())) {
    ZDLog("Table %s: row %d of section %d holds no item to delete", typeid(*this).name(), path.row,
          path.section);
    return;
  }
  const size_t item = static_cast<size_t>(dataRow);
  // With three items and item 1 expanded, rows 0 to 3 are item 0, item 1, its action row and item
  // 2. Deleting from row 2 gives item 1 and itemRow 1, so rows 1 and 2 go together.
  const int itemRow = type == kExpandedCell ? path.row - 1 : path.row;
  std::vector<ui::IndexPath> rows{ui::IndexPath{path.section, itemRow}};
  // An expanded item's action row goes with it.
  if (section->isExpanded(item)) rows.push_back(ui::IndexPath{path.section, itemRow + 1});
  ZDPaginatedSeries::Objects items = section->page()->objects();
  // Keeps the item alive after it is erased, until onResourceWasDeleted has seen it.
  ns::Ref<ns::Object> removed = items[item];
  items.erase(items.begin() + dataRow);
  // setObjects drops the header: keep the page's pagination state.
  ns::Ref<ZDPaginatedSeriesHeader> header(section->page()->header());
  section->page()->setObjects(std::move(items));
  section->page()->setHeader(header);
  // Expansion flags go by item index, so the deleted item's flag must leave with it, or the items
  // after it would no longer line up with theirs.
  section->removeExpandedFlag(item);
  constexpr int kFade = 0;
  // The page and flags are already up to date here, as the table compares its row count with the
  // data source when rows are deleted.
  tableView().deleteRowsAtIndexPaths(rows, kFade);
  onResourceWasDeleted(removed.get());
}

// ---- Alphabetical index ----

std::vector<std::string> ZDTableControllerHelper::sectionIndexTitlesForTableView(ui::TableView& table) {
  if (!isAlphabeticalList()) return {};
  int rows = 0;
  // Counts rows rather than sections, so a table whose sections are all empty shows no index
  // either.
  for (int section = 0; section < numberOfSectionsInTableView(table); ++section)
    rows += getNumCellsInSection(section);
  if (rows == 0) return {};
  std::vector<std::string> titles;
  for (char letter = 'A'; letter <= 'Z'; ++letter) titles.emplace_back(1, letter);
  titles.emplace_back("#");
  return titles;
}

// Relies on sections sorted by title, with "#" last. An exact match wins; otherwise the first
// section starting with a later letter is taken, so a letter without a section leads to the next
// one. With sections A, D and M, "D" gives 1, "F" gives 2, and "Z" falls through to the last, also
// 2. Untitled sections are passed over but still count in the index.
int ZDTableControllerHelper::tableViewSectionForSectionIndexTitle(ui::TableView&, const std::string& title,
                                                                  int) {
  if (!mSections || mSections->empty()) return 0;
  if (title.empty()) return 0;
  for (size_t index = 0; index < mSections->size(); ++index) {
    const std::optional<std::string>& sectionTitle = (*mSections)[index]->title();
    if (!sectionTitle) continue;
    if (*sectionTitle == title) return static_cast<int>(index);
    if (title != "#" && !sectionTitle->empty() && (*sectionTitle)[0] > title[0])
      return static_cast<int>(index);
  }
  return static_cast<int>(mSections->size()) - 1;
}
