// The paged table: sections from replies, loading more, plain section headers and streaming.
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

#include <typeinfo>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTableSequenceControllerLoadMoreCell.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/common/ZDMissingOverride.h"
#include "social/services/resources/ZDResource.h"

// The run loop can still hold a pending countdown, so it is stopped along with the page.
ZDTableSequenceControllerHelper::~ZDTableSequenceControllerHelper() {
  if (mCountdownToStreamingRequest) mCountdownToStreamingRequest->invalidate();
}

// Resets the paging state each time the view loads, so a page whose view is loaded again starts
// counting afresh.
void ZDTableSequenceControllerHelper::viewDidLoad() {
  ZDTableControllerHelper::viewDidLoad();
  mCountdownToStreamingRequest = nullptr;
  mIsLoadingNextPage = false;
  mNumLoadedPages = 0;
  resetResourceMap();
}

// Builds a new map instead of adding to the old one, so mappings that no longer apply disappear.
// The entries come from the page's own populateResourceMap, which a call from a base class
// constructor would not reach.
void ZDTableSequenceControllerHelper::resetResourceMap() {
  mResourceMap = ZDPointer<ZDResourceControllerMap>(new ZDResourceControllerMap());
  populateResourceMap(*mResourceMap);
}

// ---- Overridables a page must supply ----

void ZDTableSequenceControllerHelper::doIndexActionWithPage(int, const ZDDelegate&, const ZDDelegate&) {
  // A page that does not load more need not override this, so a missing override is reported when
  // the call happens. Neither delegate is invoked, so a caller waiting for an answer gets none.
  ZDReportMissingOverride(typeid(*this), "doIndexActionWithPage:onSuccess:onFailure:");
}

std::string ZDTableSequenceControllerHelper::getCellControllerNameForStreamingCells() {
  // Needed by streaming tables, for rows whose item is not loaded.
  ZDReportMissingOverride(typeid(*this), "getCellControllerNameForStreamingCells");
  return "";
}

void ZDTableSequenceControllerHelper::doIndexActionWithOffset(int, const ZDDelegate&, const ZDDelegate&) {
  ZDReportMissingOverride(typeid(*this), "doIndexActionWithOffset:onSuccess:onFailure:");
}

void ZDTableSequenceControllerHelper::populateResourceMap(ZDResourceControllerMap&) {
  ZDReportMissingOverride(typeid(*this), "populateResourceMap:");
}

void ZDTableSequenceControllerHelper::configureCell(ui::TableViewCell* cell, bool leading, bool trailing,
                                                    bool odd) {
  // The load-more cell keeps the look of its own layout; any other trailing cell gets the standard
  // background.
  if (trailing && dynamic_cast<ZDTableSequenceControllerLoadMoreCell*>(cell) != nullptr) return;
  ZDTableControllerHelper::configureCell(cell, leading, trailing, odd);
}

// ---- Cells by resource class ----

bool ZDTableSequenceControllerHelper::isInStreamingWindow(int dataRow, int* windowIndex) {
  *windowIndex = dataRow;
  // Without streaming, any row counts as inside and the index is the row itself, so callers still
  // have to check it against their list.
  if (!hasStreamingSections()) return true;
  if (!mSections || mSections->empty()) return false;
  // The window is that of the first section's page. With an offset of 40 and 20 items, row 45
  // gives index 5 and true, while row 60 gives index 20 and false. The index is written in both
  // cases and is usable just when the answer is true.
  const ZDPaginatedSeries* page = mSections->front()->page();
  if (page == nullptr) return false;
  const int base = page->header() ? static_cast<int>(page->header()->currentOffset()) : 0;
  *windowIndex = dataRow - base;
  return *windowIndex >= 0 && *windowIndex < static_cast<int>(page->count());
}

ns::Ref<ns::Object> ZDTableSequenceControllerHelper::getResourceFromSection(const Items& items, int dataRow) {
  int index = 0;
  // Null means that the row has no loaded item. The index is checked against items as well,
  // because the window test accepts any row when the table does not stream.
  if (!isInStreamingWindow(dataRow, &index) || index < 0 || index >= static_cast<int>(items.size()))
    return nullptr;
  return items[static_cast<size_t>(index)];
}

std::string ZDTableSequenceControllerHelper::getCellControllerNameFromSection(const Items& items,
                                                                              int dataRow) {
  int index = 0;
  // A row outside the window has no item whose class could choose a cell, so the page names one
  // cell for all such rows.
  if (hasStreamingSections() && !isInStreamingWindow(dataRow, &index))
    return getCellControllerNameForStreamingCells();
  // The item's resource class picks the cell through mResourceMap, so a list can mix several
  // classes, each with its own layout.
  auto* resource = dynamic_cast<ZDResource*>(getResourceFromSection(items, dataRow).get());
  if (resource == nullptr || !mResourceMap) return "";
  return mResourceMap->getControllerName(resource->resourceClass()).value_or("");
}

// ---- Replies ----

std::optional<ZDTableControllerHelper::Sections> ZDTableSequenceControllerHelper::sectionsFromResources(
    ZDPaginatedSeries& series) {
  // The metadata describes the latest reply, so it is emptied even when this one brings none.
  mMetaDataObjects.clear();
  if (series.tableMetaDataObjects()) {
    mMetaDataObjects = *series.tableMetaDataObjects();
    series.setTableMetaDataObjects(std::nullopt);
  }
  if (series.count() == 0) return std::nullopt;
  // The first object decides how the whole reply is read. If it is not a section, all objects
  // become the items of one untitled section; if it is, the objects are taken as sections and
  // anything else among them is dropped.
  if (dynamic_cast<ZDTableSectionDescription*>(series.objectAtIndex(0).get()) == nullptr) {
    return Sections{ZDTableSectionDescription::sectionWithTitle(
        std::nullopt, ZDPaginatedSeries::paginatedSeriesFromSeries(series))};
  }
  Sections kept;
  for (const ns::Ref<ns::Object>& object : series) {
    auto* section = dynamic_cast<ZDTableSectionDescription*>(object.get());
    if (section == nullptr) continue;
    // A section without items survives only if the page gives it a leading cell to show.
    if (!section->pageObjects().empty() || getLeadingCellControllerNameForSection(*section)) {
      kept.push_back(ns::Ref<ZDTableSectionDescription>(section));
    }
  }
  // No sections is reported as nullopt, not as an empty list, the same answer as for an empty
  // reply.
  if (kept.empty()) return std::nullopt;
  return kept;
}

void ZDTableSequenceControllerHelper::onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) {
  // A null reply is treated as an empty one, so the hooks below can rely on a series.
  if (!series) series = ZDPaginatedSeries::paginatedSeries();
  // Both facts are read before anything changes, since the code below replaces mSections and may
  // move the table.
  const bool firstLoad = !mSections;
  const bool wasScrolledToHead = isScrolledToHead();
  onBeforeResourcesProcessed(*series);
  std::optional<Sections> fresh = sectionsFromResources(*series);
  onSectionsCreated(fresh);
  // On the first page, the leading item of the chosen section can serve as the page's header
  // instead of a row. From items a, b and c, a goes to onHeaderResourceDownloaded while b and c
  // stay in the table.
  if (usesHeaderResource() && series->header() != nullptr && series->header()->currentPage() == 1 && fresh) {
    const int index = getHeaderResourceSectionIndex();
    if (index >= 0 && index < static_cast<int>(fresh->size())) {
      ZDTableSectionDescription& section = *(*fresh)[static_cast<size_t>(index)];
      if (ZDPaginatedSeries* page = section.page(); page != nullptr && page->count() > 0) {
        ZDPaginatedSeries::Objects items = page->objects();
        ns::Ref<ns::Object> headerResource = items.front();
        items.erase(items.begin());
        // Replacing the objects drops the pagination header, so it is held here and put back.
        // Without it isDataPaginated would turn false and no load-more cell would be offered.
        ns::Ref<ZDPaginatedSeriesHeader> header(page->header());
        page->setObjects(std::move(items));
        page->setHeader(header);
        section.matchupExpandedViews();
        onHeaderResourceDownloaded(*headerResource);
        // If the header resource was the only item, its section goes too, and a list left empty
        // becomes nullopt, as sectionsFromResources would have reported it.
        if (page->count() == 0) {
          fresh->erase(fresh->begin() + index);
          if (fresh->empty()) fresh.reset();
        }
      }
    }
  }
  if (firstLoad) {
    mSections = fresh;
    if (mSections && !mSections->empty()) reloadTableData();
  } else if (allowPagination() && hasStreamingSections() && fresh && mSections &&
             fresh->size() == mSections->size()) {
    // While streaming, the new window replaces the old without a reload, so the scroll position is
    // left alone. Cells already on screen are refilled in place; the rest get their items when
    // they scroll in.
    mSections = fresh;
    ZDTableSectionDescription& last = *mSections->back();
    const int section = static_cast<int>(mSections->size()) - 1;
    const ZDPaginatedSeriesHeader* header = last.page() ? last.page()->header() : nullptr;
    const int offset = header ? static_cast<int>(header->currentOffset()) : 0;
    const Items& items = last.pageObjects();
    for (size_t i = 0; i < items.size(); ++i) {
      // Rows count from the start of the whole set: with an offset of 40, item 3 of the window is
      // row 43. Rows without a cell at the moment are skipped.
      const int row = offset + static_cast<int>(i);
      auto* cell =
          dynamic_cast<ZDTableCellHelper*>(tableView().cellForRowAtIndexPath(ui::IndexPath{section, row}));
      if (cell != nullptr) changeResourceForCell(items[i].get(), *cell, row);
    }
  } else if (incremental) {
    if (fresh && mSections && !mSections->empty()) {
      // Merges the reply's last section into the table's last one. Items already present are left
      // out, and the returned count covers just those added, so it can be used to insert rows.
      const size_t added =
          mSections->back()->addContentsOfSectionWhereUnique(*fresh->back(), true, !isDataPaginated());
      ui::TableView& table = tableView();
      // A paginated table is reloaded whole, which also puts the load-more cell back in place. So
      // is a short one, whose content fits the view with fewer than 16 items. Otherwise just the
      // new rows are inserted.
      const bool fits = table.contentSize().height <= table.frame().size.height &&
                        mSections->back()->pageObjects().size() < 16;
      if (isDataPaginated() || fits) {
        reloadTableData();
      } else {
        appendNumItems(added, mSections->size() - 1);
      }
    } else if (fresh) {
      // There was nothing to append to, so the reply becomes the whole table.
      mSections = fresh;
      reloadTableData();
    }
  } else {
    mSections = fresh;
    if (mSections && !mSections->empty()) reloadTableData();
  }
  // Only a table that stood at its head before the load is sent back there, so a reader further
  // down keeps their place.
  if (wasScrolledToHead) scrollToTableHead(!firstLoad);
  onResourcesDownloaded(*series);
}

void ZDTableSequenceControllerHelper::appendNumItems(size_t count, size_t sectionIndex) {
  if (count == 0) return;
  const int items = static_cast<int>((*mSections)[sectionIndex]->pageObjects().size());
  std::vector<ui::IndexPath> rows;
  // The items are in the section by now, so the new ones are the last count of them. After adding
  // 5 to reach 20, rows 15 to 19 are inserted.
  for (int row = items - static_cast<int>(count); row < items; ++row) {
    rows.push_back(ui::IndexPath{static_cast<int>(sectionIndex), row});
  }
  ui::TableView& table = tableView();
  table.beginUpdates();
  table.insertRowsAtIndexPaths(rows, -1);
  table.endUpdates();
}

// ---- Loading more ----

bool ZDTableSequenceControllerHelper::isDataPaginated() {
  // Pagination is judged by the last section: its page must carry a header. The order of the tests
  // guards each dereference after them.
  return allowPagination() && mSections && !mSections->empty() && mSections->back()->page() != nullptr &&
         mSections->back()->page()->header() != nullptr;
}

void ZDTableSequenceControllerHelper::createAndDisplayPaginationControls() {
  // Streaming tables fetch by scroll position in tableViewWillDisplayCell, so they get no
  // load-more cell.
  if (!isDataPaginated() || hasStreamingSections()) return;
  ZDTableSectionDescription& last = *mSections->back();
  const std::optional<std::string>& trailing = last.trailingCellName();
  ZD_ASSERT(!trailing || *trailing == kLoadMoreCellName,
            "Pagination requires the trailing cell of the desired section be empty");
  // The load-more cell takes the trailing slot of the last section. A name already there is left
  // alone, which makes repeated calls harmless and keeps a page's own trailing cell.
  if (!trailing) last.setTrailingCellName(std::string(kLoadMoreCellName));
}

void ZDTableSequenceControllerHelper::reloadTableData() {
  // Has to come before the reload, so the row counts the table then asks for include the load-more
  // row.
  createAndDisplayPaginationControls();
  ZDTableControllerHelper::reloadTableData();
}

void ZDTableSequenceControllerHelper::onTrailingCellWasClickedForSection(ZDTableSectionDescription& section) {
  onTrailingCellWasClickedForSection(section, ZDDelegate(), ZDDelegate());
}

void ZDTableSequenceControllerHelper::onTrailingCellWasClickedForSection(ZDTableSectionDescription& section,
                                                                         const ZDDelegate& onSuccess,
                                                                         const ZDDelegate& onFailure) {
  // Only the last section's trailing cell loads more, and taps are ignored while a request is
  // under way, so a page is not requested twice.
  if (!mSections || mSections->empty() || mSections->back().get() != &section || mIsLoadingNextPage) return;
  const ZDPaginatedSeriesHeader* header = section.page() ? section.page()->header() : nullptr;
  if (header == nullptr || header->isLastPageLoaded()) return;
  // Raised before the request and lowered again on failure: with 2 pages loaded, a tap asks for
  // page 3, and a failure goes back to 2.
  ++mNumLoadedPages;
  // Set before the request starts, so an answer that arrives during the call itself can still
  // clear it.
  setPaginationCellIsLoading(true);
  // The caller's delegates travel along as the chained value; the two handlers pass the result on
  // once the table has been updated.
  doIndexActionWithPage(
      mNumLoadedPages,
      ZDDelegate(this, &ZDTableSequenceControllerHelper::paginationRequestSucceeded, onSuccess),
      ZDDelegate(this, &ZDTableSequenceControllerHelper::paginationRequestFailed, onFailure));
}

std::optional<ui::IndexPath> ZDTableSequenceControllerHelper::loadMoreIndexPath() {
  ui::TableView& table = tableView();
  // Asks the table, not mSections, so the path names the last row the table currently has even
  // while the data is changing.
  const int section = table.numberOfSections() - 1;
  if (section < 0 || table.numberOfRowsInSection(section) == 0) return std::nullopt;
  return ui::IndexPath{section, table.numberOfRowsInSection(section) - 1};
}

void ZDTableSequenceControllerHelper::setPaginationCellIsLoading(bool loading) {
  std::optional<ui::IndexPath> path = loadMoreIndexPath();
  if (path) {
    if (loading) tableView().deselectRowAtIndexPath(*path, true);
    if (auto* cell =
            dynamic_cast<ZDTableSequenceControllerLoadMoreCell*>(tableView().cellForRowAtIndexPath(*path))) {
      cell->setIsLoading(loading);
    }
  }
  // Set even when the load-more cell is off screen or absent, since this flag is what holds back
  // further taps.
  mIsLoadingNextPage = loading;
}

void ZDTableSequenceControllerHelper::paginationRequestSucceeded(const ns::Value& series,
                                                                 const ns::Value& chained) {
  // Taken before the data is loaded: afterwards the last row is a different one, and this path
  // belongs to the first new item.
  std::optional<ui::IndexPath> path = loadMoreIndexPath();
  // The indicator is cleared while the old load-more row is still the last one, because the row is
  // looked up by position.
  setPaginationCellIsLoading(false);
  onDataLoadedWrapper(series.objectAs<ZDPaginatedSeries>(), true);
  if (path) {
    ui::TableView& table = tableView();
    table.beginUpdates();
    // Removing and inserting the same path keeps the row count balanced and makes the table fetch
    // that cell again. If the load-more cell stood at row 20 below 20 items, row 20 now has to
    // show the 21st item.
    table.deleteRowsAtIndexPaths({*path}, -1);
    table.insertRowsAtIndexPaths({*path}, -1);
    table.endUpdates();
  }
  if (auto link = chained.objectAs<ZDDelegateChained>()) link->invokeWith(series);
}

void ZDTableSequenceControllerHelper::paginationRequestFailed(const ns::Value& failure,
                                                              const ns::Value& chained) {
  setPaginationCellIsLoading(false);
  // The failed page is asked for again on the next tap rather than skipped.
  if (mNumLoadedPages > 1) --mNumLoadedPages;
  ns::make<ui::AlertView>("", "ZuraDuzav was unable to load more items. Please try again", nullptr,
                          std::string("Ok"), std::vector<std::string>{})
      ->show();
  // The page's general failure delegate hears of the failure first, then the delegate chained by
  // whoever asked for this page.
  getOnFailureDelegate().invoke(failure);
  if (auto link = chained.objectAs<ZDDelegateChained>()) link->invokeWith(failure);
}

// ---- Operations pages call ----

ns::Ref<ns::Object> ZDTableSequenceControllerHelper::getResourceAtIndexPath(const ui::IndexPath& path) {
  ZDTableSectionDescription* section = getSectionForIndexPath(path);
  if (section == nullptr) return nullptr;
  int dataRow = 0;
  // The data row is passed on as it is, unlike in getCellAtIndexPath: getResourceFromSection takes
  // off the window's offset itself, and doing it here too would shift the row twice.
  section->gatherDataForRow(path.row, &dataRow, hasStreamingSections());
  return getResourceFromSection(section->pageObjects(), dataRow);
}

std::optional<ui::IndexPath> ZDTableSequenceControllerHelper::getFirstIndexPathForResource(
    const ZDResource& resource) {
  if (!mSections) return std::nullopt;
  for (size_t s = 0; s < mSections->size(); ++s) {
    const ZDTableSectionDescription& section = *(*mSections)[s];
    const Items& items = section.pageObjects();
    for (size_t i = 0; i < items.size(); ++i) {
      auto* item = dynamic_cast<const ZDResource*>(items[i].get());
      // Compares ids rather than pointers, so another object for the same resource still finds its
      // row.
      if (item != nullptr && item->resourceId() == resource.resourceId()) {
        // A leading cell takes row 0 and pushes the items down by one: item 2 is then at row 3.
        return ui::IndexPath{static_cast<int>(s), static_cast<int>(i) + (section.leadingCellName() ? 1 : 0)};
      }
    }
  }
  return std::nullopt;
}

ui::View* ZDTableSequenceControllerHelper::getHeaderForSection(int section) {
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  return described ? described->headerView() : nullptr;
}

ui::View* ZDTableSequenceControllerHelper::getFooterForSection(int section) {
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  return described ? described->footerView() : nullptr;
}

ns::Ref<ui::View> ZDTableSequenceControllerHelper::createPlainTableSectionHeader(int section) {
  return createTableSectionHeaderFromView(section, kPlainHeaderName);
}

ns::Ref<ui::View> ZDTableSequenceControllerHelper::createTableSectionHeaderFromView(
    int section, const std::string& viewName) {
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  // A section without a title, or with an empty one, gets no header view at all.
  if (described == nullptr || !described->title() || described->title()->empty()) return nullptr;
  ns::Ref<ui::View> header = ZDControllerLoader::loadView(viewName, this);
  if (!header) return nullptr;
  // A layout without a label under that tag is still used, just without the title filled in.
  if (auto* label = dynamic_cast<ui::Label*>(header->viewWithTag(kPlainHeaderTitleTag))) {
    label->setText(*described->title());
  }
  return header;
}

// ---- Section headers and footers ----

ns::Ref<ui::View> ZDTableSequenceControllerHelper::tableViewViewForHeaderInSection(ui::TableView&,
                                                                                   int section) {
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  if (described == nullptr) return nullptr;
  // The view is built on first request and then kept by the section, so a later change of title
  // does not reach a header already made.
  if (described->headerView() == nullptr && usePlainTableSectionHeaders()) {
    described->setHeaderView(createPlainTableSectionHeader(section));
  }
  return ns::Ref<ui::View>(described->headerView());
}

std::optional<double> ZDTableSequenceControllerHelper::tableViewHeightForHeaderInSection(ui::TableView&,
                                                                                         int section) {
  if (ui::View* header = getHeaderForSection(section)) return header->frame().size.height;
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  // The platform's tables are all of the plain style.
  if (!usePlainTableSectionHeaders()) return 0.0;
  // The height can be asked for before the header view exists. Until then a titled section
  // reserves the standard height; once the view is there, its own frame decides above.
  return described != nullptr && described->title() ? kTitledHeaderHeight : 0.0;
}

ns::Ref<ui::View> ZDTableSequenceControllerHelper::tableViewViewForFooterInSection(ui::TableView&,
                                                                                   int section) {
  return ns::Ref<ui::View>(getFooterForSection(section));
}

std::optional<double> ZDTableSequenceControllerHelper::tableViewHeightForFooterInSection(ui::TableView&,
                                                                                         int section) {
  ui::View* footer = getFooterForSection(section);
  return footer ? footer->frame().size.height : 0.0;
}

// ---- Streaming ----

void ZDTableSequenceControllerHelper::tableViewWillDisplayCell(ui::TableView&, ui::TableViewCell&,
                                                               const ui::IndexPath&) {
  if (!hasStreamingSections()) return;
  ns::RunLoop& loop = ns::RunLoop::main();
  if (mCountdownToStreamingRequest && mCountdownToStreamingRequest->isValid()) {
    // Each cell that comes on screen pushes the request back, so it goes out only after scrolling
    // has rested for kStreamingPause. One timer is moved along instead of creating one for each
    // cell.
    mCountdownToStreamingRequest->setFireDate(loop.now() + kStreamingPause);
    return;
  }
  // The timer's callback holds the page weakly, so a pending countdown does not keep a closed page
  // alive; if it is gone when the timer fires, nothing happens.
  ns::Weak<ZDTableSequenceControllerHelper> page(this);
  mCountdownToStreamingRequest = ns::Timer::scheduledTimer(
      kStreamingPause, false,
      [page](ns::Timer&) {
        if (auto strong = page.lock()) strong->downloadCurrentStreamingPage();
      },
      loop);
}

void ZDTableSequenceControllerHelper::downloadCurrentStreamingPage() {
  const std::vector<ui::IndexPath> visible = tableView().indexPathsForVisibleRows();
  const int first = visible.empty() ? 0 : visible.front().row;
  // Starts the window some rows above the first visible one, so a short scroll back finds its
  // items loaded, and never below 0. With a lead of 10, for example, first row 25 gives offset 15
  // and first row 4 gives 0.
  const int offset = first < kStreamingLeadRows ? 0 : first - kStreamingLeadRows;
  // A failed request is not reported to anyone; the next cell to be displayed starts a new
  // countdown.
  doIndexActionWithOffset(
      offset, ZDDelegate(this, &ZDTableSequenceControllerHelper::streamingPaginationSucceeded), ZDDelegate());
  if (mCountdownToStreamingRequest) mCountdownToStreamingRequest->invalidate();
  // Cleared so that the next displayed cell schedules a fresh timer.
  mCountdownToStreamingRequest = nullptr;
}

void ZDTableSequenceControllerHelper::streamingPaginationSucceeded(const ns::Value& series,
                                                                   const ns::Value&) {
  onDataLoadedWrapper(series.objectAs<ZDPaginatedSeries>(), true);
}
