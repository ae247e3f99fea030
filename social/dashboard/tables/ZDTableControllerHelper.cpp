// The table page's life: loading, replies, the empty-data page, the table header, refreshing from
// notifications and scrolling to the head. Rows and cells are in ZDTableControllerHelper_rows.cpp.
#include "social/dashboard/tables/ZDTableControllerHelper.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/foundation/common/ZDMissingOverride.h"

// Drives a table page from its first appearance to a filled or empty table. Appearing starts
// refreshData, whose delegates lead back to onDataArrived or onDataFailedLoading; full replies and
// notification refreshes then meet in onDataLoadedWrapper, which lets the subclass fill mSections
// before it settles the header and the empty-data footer. mSections is the shared state: null
// means no load has succeeded yet, and that decides whether a refresh is due and whether scrolling
// does anything. Observing the refresh notification is bounded by viewWillAppear and
// viewWillDisappear, with the destructor as backstop.
ZDTableControllerHelper::ZDTableControllerHelper() = default;

// The view is touched only if it was loaded, so that tearing down a page that was not shown does
// not build its table.
ZDTableControllerHelper::~ZDTableControllerHelper() {
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  // The table and a confirmation still shown keep plain pointers back to the page.
  if (isViewLoaded()) {
    tableView().setDataSource(nullptr);
    tableView().setTableDelegate(nullptr);
    tableView().setTableHeaderView(nullptr);
  }
  for (const ns::Ref<ui::ActionSheet>& sheet : ui::ActionSheet::visibleSheets()) {
    // Other pages' sheets may be visible too, so only those that report to this page are cut
    // loose.
    if (sheet->delegate() == this) sheet->setDelegate(nullptr);
  }
  if (mTableHeaderController && mTableHeaderController->isViewLoaded()) {
    mTableHeaderController->view().removeFromSuperview();
  }
}

void ZDTableControllerHelper::viewDidLoad() {
  ui::TableViewController::viewDidLoad();
  ui::TableView& table = tableView();
  table.setDataSource(this);
  table.setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  view().setBackgroundColour(ui::Colour::clear());
  view().setOpaque(false);
  mContainerView = getBackgroundView();
  if (mContainerView) {
    mContainerView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
    mContainerView->setAutoresizesSubviews(true);
    // The table takes its size from the page's current view, so this must come before setView
    // swaps the container in. Afterwards view() is the container and tableView() its child, and
    // the two can no longer be used interchangeably.
    table.setFrame(ui::Rect{{0, 0}, view().frame().size});
    mContainerView->addSubview(ns::Ref<ui::View>(&table));
    setView(mContainerView);
  }
}

// ---- Overridables a page must supply ----

void ZDTableControllerHelper::actionPressedForTag(int, const ui::IndexPath&) {
  ZDReportMissingOverride(typeid(*this), "actionPressedForTag:indexPath:");
}

std::optional<std::string> ZDTableControllerHelper::actionCellClassName() {
  ZDReportMissingOverride(typeid(*this), "actionCellClassName");
  return std::nullopt;
}

std::string ZDTableControllerHelper::getCellControllerNameFromSection(const Items&, int) {
  ZDReportMissingOverride(typeid(*this), "getCellControllerNameFromSection:atRow:");
  return "";
}

ns::Ref<ns::Object> ZDTableControllerHelper::getResourceFromSection(const Items&, int) {
  ZDReportMissingOverride(typeid(*this), "getResourceFromSection:atRow:");
  return nullptr;
}

void ZDTableControllerHelper::onDataLoaded(ns::Ref<ZDPaginatedSeries>, bool) {
  ZDReportMissingOverride(typeid(*this), "_onDataLoaded:isIncremental:");
}

void ZDTableControllerHelper::doIndexActionOnSuccess(const ZDDelegate&, const ZDDelegate&) {
  ZDReportMissingOverride(typeid(*this), "doIndexActionOnSuccess:onFailure:");
}

std::string ZDTableControllerHelper::getNoDataFoundMessage() {
  ZDReportMissingOverride(typeid(*this), "getNoDataFoundMessage");
  return "No data results were found";
}

// ---- Showing the page ----

bool ZDTableControllerHelper::isRefreshDue() { return !mSections || shouldAlwaysRefreshWhenShown(); }

void ZDTableControllerHelper::viewWillAppear(bool animated) {
  ui::TableView& table = tableView();
  if (table.numberOfSections() > 0) {
    // Clears the highlight left on the row that was chosen before the page was covered.
    if (std::optional<ui::IndexPath> selected = table.indexPathForSelectedRow()) {
      table.deselectRowAtIndexPath(*selected, animated);
    }
  } else {
    table.reloadData();
  }
  // The flag keeps a second viewWillAppear without a disappearance between them from registering
  // twice, which would handle each notification twice.
  if (shouldRefreshAfterNotification() && !mObservingRefresh) {
    mObservingRefresh = true;
    ns::NotificationCenter::defaultCenter().addObserver(
        this, getNotificationToRefreshAfter(), nullptr,
        [this](const ns::Notification& notification) { refreshDataIncrementally(notification); });
  }
  // A page that does not load by itself shows its header and a standing message until something
  // calls reloadDataFromServer. The null controller selects the standard empty-data page.
  if (!autoLoadData() && isRefreshDue()) {
    createAndDisplayTableHeader();
    displayEmptyDataSetView(nullptr, getDataNotLoadedYetMessage());
  }
}

void ZDTableControllerHelper::viewDidAppear(bool animated) {
  ui::TableViewController::viewDidAppear(animated);
  if (autoLoadData() && isRefreshDue()) refreshData();
}

void ZDTableControllerHelper::viewWillDisappear(bool animated) {
  ui::TableViewController::viewWillDisappear(animated);
  ZDViewHelper::resignFirstResponder(&view());
  hideLoadingScreen();
  if (mObservingRefresh) {
    mObservingRefresh = false;
    // Removal goes by name, so getNotificationToRefreshAfter must answer the same as it did on
    // appearing; otherwise the old registration lasts until the destructor.
    ns::NotificationCenter::defaultCenter().removeObserver(this, getNotificationToRefreshAfter(), nullptr);
  }
}

// ---- Loading ----

void ZDTableControllerHelper::reloadDataFromServer() { refreshData(); }

void ZDTableControllerHelper::refreshData() {
  // The indicator goes up before the request starts, so that even an immediate reply finds it
  // there to hide.
  showLoadingScreen();
  onRefreshingData();
  doIndexActionOnSuccess(getOnSuccessDelegate(), getOnFailureDelegate());
}

ZDDelegate ZDTableControllerHelper::getOnSuccessDelegate() {
  return ZDDelegate(this, &ZDTableControllerHelper::onDataArrived);
}

ZDDelegate ZDTableControllerHelper::getOnFailureDelegate() {
  return ZDDelegate(this, &ZDTableControllerHelper::onDataFailedLoading);
}

bool ZDTableControllerHelper::canReceiveCallbacksNow() { return navigationController() != nullptr; }

void ZDTableControllerHelper::showLoadingScreen() {
  // Outside a ZDNavigationController the cast gives null and no indicator is shown.
  if (auto* stack = dynamic_cast<ZDNavigationController*>(navigationController()))
    stack->showLoadingIndicator();
}

void ZDTableControllerHelper::hideLoadingScreen() {
  if (auto* stack = dynamic_cast<ZDNavigationController*>(navigationController()))
    stack->hideLoadingIndicator();
}

bool ZDTableControllerHelper::isInHiddenTab() const {
  auto* stack = dynamic_cast<ZDNavigationController*>(navigationController());
  return stack != nullptr && stack->isInHiddenTab();
}

void ZDTableControllerHelper::onDataArrived(const ns::Value& series, const ns::Value&) {
  onDataLoadedWrapper(series.objectAs<ZDPaginatedSeries>(), false);
}

void ZDTableControllerHelper::onDataLoadedWrapper(ns::Ref<ZDPaginatedSeries> series, bool incremental) {
  hideLoadingScreen();
  mLastLoadFailed = false;
  // Must run before the checks below, which read the mSections it fills. They count sections, not
  // rows: one section with no items still counts as data and removes the empty-data page.
  onDataLoaded(std::move(series), incremental);
  if (!incremental) ZDNavigationController::logPageLoaded(*this);
  createAndDisplayTableHeader();
  if (mSections && !mSections->empty()) {
    removeEmptyDataSetView();
  } else if (shouldDisplayEmptyDataSet()) {
    displayEmptyDataSetView(getNoDataFoundViewController(), getNoDataFoundMessage());
    reloadTableData();
  }
}

// mSections is left alone, so rows from an earlier load stay on screen, and a page that has not
// loaded yet still has a refresh due.
void ZDTableControllerHelper::onDataFailedLoading(const ns::Value&, const ns::Value&) {
  recordLoadFailure();
  hideLoadingScreen();
}

bool ZDTableControllerHelper::retriesFailedLoadWhenShown() {
  // A failed first load of a self-loading page answers true, since its sections are still null. If
  // sections exist from an earlier load, the answer is true only when the page refreshes on every
  // appearance.
  return mLastLoadFailed && autoLoadData() && isRefreshDue();
}

void ZDTableControllerHelper::refreshDataIncrementally(const ns::Notification& notification) {
  auto series = ZDPaginatedSeries::paginatedSeries();
  // Without the key, or with a value that is not an array, the series stays empty but is still
  // passed on as an incremental load.
  if (const ns::Value* found = notification.userInfo.find(ZDPollerNotificationKeyResources)) {
    if (const ns::Array* resources = found->array()) {
      for (const ns::Value& value : *resources) {
        ns::Ref<ns::Object> resource = value.objectAs<ns::Object>();
        if (resource && isNotificationResourceValid(*resource)) series->addObject(resource);
      }
    }
  }
  onDataLoadedWrapper(series, true);
}

void ZDTableControllerHelper::reloadTableData() {
  if (mSections) {
    // Only gaps are filled, so a cell name already set on a section takes precedence over the
    // page's overridable.
    for (const ns::Ref<ZDTableSectionDescription>& section : *mSections) {
      if (!section->leadingCellName())
        section->setLeadingCellName(getLeadingCellControllerNameForSection(*section));
      if (!section->trailingCellName()) {
        section->setTrailingCellName(getTrailingCellControllerNameForSection(*section));
      }
    }
  }
  tableView().reloadData();
}

// ---- The empty-data page and the table header ----

void ZDTableControllerHelper::displayEmptyDataSetView(ns::Ref<ui::ViewController> controller,
                                                      const std::string& message) {
  // A controller supplied by the caller is used as it is and the message is ignored; the message
  // reaches only the standard page loaded below.
  mEmptyTableController = std::move(controller);
  if (!mEmptyTableController) {
    mEmptyTableController = ZDControllerLoader::load("EmptyDataSet");
    if (auto* empty = dynamic_cast<ZDEmptyDataSetController*>(mEmptyTableController.get()))
      empty->setMessage(message);
  }
  ui::TableView& table = tableView();
  if (!mEmptyTableController) {
    table.reloadData();
    return;
  }
  // The page serves only as a footer view and is not pushed on a stack, so its appearance call is
  // made by hand.
  mEmptyTableController->viewWillAppear(false);
  ui::View& footer = mEmptyTableController->view();
  // The footer gets the table's whole size, so a 320 by 480 table has a 320 by 480 footer.
  footer.setFrame(ui::Rect{{0, footer.frame().origin.y}, table.frame().size});
  table.setTableFooterView(ns::Ref<ui::View>(&footer));
  onTableFooterCreated(*mEmptyTableController);
  table.reloadData();
}

void ZDTableControllerHelper::removeEmptyDataSetView() {
  // Returning early leaves alone a footer that was not installed by displayEmptyDataSetView.
  if (!mEmptyTableController) return;
  mEmptyTableController = nullptr;
  tableView().setTableFooterView(nullptr);
}

void ZDTableControllerHelper::createAndDisplayTableHeader() {
  ui::TableView& table = tableView();
  if (std::optional<std::string> name = getTableHeaderControllerName()) {
    // The header is built once and kept over later loads, which call this method each time. A
    // controller name takes precedence over a view name, and building one kind drops the other.
    if (mTableHeaderController) return;
    mTableHeaderView = nullptr;
    mTableHeaderController = ZDControllerLoader::load(*name, this);
    // Called before the null check, so an override must also accept null when the controller could
    // not be loaded.
    onTableHeaderCreated(mTableHeaderController.get());
    if (!mTableHeaderController) return;
    // The header is sized before the table takes its view.
    if (auto* header = dynamic_cast<ZDTableControllerHeader*>(mTableHeaderController.get()))
      header->resizeView(view());
    table.setTableHeaderView(ns::Ref<ui::View>(&mTableHeaderController->view()));
  } else if (std::optional<std::string> viewName = getTableHeaderViewName()) {
    if (mTableHeaderView) return;
    mTableHeaderController = nullptr;
    mTableHeaderView = ZDControllerLoader::loadView(*viewName, this);
    onTableHeaderCreated(nullptr);
    table.setTableHeaderView(mTableHeaderView);
  } else if (table.tableHeaderView() != nullptr) {
    table.setTableHeaderView(nullptr);
  }
}

// ---- Scrolling to the head ----

void ZDTableControllerHelper::scrollToTableHead(bool animated) {
  if (!mSections) return;
  ui::TableView& table = tableView();
  // The rectangle stays zero when there is no header, footer or row to aim at, and the check at
  // the end then skips the scroll.
  ui::Rect target;
  if (!isNewContentShownAtBottom()) {
    if (table.tableHeaderView() != nullptr) {
      target = table.tableHeaderView()->frame();
    } else if (table.numberOfSections() > 0 && table.numberOfRowsInSection(0) > 0) {
      target = table.rectForRowAtIndexPath(ui::IndexPath{0, 0});
    }
  } else if (table.tableFooterView() != nullptr) {
    target = table.tableFooterView()->frame();
  } else if (const int last = table.numberOfSections() - 1;
             last >= 0 && table.numberOfRowsInSection(last) > 0) {
    // Indexes start at zero: with three sections and five rows in the last, the target is row 4 of
    // section 2.
    target = table.rectForRowAtIndexPath(ui::IndexPath{last, table.numberOfRowsInSection(last) - 1});
  }
  if (target == ui::Rect{}) return;
  table.scrollRectToVisible(target, animated);
}

bool ZDTableControllerHelper::isScrolledToHead() {
  // A page without sections counts as being at its head, while a loaded one with no visible rows
  // does not.
  if (!mSections) return true;
  ui::TableView& table = tableView();
  const std::vector<ui::IndexPath> visible = table.indexPathsForVisibleRows();
  if (visible.empty()) return false;
  if (!isNewContentShownAtBottom()) return visible.back() == ui::IndexPath{0, 0};
  const int last = table.numberOfSections() - 1;
  // With new content at the bottom, the last visible row must be the table's last: for two
  // sections with three rows in the second, that is section 1, row 2.
  return last >= 0 && visible.back() == ui::IndexPath{last, table.numberOfRowsInSection(last) - 1};
}
