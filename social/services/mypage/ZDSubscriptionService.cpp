// ZDSubscriptionService: the page call and the service's name map.
#include "social/services/mypage/ZDSubscriptionService.h"

#include "social/services/mypage/ZDSubscription.h"

namespace {

// Fetches the player's subscriptions one page at a time through a shared instance, which
// initializeService must set up first; without it the page call returns null and sends nothing.
ns::Ref<ZDSubscriptionService> gSubscriptionService;

}  // namespace

void ZDSubscriptionService::initializeService() { initializeServiceIn(gSubscriptionService); }
void ZDSubscriptionService::shutdownService() { gSubscriptionService = nullptr; }
ZDSubscriptionService* ZDSubscriptionService::sharedInstance() { return gSubscriptionService.get(); }

void ZDSubscriptionService::populateKnownResources(ZDResourceNameMap& map) {
  // One name is enough here, as ZDSubscription's field map names the classes of its nested
  // elements itself.
  map.addResource("subscription", ZDSubscription::Class());
}

ns::Ref<ZDRequestHandle> ZDSubscriptionService::getSubscriptionsPage(int page, const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure) {
  ZDSubscriptionService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  // The page number is sent as given, with no range check: 2 becomes page=2.
  writer->io("page", page);
  return service->getAction("subscriptions.xml", writer, onSuccess, onFailure, 0, nullptr);
}
