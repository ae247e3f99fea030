// ZDApplicationDescriptionService: the description call and the service's name map.
#include "social/services/discovery/ZDApplicationDescriptionService.h"

#include "social/foundation/common/ZDLog.h"
#include "social/services/discovery/ZDApplicationDescription.h"

namespace {

// Fetches the store description of one game through a single shared service instance.
// initializeService must run before getShowWithId, which otherwise logs the refusal and returns
// null without calling a delegate; shutdownService brings that state back.
ns::Ref<ZDApplicationDescriptionService> gApplicationDescriptionService;

}  // namespace

void ZDApplicationDescriptionService::initializeService() {
  initializeServiceIn(gApplicationDescriptionService);
}
void ZDApplicationDescriptionService::shutdownService() { gApplicationDescriptionService = nullptr; }
ZDApplicationDescriptionService* ZDApplicationDescriptionService::sharedInstance() {
  return gApplicationDescriptionService.get();
}

void ZDApplicationDescriptionService::populateKnownResources(ZDResourceNameMap& map) {
  // The name matches the element name given in ZDApplicationDescription::Class(), and the two have
  // to change together.
  map.addResource("application_description", ZDApplicationDescription::Class());
}

ns::Ref<ZDRequestHandle> ZDApplicationDescriptionService::getShowWithId(
    const std::string& clientApplicationId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDApplicationDescriptionService* service = sharedInstance();
  if (service == nullptr) {
    ZDLog("ZDApplicationDescriptionService::getShowWithId before the service started: refused");
    return nullptr;
  }
  // The id travels in the path, so the parameters stay empty: "123" asks for
  // "client_applications/123/application_descriptions.xml".
  return service->getAction("client_applications/" + clientApplicationId + "/application_descriptions.xml",
                            Parameters(), onSuccess, onFailure, 2,
                            ZDNotificationData::foreGroundDataWithText("Downloaded Application Description"));
}
