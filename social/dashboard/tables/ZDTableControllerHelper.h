// ZDTableControllerHelper: the base of every dashboard table page. It owns the page's sections
// (ZDTableSectionDescription), asks the page through its overridables where the data comes from
// and which cell shows each row, loads through the service call the page names, and fills the
// table. For every page alike it shows the stack's loading indicator while a request is out, the
// empty-data page ("EmptyDataSet") as the table's footer while there is no data, an optional table
// header, a leading and a trailing cell per section, rows expanded below a resource row,
// swipe-to-delete with an optional confirmation, an alphabetical index, and refreshes from a
// notification that carries resources. Subclasses decide how replies become sections: paged
// (ZDTableSequenceControllerHelper), one resource (ZDTableSingleControllerHelper) or built on the
// device (ZDTableStaticControllerHelper).
//
// States: never loaded (sections null) --reply--> loaded (sections, maybe none); a refresh is due
// while never loaded, or on every appearance when shouldAlwaysRefreshWhenShown. A page whose last
// load failed and that would load again on appearing tells its stack so (ZDRetryingPage). Replies reach the
// page through ZDDelegate, and only while it sits in a navigation controller (canReceiveCallbacksNow).
// Main thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/tables/TableViewController.h"
#include "social/core/hooks/ZDTableControllerHelperBase.h"
#include "social/dashboard/navigation/ZDRetryingPage.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"

// A table header controller that sizes itself to its page's view.
class ZDTableControllerHeader {
 public:
  virtual void resizeView(ui::View& view) = 0;

 protected:
  ~ZDTableControllerHeader() = default;
};

class ZDTableControllerHelper : public ui::TableViewController,
                                public ZDTableControllerHelperBase,
                                public ZDCallbackable,
                                public ZDRetryingPage,
                                public ui::ActionSheetDelegate {
 public:
  using Sections = std::vector<ns::Ref<ZDTableSectionDescription>>;
  using Items = ZDPaginatedSeries::Objects;

  static constexpr double kTitledHeaderHeight = 38.0;

  ZDTableControllerHelper();

  // Overridables, with their defaults. Those marked "must" report a missing override and answer
  // the value given.
  virtual std::string getTextToShowWhileLoading() { return "Downloading"; }
  // Null: the framework loads "EmptyDataSet" and gives it the message.
  virtual ns::Ref<ui::ViewController> getNoDataFoundViewController() { return nullptr; }
  virtual std::optional<std::string> getTableHeaderViewName() { return std::nullopt; }
  virtual std::optional<std::string> getTableHeaderControllerName() { return std::nullopt; }
  // The header controller, or null for a header view.
  virtual void onTableHeaderCreated(ui::ViewController* /*header*/) {}
  virtual void onTableFooterCreated(ui::ViewController& /*emptyDataPage*/) {}
  virtual void onCell(ZDTableCellHelper& /*cell*/, ns::Object* /*resource*/) {}
  virtual bool shouldDisplayEmptyDataSet() { return true; }
  virtual void onLeadingCellWasClickedForSection(ZDTableSectionDescription& /*section*/) {}
  virtual void onTrailingCellWasClickedForSection(ZDTableSectionDescription& /*section*/) {}
  // The row's item (null for none) and its index path.
  virtual void onCellWasClicked(ns::Object* /*item*/, const ui::IndexPath& /*path*/) {}
  virtual void onRefreshingData() {}
  virtual bool shouldAlwaysRefreshWhenShown() { return false; }
  // The newest item, first in the data, is drawn at the bottom.
  virtual bool isNewContentShownAtBottom() { return false; }
  virtual bool shouldRefreshAfterNotification() { return false; }
  virtual std::string getNotificationToRefreshAfter() { return ""; }
  virtual bool isNotificationResourceValid(ns::Object& /*resource*/) { return true; }
  virtual std::optional<std::string> getLeadingCellControllerNameForSection(ZDTableSectionDescription&) {
    return std::nullopt;
  }
  virtual std::optional<std::string> getTrailingCellControllerNameForSection(ZDTableSectionDescription&) {
    return std::nullopt;
  }
  virtual void onLeadingCellWasLoaded(ZDTableCellHelper& /*cell*/, ZDTableSectionDescription& /*section*/) {}
  virtual void onTrailingCellWasLoaded(ZDTableCellHelper& /*cell*/, ZDTableSectionDescription& /*section*/) {}
  virtual bool autoLoadData() { return true; }
  virtual std::string getDataNotLoadedYetMessage() { return ""; }
  virtual ns::Ref<ui::View> getBackgroundView() { return nullptr; }
  virtual bool hasStreamingSections() { return false; }
  virtual bool isAlphabeticalList() { return false; }
  virtual bool allowEditing() { return false; }
  virtual bool shouldConfirmResourceDeletion() { return false; }
  virtual std::string getResourceDeletePromptText(ns::Object* /*resource*/) { return "Are you sure?"; }
  virtual std::string getResourceDeleteCancelText() { return "Cancel"; }
  virtual std::string getResourceDeleteConfirmText() { return "Confirm"; }
  virtual void onResourceWasDeleted(ns::Object* /*resource*/) {}
  // The standard backgrounds by row (cells that configure themselves are asked to).
  virtual void configureCell(ui::TableViewCell* cell, bool leading, bool trailing, bool odd);
  // Must (pages with action cells).
  virtual void actionPressedForTag(int tag, const ui::IndexPath& path);
  // Must (pages that expand rows); null.
  virtual std::optional<std::string> actionCellClassName();
  // Must; "".
  virtual std::string getCellControllerNameFromSection(const Items& items, int dataRow);
  // Must; null.
  virtual ns::Ref<ns::Object> getResourceFromSection(const Items& items, int dataRow);
  // Must: turns the downloaded series into the sections and reloads.
  virtual void onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental);
  // Must: starts the page's one service request.
  virtual void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Must; "No data results were found".
  virtual std::string getNoDataFoundMessage();

  // The refresh, whatever the page's state.
  void reloadDataFromServer() override;
  // The row's item (in streaming sections, less the loaded base row); null past the page's items.
  ns::Ref<ns::Object> getCellAtIndexPath(const ui::IndexPath& path);
  ZDTableCellType cellTypeAtIndexPath(const ui::IndexPath& path);
  bool isExpandedAtIndexPath(const ui::IndexPath& path);
  // Expands or collapses a resource row: the row below is inserted or deleted with a fade.
  void toggleExpansionAtIndexPath(const ui::IndexPath& path);
  ZDTableSectionDescription* getSectionForIndexPath(const ui::IndexPath& path);
  ZDTableSectionDescription* getSectionWithIdentifier(const std::string& identifier);
  void insertSection(ns::Ref<ZDTableSectionDescription> section, size_t index);
  // Rows of the section (0 while never loaded; an out-of-range index fails an assertion).
  int getNumCellsInSection(int section);
  // Items over all sections' pages.
  int getNumCellsInTable();
  // Null while never loaded.
  const std::optional<Sections>& sections() const { return mSections; }

  // The stack's loading indicator; a page outside a stack may cover itself instead.
  virtual void showLoadingScreen();
  virtual void hideLoadingScreen();
  bool isInHiddenTab() const;
  // True while the page sits in a navigation controller.
  bool canReceiveCallbacksNow() override;
  bool retriesFailedLoadWhenShown() override;
  ZDDelegate getOnSuccessDelegate();
  virtual ZDDelegate getOnFailureDelegate();
  // The page shown as the table's footer while there is no data; null otherwise.
  ui::ViewController* emptyDataPage() const { return mEmptyTableController.get(); }
  ui::ViewController* tableHeaderController() const { return mTableHeaderController.get(); }
  // The row whose deletion waits for confirmation.
  const std::optional<ui::IndexPath>& deletingIndexPath() const { return mDeletingIndexPath; }

  // Table data source and delegate.
  int numberOfSectionsInTableView(ui::TableView&) override;
  int tableViewNumberOfRowsInSection(ui::TableView&, int section) override;
  std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView&, int section) override;
  ns::Ref<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                            const ui::IndexPath& path) override;
  std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView& table,
                                                         const ui::IndexPath& path) override;
  // A resource row stands at the height its cell measured last until it comes into view, so a long
  // list measures only the rows it shows; the first row of each cell, and rows of other kinds, are
  // measured at once.
  std::optional<double> tableViewEstimatedHeightForRowAtIndexPath(ui::TableView& table,
                                                                  const ui::IndexPath& path) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  void tableViewAccessoryButtonTappedForRowWithIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  bool tableViewCanEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  void tableViewCommitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle,
                                   const ui::IndexPath& path) override;
  std::vector<std::string> sectionIndexTitlesForTableView(ui::TableView&) override;
  int tableViewSectionForSectionIndexTitle(ui::TableView&, const std::string& title, int index) override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  ~ZDTableControllerHelper() override;
  void viewDidLoad() override;

  // Reply steps, called through the delegates: hide the indicator, take the data, then the header
  // and the empty-data page.
  void onDataArrived(const ns::Value& series, const ns::Value& unused);
  void onDataLoadedWrapper(ns::Ref<ZDPaginatedSeries> series, bool incremental);
  void onDataFailedLoading(const ns::Value& failure, const ns::Value& unused);
  // For pages with failure steps of their own: the load failed (onDataFailedLoading says so too).
  void recordLoadFailure() { mLastLoadFailed = true; }
  // Fills in leading and trailing cell names the sections lack, then reloads the table view.
  virtual void reloadTableData();
  void displayEmptyDataSetView(ns::Ref<ui::ViewController> controller, const std::string& message);
  void removeEmptyDataSetView();
  virtual void createAndDisplayTableHeader();
  // Forgets the header page, so that the next createAndDisplayTableHeader builds a new one.
  void releaseTableHeaderController() { mTableHeaderController = nullptr; }
  // The cell for the row: shown (reused by name) or, measuring, the off-screen cell of that name.
  ns::Ref<ui::TableViewCell> getCellForIndex(const ui::IndexPath& path, ui::TableView& table,
                                             bool useHelperCell);
  // The section's row that the table's row shows: mirrored when new content is shown at the bottom.
  int sectionRowForTableRow(const ZDTableSectionDescription& section, int row);
  // changeResourceWithCellIndex in streaming tables, changeResource otherwise.
  void changeResourceForCell(ns::Object* resource, ZDTableCellHelper& cell, int index);
  ns::Ref<ZDTableCellHelper> loadCell(const std::string& name);
  void scrollToTableHead(bool animated);
  bool isScrolledToHead();
  // Starts the page's request under the loading indicator.
  void refreshData();

  std::optional<Sections> mSections;

 private:
  void refreshDataIncrementally(const ns::Notification& notification);
  void confirmDelete();
  bool isRefreshDue();
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;

  ns::Ref<ui::ViewController> mTableHeaderController;
  ns::Ref<ui::View> mTableHeaderView;
  ns::Ref<ui::ViewController> mEmptyTableController;
  std::map<std::string, ns::Ref<ZDTableCellHelper>> mHelperCellsForHeight;
  ns::Ref<ui::View> mContainerView;
  std::optional<ui::IndexPath> mDeletingIndexPath;
  bool mObservingRefresh = false;
  bool mLastLoadFailed = false;
};
