// Table rows: geometry, cells and their reuse, selection, updates, editing and the section index.
#include "platform/ui/tables/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/core/InterfaceAssert.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/TextDrawing.h"

namespace ui {
namespace {

// The section index down the right edge: the titles spread over the height; a touch ending on one
// reports its position.
class IndexBar final : public View {
 public:
  explicit IndexBar(TableView& table) : table_(&table) { setBackgroundColour(Colour::clear()); }

  void drawRect(Context& context, const Rect& rect) override {
    const std::vector<std::string> titles = table_->sectionIndexTitles();
    if (titles.empty()) return;
    // Each title gets an equal strip, and the font shrinks with it: 24 titles over 480 points get
    // 20 points each and a size of 12, while 60 titles get 8 points each and a size of 8.
    const double step = rect.size.height / static_cast<double>(titles.size());
    context.setFillColour(Colour::grey(0.4, 1));
    for (std::size_t i = 0; i < titles.size(); ++i) {
      drawTextInRect(context, titles[i], Rect::make(0, step * static_cast<double>(i), rect.size.width, step),
                     Font::boldSystemFont(std::min(12.0, step)), LineBreakMode::TailTruncation, TextAlignment::Center, 1);
    }
  }
  // A finger going down or sliding along the bar does nothing; the place where it lifts decides
  // the section.
  void touchesBegan(const std::vector<Touch>&) override {}
  void touchesMoved(const std::vector<Touch>&) override {}
  void touchesEnded(const std::vector<Touch>& touches) override {
    const std::vector<std::string> titles = table_->sectionIndexTitles();
    if (touches.empty() || titles.empty()) return;
    const double y = touches.front().locationInView(this).y;
    // Scales the height of the touch to a title number: on a bar 480 high with 24 titles, y = 100
    // gives 5. A finger lifted below the bar, at y = 500, gives 25 and is clamped to 23. The list
    // must not be empty, or the clamp's upper bound would be -1.
    const int index = static_cast<int>(y / bounds().size.height * static_cast<double>(titles.size()));
    table_->tapSectionIndex(std::clamp(index, 0, static_cast<int>(titles.size()) - 1));
  }

 private:
  ~IndexBar() override = default;
  TableView* table_;  // the table holds the bar
};

// The plain table's section title bar: the title in white on blue-grey, inset from the left edge.
ns::Ref<View> titleBar(const std::string& title) {
  // The width of 320 is provisional: placeHeaderAndFooterViews sets the bar to the table's width,
  // and the label follows through its resizing mask.
  auto bar = ns::make<View>(Rect::make(0, 0, 320, TableView::kSectionTitleHeight));
  bar->setBackgroundColour(Colour{0.56, 0.61, 0.67, 1});
  auto label = ns::make<Label>(Rect::make(10, 0, 300, TableView::kSectionTitleHeight));
  label->setText(title);
  label->setFont(Font::boldSystemFont(18));
  label->setTextColour(Colour::white());
  label->setBackgroundColour(Colour::clear());
  label->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  bar->addSubview(label);
  return bar;
}

}  // namespace

TableView::TableView(Rect frame) : ScrollView(frame) { setBackgroundColour(Colour::white()); }

void TableView::setDataSource(TableViewDataSource* dataSource) {
  dataSource_ = dataSource;
  // Clearing loaded_ puts off the questions to the new data source until the next layout, where
  // layoutSubviews calls reloadData.
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
  tableDelegate_ = delegate;
  // The same object also serves as the scroll view's delegate, so the two are set together.
  setDelegate(delegate);
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  // Before the first load there is no geometry to redo; reloadData will pick up the new height by
  // itself.
  if (loaded_) rebuildGeometry();
}

void TableView::setSeparatorStyle(TableViewSeparatorStyle style) {
  separatorStyle_ = style;
  // Recolours the cells on show now. Cells brought in later get their colour from separatorStyle_
  // in layoutCells.
  for (auto& [path, cell] : visible_) {
    cell->setSeparatorColour(style == TableViewSeparatorStyle::None ? std::nullopt
                                                                     : std::optional(Colour::grey(0.88, 1)));
  }
}

void TableView::setTableHeaderView(ns::Ref<View> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  // The header's height is where the first section starts, so a new header shifts all the rows.
  if (loaded_) rebuildGeometry();
}

void TableView::setTableFooterView(ns::Ref<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  if (loaded_) rebuildGeometry();
}

// A section outside the table counts as having no rows.
int TableView::numberOfRowsInSection(int section) const {
  return section >= 0 && section < numberOfSections() ? counts_[static_cast<std::size_t>(section)] : 0;
}

void TableView::reloadData() {
  loaded_ = true;
  // Cells are filed under their old index paths, so they go back to the pool before the rows
  // change meaning. The selection and any open delete confirmation are dropped for the same
  // reason.
  recycleAllCells();
  selected_.reset();
  confirming_.reset();
  rebuildGeometry();
}

// A view from the delegate wins; failing that, a title from the data source becomes a title bar.
// The height is the delegate's if it gives one, else kSectionTitleHeight with a view and 0
// without. A delegate that gives a height but no view or title leaves a blank gap of that height.
ns::Ref<View> TableView::makeSectionView(int section, bool header, double* height) {
  ns::Ref<View> view;
  std::optional<double> asked;
  if (tableDelegate_ != nullptr) {
    view = header ? tableDelegate_->tableViewViewForHeaderInSection(*this, section)
                  : tableDelegate_->tableViewViewForFooterInSection(*this, section);
    asked = header ? tableDelegate_->tableViewHeightForHeaderInSection(*this, section)
                   : tableDelegate_->tableViewHeightForFooterInSection(*this, section);
  }
  if (!view && dataSource_ != nullptr) {
    const std::optional<std::string> title = header ? dataSource_->tableViewTitleForHeaderInSection(*this, section)
                                                    : dataSource_->tableViewTitleForFooterInSection(*this, section);
    if (title) view = titleBar(*title);
  }
  *height = asked.value_or(view ? kSectionTitleHeight : 0.0);
  return view;
}

// Asks the data source and delegate afresh for counts, heights, section views and index titles. It
// leaves the cells alone and sets no frames; setNeedsLayout hands that to layoutSubviews.
void TableView::rebuildGeometry() {
  // makeSectionView is asked for new views below, so the old ones must leave the table first or
  // they would stay on screen.
  for (SectionGeometry& old : sections_) {
    if (old.header) old.header->removeFromSuperview();
    if (old.footer) old.footer->removeFromSuperview();
  }
  counts_.clear();
  sections_.clear();
  indexTitles_.clear();
  // Negative counts, here and for the rows below, are taken as 0. Without a data source the table
  // has no sections.
  const int sectionCount = dataSource_ == nullptr ? 0 : std::max(0, dataSource_->numberOfSectionsInTableView(*this));
  for (int s = 0; s < sectionCount; ++s) {
    const int rows = std::max(0, dataSource_->tableViewNumberOfRowsInSection(*this, s));
    counts_.push_back(rows);
    SectionGeometry geometry;
    geometry.header = makeSectionView(s, true, &geometry.headerHeight);
    geometry.rowHeights.reserve(static_cast<std::size_t>(rows));
    geometry.rowEstimated.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      const IndexPath path{s, r};
      std::optional<double> height;
      bool estimated = false;
      if (tableDelegate_ != nullptr) {
        // An estimate spares asking for the exact height now; the row is marked and
        // measureRowsInView asks once it comes into view. Without an estimate the exact height is
        // asked here, and rowHeight_ stands in when the delegate gives none.
        height = tableDelegate_->tableViewEstimatedHeightForRowAtIndexPath(*this, path);
        estimated = height.has_value();
        if (!estimated) height = tableDelegate_->tableViewHeightForRowAtIndexPath(*this, path);
      }
      geometry.rowHeights.push_back(std::max(0.0, height.value_or(rowHeight_)));
      geometry.rowEstimated.push_back(estimated);
    }
    geometry.footer = makeSectionView(s, false, &geometry.footerHeight);
    for (const ns::Ref<View>& view : {geometry.header, geometry.footer}) {
      if (view) addSubview(view);
    }
    sections_.push_back(std::move(geometry));
  }
  stackGeometry();
  if (dataSource_ != nullptr) indexTitles_ = dataSource_->sectionIndexTitlesForTableView(*this);
  // Acts when titles and bar disagree: titles without a bar make one, a bar without titles is
  // removed. If both are there or both are missing, nothing changes.
  if (indexTitles_.empty() != !indexBar_) {
    if (indexBar_) {
      indexBar_->removeFromSuperview();
      indexBar_.reset();
    } else {
      indexBar_ = ns::make<IndexBar>(*this);
      addSubview(indexBar_);
    }
  }
  // A bar that stayed may have different titles to draw.
  if (indexBar_) indexBar_->setNeedsDisplay();
  setNeedsLayout();
}

// Turns heights into positions by running y down the table. With no table header, a section header
// of 20 and two rows of 44, the rows start at 20 and 64 and the footer at 108. It must run after
// any height changes, since rowsInView and the rect methods read the stored tops.
void TableView::stackGeometry() {
  double y = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
  for (SectionGeometry& geometry : sections_) {
    geometry.top = y;
    y += geometry.headerHeight;
    geometry.rowTops.resize(geometry.rowHeights.size());
    for (std::size_t r = 0; r < geometry.rowHeights.size(); ++r) {
      geometry.rowTops[r] = y;
      y += geometry.rowHeights[r];
    }
    geometry.footerTop = y;
    y += geometry.footerHeight;
  }
  if (tableFooterView_) y += tableFooterView_->frame().size.height;
  setContentSize(Size{bounds().size.width, y});
}

void TableView::layoutSubviews() {
  // The order matters: the load provides the geometry, measuring may then move rows and the scroll
  // position, and the views and cells are placed last from the settled figures.
  if (!loaded_) reloadData();
  measureRowsInView();
  placeHeaderAndFooterViews();
  layoutCells();
}

void TableView::placeHeaderAndFooterViews() {
  const double width = bounds().size.width;
  // Just the width follows the table here; the height was set by stackGeometry.
  if (contentSize().width != width) setContentSize(Size{width, contentSize().height});
  // Tracks the bottom of what has been placed, so the table footer follows the last section, or
  // the table header when there are no sections.
  double end = 0;
  if (tableHeaderView_) {
    tableHeaderView_->setFrame(Rect::make(0, 0, width, tableHeaderView_->frame().size.height));
    end = tableHeaderView_->frame().size.height;
  }
  for (SectionGeometry& geometry : sections_) {
    if (geometry.header) geometry.header->setFrame(Rect::make(0, geometry.top, width, geometry.headerHeight));
    if (geometry.footer) geometry.footer->setFrame(Rect::make(0, geometry.footerTop, width, geometry.footerHeight));
    end = geometry.footerTop + geometry.footerHeight;
  }
  if (tableFooterView_) tableFooterView_->setFrame(Rect::make(0, end, width, tableFooterView_->frame().size.height));
  if (indexBar_) {
    // Starting at the content offset keeps the bar at the top of the visible part instead of
    // scrolling off with the rows. It is brought to the front because section views may have been
    // added after it.
    indexBar_->setFrame(Rect::make(width - kIndexWidth, contentOffset().y, kIndexWidth, bounds().size.height));
    bringSubviewToFront(indexBar_.get());
  }
}

// The result is in order of section, then row, which the binary search in layoutCells relies on.
std::vector<IndexPath> TableView::rowsInView() const {
  const Rect visible = bounds();
  std::vector<IndexPath> rows;
  for (int s = 0; s < numberOfSections(); ++s) {
    const SectionGeometry& geometry = sections_[static_cast<std::size_t>(s)];
    const std::size_t count = geometry.rowTops.size();
    // Rows are stacked, so their bottoms only grow: the first row ending below the view's top is the
    // first in view.
    std::size_t r = 0;
    // With rows of 44 starting at 0 and the view's top at 100, rows 0 and 1 end at 44 and 88 and
    // are passed over, so r stops at row 2, which ends at 132. A row ending exactly at the top is
    // not in view.
    for (std::size_t end = count; r < end;) {
      const std::size_t middle = r + (end - r) / 2;
      if (geometry.rowTops[middle] + geometry.rowHeights[middle] <= visible.minY()) {
        r = middle + 1;
      } else {
        end = middle;
      }
    }
    for (; r < count && geometry.rowTops[r] < visible.maxY(); ++r) {
      // Rows of no height are passed over and so get no cell.
      if (geometry.rowHeights[r] > 0) rows.push_back(IndexPath{s, static_cast<int>(r)});
    }
  }
  return rows;
}

void TableView::measureRowsInView() {
  // Estimates come from the delegate, so without one there is nothing to measure.
  if (tableDelegate_ == nullptr) return;
  // Corrected heights can bring other rows into view, so the pass repeats until no height changes.
  // It ends because a row's estimate mark is cleared when it is measured and is not set again
  // here.
  for (bool moved = true; moved;) {
    moved = false;
    double growthAbove = 0;
    for (const IndexPath& path : rowsInView()) {
      SectionGeometry& geometry = sections_[static_cast<std::size_t>(path.section)];
      const std::size_t r = static_cast<std::size_t>(path.row);
      if (!geometry.rowEstimated[r]) continue;
      geometry.rowEstimated[r] = false;
      const double height =
          std::max(0.0, tableDelegate_->tableViewHeightForRowAtIndexPath(*this, path).value_or(rowHeight_));
      if (height == geometry.rowHeights[r]) continue;
      // Growth of rows that start above the view's top is made up for in the scroll position, so
      // the rows below do not jump. A row at 80 estimated at 44 but really 60, with the top at
      // 100, moves the offset to 116; the next row goes from 124 to 140 and still shows 24 below
      // the top.
      if (geometry.rowTops[r] < bounds().minY()) growthAbove += height - geometry.rowHeights[r];
      geometry.rowHeights[r] = height;
      moved = true;
    }
    if (!moved) return;
    stackGeometry();
    if (growthAbove != 0) setContentOffset(Point{contentOffset().x, contentOffset().y + growthAbove});
  }
}

void TableView::layoutCells() {
  const std::vector<IndexPath> wanted = rowsInView();
  // The paths are collected first because fileAway erases from visible_, which must not happen
  // while looping over it. Filing happens before new cells are asked for, so the data source can
  // reuse the ones that just left.
  std::vector<IndexPath> leaving;
  for (const auto& [path, cell] : visible_) {
    if (!std::binary_search(wanted.begin(), wanted.end(), path)) leaving.push_back(path);
  }
  for (const IndexPath& path : leaving) fileAway(path);
  const std::optional<Colour> separator =
      separatorStyle_ == TableViewSeparatorStyle::None ? std::nullopt : std::optional(Colour::grey(0.88, 1));
  for (const IndexPath& path : wanted) {
    const Rect frame = rectForRowAtIndexPath(path);
    // A cell already on show is moved, not asked for again, so changed row content needs
    // reloadData to appear.
    if (auto shown = visible_.find(path); shown != visible_.end()) {
      shown->second->setFrame(frame);
      continue;
    }
    ns::Ref<TableViewCell> cell = dataSource_->tableViewCellForRowAtIndexPath(*this, path);
    // A row without a cell is left blank and the others are still laid out. It is not entered in
    // visible_, so the next layout asks again.
    if (!UI_ASSERT(cell, "the table's data source gave no cell for row %d of section %d", path.row, path.section)) {
      continue;
    }
    cell->setFrame(frame);
    cell->setSeparatorColour(separator);
    // Selection and editing are kept by the table, not the cells. A reused cell may carry the
    // state of its former row, so both are set anew, without animation.
    cell->setSelected(selected_ == path, false);
    cell->setEditing(editing_ && canEdit(path), false);
    // Position 0 puts the cell behind the section views and the index bar.
    insertSubview(cell, 0);
    visible_[path] = cell;
    // Told last, when the cell has its frame and state and is already in visible_.
    if (tableDelegate_ != nullptr) tableDelegate_->tableViewWillDisplayCell(*this, *cell, path);
  }
}

void TableView::fileAway(const IndexPath& path) {
  auto found = visible_.find(path);
  if (found == visible_.end()) return;
  // The reference is moved out before the entry is erased, so the cell outlives its place in
  // visible_. A cell with a reuse identifier goes on to the pool; for one without, the table's
  // reference ends here.
  ns::Ref<TableViewCell> cell = std::move(found->second);
  visible_.erase(found);
  cell->removeFromSuperview();
  if (const std::optional<std::string>& identifier = cell->reuseIdentifier()) {
    cell->prepareForReuse();
    reusable_[*identifier].push_back(std::move(cell));
  }
}

void TableView::recycleAllCells() {
  std::vector<IndexPath> all;
  for (const auto& [path, cell] : visible_) all.push_back(path);
  for (const IndexPath& path : all) fileAway(path);
}

// Takes a spare cell out of the pool, the last one filed first. Null means there is none and the
// data source must make a cell itself, as it must on the first rows shown.
ns::Ref<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto found = reusable_.find(identifier);
  if (found == reusable_.end() || found->second.empty()) return nullptr;
  ns::Ref<TableViewCell> cell = std::move(found->second.back());
  found->second.pop_back();
  return cell;
}

// Counts the cells on show and those waiting in the pool; one that has been dequeued but not yet
// shown is in neither.
std::size_t TableView::cellCount() const {
  std::size_t count = visible_.size();
  for (const auto& [identifier, cells] : reusable_) count += cells.size();
  return count;
}

std::vector<TableViewCell*> TableView::visibleCells() {
  // Any pending layout runs first, so the answer fits the current data and scroll position. The
  // pointers do not keep the cells alive.
  layoutIfNeeded();
  std::vector<TableViewCell*> cells;
  for (const auto& [path, cell] : visible_) cells.push_back(cell.get());
  return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  std::vector<IndexPath> paths;
  for (const auto& [path, cell] : visible_) paths.push_back(path);
  return paths;
}

// Null for a row outside the view, even if it exists, because just the rows in view have cells.
TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& path) {
  layoutIfNeeded();
  auto found = visible_.find(path);
  return found == visible_.end() ? nullptr : found->second.get();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (const auto& [path, shown] : visible_) {
    if (shown.get() == &cell) return path;
  }
  return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
  for (int s = 0; s < numberOfSections(); ++s) {
    const SectionGeometry& geometry = sections_[static_cast<std::size_t>(s)];
    for (int r = 0; r < counts_[static_cast<std::size_t>(s)]; ++r) {
      const double top = geometry.rowTops[static_cast<std::size_t>(r)];
      // The top edge belongs to the row and the bottom edge to the next: with rows of 44, y = 44
      // is row 1. Only y counts, and points on headers or footers match no row.
      if (point.y >= top && point.y < top + geometry.rowHeights[static_cast<std::size_t>(r)]) return IndexPath{s, r};
    }
  }
  return std::nullopt;
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& path) const {
  if (path.section < 0 || path.section >= numberOfSections() || path.row < 0 ||
      path.row >= counts_[static_cast<std::size_t>(path.section)]) {
    // An empty rect stands for a row that does not exist; scrolling, selecting and tapping all
    // test for it.
    return Rect{};
  }
  const SectionGeometry& geometry = sections_[static_cast<std::size_t>(path.section)];
  return Rect::make(0, geometry.rowTops[static_cast<std::size_t>(path.row)], bounds().size.width,
                    geometry.rowHeights[static_cast<std::size_t>(path.row)]);
}

Rect TableView::rectForSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return Rect{};
  const SectionGeometry& geometry = sections_[static_cast<std::size_t>(section)];
  // Spans the section from the top of its header to the bottom of its footer.
  return Rect::make(0, geometry.top, bounds().size.width, geometry.footerTop + geometry.footerHeight - geometry.top);
}

Rect TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return Rect{};
  const SectionGeometry& geometry = sections_[static_cast<std::size_t>(section)];
  return Rect::make(0, geometry.top, bounds().size.width, geometry.headerHeight);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated) {
  const Rect row = rectForRowAtIndexPath(path);
  if (row.isEmpty()) return;
  const double height = bounds().size.height;
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::None:
      // Leaves both the distance and the limits to scrollRectToVisible, skipping the clamp below.
      return scrollRectToVisible(row, animated);
    case TableViewScrollPosition::Top:
      y = row.minY();
      break;
    case TableViewScrollPosition::Middle:
      // A row of 44 starting at 440 has its middle at 462, so in a view 480 high the offset
      // becomes 222.
      y = row.midY() - height / 2;
      break;
    case TableViewScrollPosition::Bottom:
      y = row.maxY() - height;
      break;
  }
  // Rows near either end cannot always reach the wanted place: row 0 at the bottom of a view 480
  // high would need 44 - 480 = -436, which is held to the minimum offset.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset(Point{contentOffset().x, y}, animated);
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& path, bool animated,
                                     TableViewScrollPosition position) {
  // The old selection goes before the new path is checked, so passing no path, or one that does
  // not exist, clears the selection. The delegate is not told from here; tapRow does that.
  if (selected_ && selected_ != path) deselectRowAtIndexPath(*selected_, animated);
  if (!path || rectForRowAtIndexPath(*path).isEmpty()) return;
  selected_ = path;
  // A selected row out of view has no cell to mark. layoutCells marks it when it scrolls in.
  if (auto shown = visible_.find(*path); shown != visible_.end()) shown->second->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
  // A path other than the selected one changes nothing.
  if (selected_ != path) return;
  selected_.reset();
  if (auto shown = visible_.find(path); shown != visible_.end()) shown->second->setSelected(false, animated);
}

void TableView::beginUpdates() {
  // Calls nest, and the outermost one takes the row counts. Inserting and deleting open and close
  // their own pair, so a lone call is a whole update, while calls between an outer begin and end
  // are gathered and checked together.
  if (updates_.depth++ > 0) return;
  if (!loaded_) reloadData();
  updates_.countsBefore = counts_;
  updates_.inserted.clear();
  updates_.deleted.clear();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, int /*animation*/) {
  beginUpdates();
  // Inserted rows are numbered as they stand after the update, deleted ones as they stood before
  // it; applyUpdates depends on this difference.
  for (const IndexPath& path : paths) updates_.inserted[path.section].push_back(path.row);
  endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, int /*animation*/) {
  beginUpdates();
  for (const IndexPath& path : paths) updates_.deleted[path.section].push_back(path.row);
  endUpdates();
}

bool TableView::endUpdates() {
  // An inner end, or one without a begin, returns true with nothing checked yet.
  if (updates_.depth == 0 || --updates_.depth > 0) return true;
  const int sectionCount = dataSource_ == nullptr ? 0 : std::max(0, dataSource_->numberOfSectionsInTableView(*this));
  bool consistent = UI_ASSERT(sectionCount == static_cast<int>(updates_.countsBefore.size()),
                              "Invalid update: the number of sections changed from %zu to %d",
                              updates_.countsBefore.size(), sectionCount);
  for (int s = 0; consistent && s < sectionCount; ++s) {
    // Indexing a section without changes creates an empty list, which counts as 0.
    const std::size_t inserted = updates_.inserted[s].size();
    const std::size_t deleted = updates_.deleted[s].size();
    const int before = updates_.countsBefore[static_cast<std::size_t>(s)];
    const int after = dataSource_->tableViewNumberOfRowsInSection(*this, s);
    // The data source must already hold the new data when the outermost update ends: with 5 rows
    // before, 2 inserted and 1 deleted, it has to report 6.
    consistent = UI_ASSERT(
        after == before + static_cast<int>(inserted) - static_cast<int>(deleted),
        "Invalid update: invalid number of rows in section %d. The number of rows contained in an existing section "
        "after the update (%d) must be equal to the number of rows contained in that section before the update "
        "(%d), plus or minus the number of rows inserted or deleted from that section (%zu inserted, %zu deleted).",
        s, after, before, inserted, deleted);
  }
  if (!consistent) {
    // When the figures disagree the gathered changes are given up and everything is read again,
    // which also clears the selection.
    reloadData();
    return false;
  }
  applyUpdates();
  return true;
}

void TableView::applyUpdates() {
  // Index paths on either side of the update name different rows, so no cell keeps its place; the
  // next layout asks for the visible rows again.
  recycleAllCells();
  confirming_.reset();
  if (selected_) {
    std::vector<int>& deleted = updates_.deleted[selected_->section];
    std::vector<int>& inserted = updates_.inserted[selected_->section];
    if (std::find(deleted.begin(), deleted.end(), selected_->row) != deleted.end()) {
      selected_.reset();
    } else {
      // Carries the selection to the row's new number. With row 4 selected, row 1 deleted and rows
      // 0 and 3 inserted, the deletion gives 3, the insertion at 0 gives 4 and the one at 3 gives
      // 5. The insertions must be sorted, since each is compared with the number already shifted
      // by those before it.
      int row = selected_->row;
      row -= static_cast<int>(std::count_if(deleted.begin(), deleted.end(), [&](int r) { return r < selected_->row; }));
      std::sort(inserted.begin(), inserted.end());
      for (int r : inserted) row += r <= row ? 1 : 0;
      selected_->row = row;
    }
  }
  rebuildGeometry();
}

// The data source must allow editing and the style must be Delete, which is assumed without a
// delegate. Edit mode, swipes and taps in the editing margin all go through this test.
bool TableView::canEdit(const IndexPath& path) {
  if (dataSource_ == nullptr || !dataSource_->tableViewCanEditRowAtIndexPath(*this, path)) return false;
  const TableViewCellEditingStyle style = tableDelegate_ == nullptr
                                              ? TableViewCellEditingStyle::Delete
                                              : tableDelegate_->tableViewEditingStyleForRowAtIndexPath(*this, path);
  return style == TableViewCellEditingStyle::Delete;
}

void TableView::setEditing(bool editing, bool animated) {
  editing_ = editing;
  // An open confirmation is closed whether editing starts or stops. The loop then covers the cells
  // on show; later ones are set in layoutCells.
  showDeleteConfirmation(std::nullopt);
  for (auto& [path, cell] : visible_) cell->setEditing(editing && canEdit(path), animated);
}

void TableView::showDeleteConfirmation(const std::optional<IndexPath>& path) {
  // One row at most is being confirmed, so the former one is closed first. Passing no path just
  // closes it.
  if (confirming_) {
    if (auto shown = visible_.find(*confirming_); shown != visible_.end()) shown->second->showDeleteConfirmation(false);
  }
  confirming_ = path;
  if (!path) return;
  auto shown = visible_.find(*path);
  if (shown == visible_.end()) {
    // A row out of view has no cell to show the button. Leaving confirming_ set would make
    // touchesEnded spend the next tap on closing something that is not there.
    confirming_.reset();
    return;
  }
  // The table holds the cell and the cell is given this callback, so a strong reference to the
  // table could form a cycle. The row is copied because path refers to the caller's variable.
  ns::Weak<TableView> weak(this);
  const IndexPath row = *path;
  shown->second->showDeleteConfirmation(true, [weak, row] {
    if (ns::Ref<TableView> self = weak.lock()) self->commitDeletion(row);
  });
}

void TableView::commitDeletion(const IndexPath& path) {
  // The data source may release the table while handling the deletion. The table does not remove
  // the row itself: that takes deleteRowsAtIndexPaths or a reload once the data has changed.
  ns::Ref<View> keepAlive(this);
  showDeleteConfirmation(std::nullopt);
  if (dataSource_ != nullptr) dataSource_->tableViewCommitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
}

void TableView::tapSectionIndex(int index) {
  if (index < 0 || index >= static_cast<int>(indexTitles_.size()) || dataSource_ == nullptr) return;
  const int section =
      dataSource_->tableViewSectionForSectionIndexTitle(*this, indexTitles_[static_cast<std::size_t>(index)], index);
  // The data source's section is held within the table. The inner max keeps the clamp's upper
  // bound at 0 when there are no sections.
  const Rect rect = rectForSection(std::clamp(section, 0, std::max(0, numberOfSections() - 1)));
  setContentOffset(Point{contentOffset().x, std::clamp(rect.minY(), minimumContentOffset().y, maximumContentOffset().y)});
}

void TableView::accessoryTapped(TableViewCell& cell) {
  // A cell that is no longer on show has no path, and its tap is dropped.
  const std::optional<IndexPath> path = indexPathForCell(cell);
  if (path && tableDelegate_ != nullptr) tableDelegate_->tableViewAccessoryButtonTappedForRowWithIndexPath(*this, *path);
}

void TableView::tapRow(const IndexPath& path) {
  if (!allowsSelection_) return;
  ns::Ref<View> keepAlive(this);
  // The delegate may answer with another row or with none, which stops the tap, so the row chosen
  // is checked again before use. The row is already selected when tableViewDidSelectRowAtIndexPath
  // is called. The table is kept alive because the delegate may release it.
  const std::optional<IndexPath> chosen =
      tableDelegate_ == nullptr ? std::optional(path) : tableDelegate_->tableViewWillSelectRowAtIndexPath(*this, path);
  if (!chosen || rectForRowAtIndexPath(*chosen).isEmpty()) return;
  selectRowAtIndexPath(chosen, false, TableViewScrollPosition::None);
  if (tableDelegate_ != nullptr) tableDelegate_->tableViewDidSelectRowAtIndexPath(*this, *chosen);
}

void TableView::touchesBegan(const std::vector<Touch>& touches) {
  ScrollView::touchesBegan(touches);
  if (touches.empty()) return;
  // The start is kept in the superview's coordinates, which do not shift when the content scrolls
  // under the finger. The row is looked up in the table's own.
  touchStart_ = touches.front().locationInView(superview());
  touchedRow_ = indexPathForRowAtPoint(touches.front().locationInView(this));
  swiped_ = false;
  // While editing or with a confirmation open, a tap will not select, so the row is not
  // highlighted either.
  if (touchedRow_ && allowsSelection_ && !editing_ && !confirming_) {
    if (auto shown = visible_.find(*touchedRow_); shown != visible_.end()) shown->second->setHighlighted(true, false);
  }
}

void TableView::touchesMoved(const std::vector<Touch>& touches) {
  // After a swipe the rest of the touch is ignored; touchesBegan clears the mark.
  if (touches.empty() || swiped_) return;
  const Point now = touches.front().locationInView(superview());
  const double dx = now.x - touchStart_.x;
  const double dy = now.y - touchStart_.y;
  auto unhighlight = [this] {
    if (!touchedRow_) return;
    if (auto shown = visible_.find(*touchedRow_); shown != visible_.end()) shown->second->setHighlighted(false, false);
  };
  // A swipe goes at least kSwipeDistance sideways, either way, and less than half that up or down.
  // canEdit comes last, so the data source is asked just for movements that already qualify.
  if (touchedRow_ && !editing_ && std::abs(dx) >= kSwipeDistance && std::abs(dy) < kSwipeDistance / 2 &&
      canEdit(*touchedRow_)) {
    swiped_ = true;
    unhighlight();
    // Ends the touch for the scroll view, so that the swipe is not also taken as a drag.
    ScrollView::touchesCancelled(touches);
    showDeleteConfirmation(touchedRow_);
    return;
  }
  ScrollView::touchesMoved(touches);
  // Once the scroll view is dragging, the touch is no longer a tap on the row.
  if (isDragging()) unhighlight();
}

void TableView::touchesEnded(const std::vector<Touch>& touches) {
  ScrollView::touchesEnded(touches);
  // Clears touchedRow_ at once, so that none of the returns below leaves it set for a later touch.
  const std::optional<IndexPath> touched = std::exchange(touchedRow_, std::nullopt);
  if (touched) {
    if (auto shown = visible_.find(*touched); shown != visible_.end()) shown->second->setHighlighted(false, false);
  }
  if (swiped_ || lastTouchDragged() || touches.empty() || !touched) return;
  // The finger must lift on the row where it went down.
  if (indexPathForRowAtPoint(touches.front().locationInView(this)) != touched) return;
  // With a confirmation open, a tap just closes it and neither selects nor edits.
  if (confirming_) {
    showDeleteConfirmation(std::nullopt);
    return;
  }
  if (editing_) {
    const Point inCell = touches.front().locationInView(this);
    // Rows start at x = 0, so the table's x is also the cell's. In edit mode a tap left of
    // kEditingIndent asks for the confirmation, and one further right does nothing.
    if (inCell.x < TableViewCell::kEditingIndent && canEdit(*touched)) showDeleteConfirmation(touched);
    return;
  }
  tapRow(*touched);
}

void TableView::touchesCancelled(const std::vector<Touch>& touches) {
  ScrollView::touchesCancelled(touches);
  // Takes the highlight off as touchesEnded does, but the touch never counts as a tap.
  if (const std::optional<IndexPath> touched = std::exchange(touchedRow_, std::nullopt)) {
    if (auto shown = visible_.find(*touched); shown != visible_.end()) shown->second->setHighlighted(false, false);
  }
}

}  // namespace ui
