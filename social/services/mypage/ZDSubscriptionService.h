// ZDSubscriptionService: the player's subscriptions (followed forum threads and conversations), a
// page at a time, for the inbox. Sent at once (request type 0) without a notice; the success
// delegate receives a ZDPaginatedSeries of ZDSubscription with its pagination header, the failure
// delegate the failed loader. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDSubscriptionService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDSubscriptionService* sharedInstance();

  // The handle, or null when the road refused the call.
  static ns::Ref<ZDRequestHandle> getSubscriptionsPage(int page, const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDSubscriptionService() = default;
  ~ZDSubscriptionService() override = default;
};
