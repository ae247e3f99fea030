// ZDTableSequenceControllerLoadMoreCell: the trailing cell of a paged table ("TableSequenceController-
// LoadMore"). Its resource is its section; it shows the offer of the next page and the count shown
// so far, or that it is loading. Its layout holds, by tag: 1 an activity indicator, 2 the main
// label, 3 the second label. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/services/resources/ZDPaginatedSeriesHeader.h"

class ZDTableSequenceControllerLoadMoreCell : public ZDTableCellHelper {
 public:
  static constexpr double kLoadingLabelHeight = 26.0;
  static constexpr double kIdleLabelHeight = 15.0;

  using ZDTableCellHelper::ZDTableCellHelper;

  void onResourceChanged(ns::Object* resource) override;
  void setIsLoading(bool loading);
  ZDPaginatedSeriesHeader* lastLoadedPageHeader() const { return mLastLoadedPageHeader.get(); }

  // The cell's interface file, registered under its name with the client's suffix.
  static void registerInterfaceFile(const std::string& assetFileSuffix);

 protected:
  ~ZDTableSequenceControllerLoadMoreCell() override = default;

 private:
  ns::Ref<ZDPaginatedSeriesHeader> mLastLoadedPageHeader;
};
