// ZDTickerService: the page call and the service's name map.
#include "social/services/common/ZDTickerService.h"

#include "social/services/common/ZDTicker.h"

namespace {

// Holds the shared ticker service and sends its page request through it. The name map ties the
// "ticker" resource to ZDTicker, the same name that class reports for itself.
ns::Ref<ZDTickerService> gTickerService;

}  // namespace

void ZDTickerService::initializeService() { initializeServiceIn(gTickerService); }
void ZDTickerService::shutdownService() { gTickerService = nullptr; }
ZDTickerService* ZDTickerService::sharedInstance() { return gTickerService.get(); }

void ZDTickerService::populateKnownResources(ZDResourceNameMap& map) { map.addResource("ticker", ZDTicker::Class()); }

ns::Ref<ZDRequestHandle> ZDTickerService::getPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDTickerService* service = sharedInstance();
  // Before initializeService or after shutdownService the call ends here, and neither delegate is
  // invoked.
  if (service == nullptr) return nullptr;
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  writer->io("page", page);
  return service->getAction("tickers.xml", writer, onSuccess, onFailure, 3, nullptr);
}
