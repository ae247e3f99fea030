// ZDTableSequenceControllerHelper: the base of the table pages that list a server list a page at a
// time. The reply's series becomes one section (or the server's own sections); each row's cell is
// chosen by its resource's class through the page's ZDResourceControllerMap. A trailing load-more
// cell ("TableSequenceControllerLoadMore") asks for the next page and appends it; a failed page
// puts the page counter back, so the next tap asks for the same page again.
//
// Streaming pages (hasStreamingSections) instead count the whole server list and keep a window of
// it: 0.1 s after the last cell was shown, the items from five rows above the first row on screen
// are asked for, and they replace the window without a reload.
//
// Load-more states: idle --tap--> loading (mIsLoadingNextPage; further taps do nothing) --reply-->
// idle (rows appended) | --failure--> idle (alert, rows kept, counter back). Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/runloop/Timer.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/resources/ZDResourceControllerMap.h"

class ZDTableSequenceControllerHelper : public ZDTableControllerHelper {
 public:
  static constexpr const char* kLoadMoreCellName = "TableSequenceControllerLoadMore";
  static constexpr const char* kPlainHeaderName = "PlainTableSectionHeader";
  // The plain header's title label.
  static constexpr int kPlainHeaderTitleTag = 1;
  static constexpr double kStreamingPause = 0.1;
  static constexpr int kStreamingLeadRows = 5;

  // Overridables.
  virtual void onBeforeResourcesProcessed(ZDPaginatedSeries& /*series*/) {}
  virtual void onResourcesDownloaded(ZDPaginatedSeries& /*series*/) {}
  // The new sections, null for none.
  virtual void onSectionsCreated(std::optional<Sections>& /*sections*/) {}
  void onRefreshingData() override { mNumLoadedPages = 1; }
  virtual bool allowPagination() { return true; }
  virtual bool usesHeaderResource() { return false; }
  virtual int getHeaderResourceSectionIndex() { return -1; }
  virtual void onHeaderResourceDownloaded(ns::Object& /*resource*/) {}
  virtual bool usePlainTableSectionHeaders() { return isAlphabeticalList(); }
  // Must: asks for page n of the list.
  virtual void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Must (streaming pages); "".
  virtual std::string getCellControllerNameForStreamingCells();
  // Must (streaming pages): asks for the items from the offset.
  virtual void doIndexActionWithOffset(int offset, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Must: one resource class and cell name per kind of resource the page lists.
  virtual void populateResourceMap(ZDResourceControllerMap& map);
  // A trailing load-more cell is left alone; every other cell gets the base's backgrounds.
  void configureCell(ui::TableViewCell* cell, bool leading, bool trailing, bool odd) override;

  std::string getCellControllerNameFromSection(const Items& items, int dataRow) override;
  ns::Ref<ns::Object> getResourceFromSection(const Items& items, int dataRow) override;
  void onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) override;
  // Loads the next page when the section is the last one, no page is loading and more are left.
  void onTrailingCellWasClickedForSection(ZDTableSectionDescription& section) override;
  void onTrailingCellWasClickedForSection(ZDTableSectionDescription& section, const ZDDelegate& onSuccess,
                                          const ZDDelegate& onFailure);

  // The last reply's metadata objects of the class (or a class derived from it), in order.
  template <typename T>
  std::vector<ns::Ref<T>> getMetaDataOfType() const {
    std::vector<ns::Ref<T>> found;
    for (const ns::Ref<ZDResource>& object : mMetaDataObjects) {
      if (auto* match = dynamic_cast<T*>(object.get())) found.push_back(ns::Ref<T>(match));
    }
    return found;
  }
  // The item at the row's data row; null for a section out of range.
  ns::Ref<ns::Object> getResourceAtIndexPath(const ui::IndexPath& path);
  // The row of the first item with the resource's id (one further down with a leading cell).
  std::optional<ui::IndexPath> getFirstIndexPathForResource(const ZDResource& resource);
  ui::View* getHeaderForSection(int section);
  ui::View* getFooterForSection(int section);
  // The plain header with the section's title; null for no section or no title.
  virtual ns::Ref<ui::View> createPlainTableSectionHeader(int section);
  // The same from the named view, the title in its view tagged 1.
  ns::Ref<ui::View> createTableSectionHeaderFromView(int section, const std::string& viewName);

  int numberOfLoadedPages() const { return mNumLoadedPages; }
  bool isLoadingNextPage() const { return mIsLoadingNextPage; }

  ns::Ref<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
  std::optional<double> tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
  ns::Ref<ui::View> tableViewViewForFooterInSection(ui::TableView& table, int section) override;
  std::optional<double> tableViewHeightForFooterInSection(ui::TableView& table, int section) override;
  void tableViewWillDisplayCell(ui::TableView& table, ui::TableViewCell& cell,
                                const ui::IndexPath& path) override;

 protected:
  ~ZDTableSequenceControllerHelper() override;
  void viewDidLoad() override;
  void reloadTableData() override;
  // A new map filled through populateResourceMap, replacing the page's.
  void resetResourceMap();
  // The page's map, for pages that add to it after the view loaded; null before.
  ZDResourceControllerMap* resourceMap() const { return mResourceMap.get(); }

 private:
  std::optional<Sections> sectionsFromResources(ZDPaginatedSeries& series);
  bool isDataPaginated();
  void createAndDisplayPaginationControls();
  void appendNumItems(size_t count, size_t sectionIndex);
  std::optional<ui::IndexPath> loadMoreIndexPath();
  void setPaginationCellIsLoading(bool loading);
  void paginationRequestSucceeded(const ns::Value& series, const ns::Value& chained);
  void paginationRequestFailed(const ns::Value& failure, const ns::Value& chained);
  void downloadCurrentStreamingPage();
  void streamingPaginationSucceeded(const ns::Value& series, const ns::Value& unused);
  // In streaming sections: whether the data row lies in the loaded window of the first section.
  bool isInStreamingWindow(int dataRow, int* windowIndex);

  ZDPointer<ZDResourceControllerMap> mResourceMap;
  bool mIsLoadingNextPage = false;
  int mNumLoadedPages = 0;
  std::vector<ns::Ref<ZDResource>> mMetaDataObjects;
  ns::Ref<ns::Timer> mCountdownToStreamingRequest;
};
