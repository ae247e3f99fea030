// ZDTickerService: fetches one page of ticker messages for the dashboard's scrolling line. The call
// reports nothing to the player (request type 3); its success delegate receives a ZDPaginatedSeries
// of ZDTicker, its failure delegate the failed loader. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDTickerService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDTickerService* sharedInstance();

  // The handle, or null when the road refused the call.
  static ns::Ref<ZDRequestHandle> getPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDTickerService() = default;
  ~ZDTickerService() override = default;
};
