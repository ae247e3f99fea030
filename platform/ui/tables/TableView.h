// ui::TableView: a plain table (the platform's table view): sections of rows asked of a data source,
// with heights, headers, footers and selection told by a delegate.
//
// Rows: the data source gives counts and cells; cells scrolled out of view are filed by reuse
// identifier (dequeueReusableCellWithIdentifier hands them back), so scrolling keeps about as many
// cells as fit in view. Cells are made and placed in the layout pass (or on first asking for
// visible cells); heights come from the delegate or rowHeight. A row the delegate gives an estimate
// for keeps it until the row comes into view, when its height is asked: a long table then asks only
// the rows shown. The rows after a measured row move with it; when it lies partly above the view the
// content moves too, so that what is in view stays where it was. A section shows a header (and a
// footer) when the delegate gives a view or the data source a title: the delegate's height, else
// kSectionTitleHeight. The table's own header and footer views sit above and below the sections.
//
// Selection: a tap (a touch that does not drag) on a row asks the delegate's will-select, which may
// refuse (nothing) or name another row; the row is then selected and did-select follows. Selecting
// or deselecting in code tells nobody. A detail disclosure button reports accessory taps.
//
// Changes: insertRows and deleteRows (alone, or grouped between beginUpdates and endUpdates) must
// leave each section with the count the data source now gives; a mismatch fails UI_ASSERT and the
// table reloads everything instead. Editing (setEditing) shows delete controls on the rows the data
// source lets be edited; a horizontal swipe over such a row, or a tap on its delete control, shows
// its "Delete" confirmation, whose tap commits the deletion through the data source. Section index
// titles are drawn down the right edge; a tap on one scrolls to the section the data source names.
//
// Data source and delegate are not retained. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/tables/IndexPath.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/views/ScrollView.h"

namespace ui {

class TableView;

class TableViewDataSource {
 public:
  virtual int numberOfSectionsInTableView(TableView&) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView&, int section) = 0;
  virtual ns::Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath& path) = 0;
  virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> tableViewTitleForFooterInSection(TableView&, int /*section*/) {
    return std::nullopt;
  }
  // Whether the row may be edited (deleted); none may by default.
  virtual bool tableViewCanEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
  virtual void tableViewCommitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
  // The index titles down the right edge; none by default.
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
  virtual int tableViewSectionForSectionIndexTitle(TableView&, const std::string& /*title*/, int index) {
    return index;
  }

 protected:
  ~TableViewDataSource() = default;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Heights; nothing means the table's default.
  virtual std::optional<double> tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
  // An estimate that stands for the row's height until it comes into view; nothing: the height is
  // asked at once.
  virtual std::optional<double> tableViewEstimatedHeightForRowAtIndexPath(TableView&, const IndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<double> tableViewHeightForHeaderInSection(TableView&, int) { return std::nullopt; }
  virtual std::optional<double> tableViewHeightForFooterInSection(TableView&, int) { return std::nullopt; }
  virtual ns::Ref<View> tableViewViewForHeaderInSection(TableView&, int) { return nullptr; }
  virtual ns::Ref<View> tableViewViewForFooterInSection(TableView&, int) { return nullptr; }
  virtual void tableViewWillDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
  // The row to select instead of the tapped one; nothing refuses the selection.
  virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    return path;
  }
  virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) {}
  virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
    return TableViewCellEditingStyle::Delete;
  }

 protected:
  ~TableViewDelegate() = default;
};

// Where scrolling to a row puts it (the platform's numbers).
enum class TableViewScrollPosition : int { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewSeparatorStyle : int { None = 0, SingleLine = 1 };

class TableView : public ScrollView {
 public:
  static constexpr double kSectionTitleHeight = 22.0;
  static constexpr double kSwipeDistance = 30.0;
  static constexpr double kIndexWidth = 16.0;

  explicit TableView(Rect frame = {});

  TableViewDataSource* dataSource() const { return dataSource_; }
  void setDataSource(TableViewDataSource* dataSource);
  TableViewDelegate* tableDelegate() const { return tableDelegate_; }
  // The table's delegate, which is also its scroll view delegate.
  void setTableDelegate(TableViewDelegate* delegate);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  TableViewSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewSeparatorStyle style);
  View* tableHeaderView() const { return tableHeaderView_.get(); }
  void setTableHeaderView(ns::Ref<View> view);
  View* tableFooterView() const { return tableFooterView_.get(); }
  void setTableFooterView(ns::Ref<View> view);
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

  // Asks the data source again for everything; visible cells go to the reuse files.
  void reloadData();
  int numberOfSections() const { return static_cast<int>(counts_.size()); }
  int numberOfRowsInSection(int section) const;

  // A cell filed under the identifier, ready for another row; null when none is.
  ns::Ref<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // How many cells the table holds, shown or filed (for checking reuse).
  std::size_t cellCount() const;

  // The cells shown now and their rows, top to bottom (the layout pass runs first when due).
  std::vector<TableViewCell*> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // The cell shown for the row; null when the row is not in view.
  TableViewCell* cellForRowAtIndexPath(const IndexPath& path);
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
  // Content coordinates; the zero rectangle for a row or section that does not exist.
  Rect rectForRowAtIndexPath(const IndexPath& path) const;
  Rect rectForSection(int section) const;
  Rect rectForHeaderInSection(int section) const;
  void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated);

  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  // Selection in code: no delegate calls.
  void selectRowAtIndexPath(const std::optional<IndexPath>& path, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& path, bool animated);

  void beginUpdates();
  // False (after UI_ASSERT and a reload) when the counts do not add up.
  bool endUpdates();
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, int animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, int animation);

  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated);
  // The row whose "Delete" confirmation shows; nothing when none does.
  std::optional<IndexPath> rowShowingDeleteConfirmation() const { return confirming_; }

  std::vector<std::string> sectionIndexTitles() const { return indexTitles_; }
  // A tap on the index title at that position: scrolls to the section the data source names.
  void tapSectionIndex(int index);

  // From the cells' detail buttons.
  void accessoryTapped(TableViewCell& cell);

  void layoutSubviews() override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 protected:
  ~TableView() override = default;
  void contentOffsetChanged() override { setNeedsLayout(); }

 private:
  struct SectionGeometry {
    double top = 0;
    double headerHeight = 0;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
    std::vector<bool> rowEstimated;  // the height is the delegate's estimate, not yet asked
    double footerTop = 0;
    double footerHeight = 0;
    ns::Ref<View> header;
    ns::Ref<View> footer;
  };
  struct PendingUpdates {
    int depth = 0;
    std::vector<int> countsBefore;
    std::map<int, std::vector<int>> inserted;  // section -> rows (new numbering)
    std::map<int, std::vector<int>> deleted;   // section -> rows (old numbering)
  };

  // Reads the counts and titles and lays out the content's rows, headers and footers.
  void rebuildGeometry();
  // Places the sections, rows and footers one after another from their heights; sets the content size.
  void stackGeometry();
  ns::Ref<View> makeSectionView(int section, bool header, double* height);
  // The rows that show part of themselves in view, top to bottom.
  std::vector<IndexPath> rowsInView() const;
  // Asks the heights of the rows in view that have only an estimate, until every row in view is
  // measured.
  void measureRowsInView();
  // Shows the cells of the rows in view and files away the others.
  void layoutCells();
  void fileAway(const IndexPath& path);
  void placeHeaderAndFooterViews();
  void recycleAllCells();
  void applyUpdates();
  void tapRow(const IndexPath& path);
  void showDeleteConfirmation(const std::optional<IndexPath>& path);
  void commitDeletion(const IndexPath& path);
  bool canEdit(const IndexPath& path);

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  double rowHeight_ = TableViewCell::kDefaultHeight;
  TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
  ns::Ref<View> tableHeaderView_;
  ns::Ref<View> tableFooterView_;
  ns::Ref<View> indexBar_;
  bool allowsSelection_ = true;
  bool loaded_ = false;
  std::vector<int> counts_;
  std::vector<SectionGeometry> sections_;
  std::vector<std::string> indexTitles_;
  std::map<IndexPath, ns::Ref<TableViewCell>> visible_;
  std::map<std::string, std::vector<ns::Ref<TableViewCell>>> reusable_;
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> touchedRow_;
  Point touchStart_;
  bool swiped_ = false;
  bool editing_ = false;
  std::optional<IndexPath> confirming_;
  PendingUpdates updates_;
};

}  // namespace ui
