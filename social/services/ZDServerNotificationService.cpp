// ZDServerNotificationService: the shared instance and its name map.
#include "services/ZDServerNotificationService.h"

#include "services/ZDResourceClass.h"
#include "services/ZDResourceClassRegistry.h"
#include "services/ZDResourceNameMap.h"

namespace {

// Owns the shared instance between initializeService and shutdownService; sharedInstance answers
// null outside that span. The name map is filled through the class registry.
ns::Ref<ZDServerNotificationService> gSharedInstance;

}  // namespace

void ZDServerNotificationService::initializeService() { initializeServiceIn(gSharedInstance); }
void ZDServerNotificationService::shutdownService() { gSharedInstance = nullptr; }
ZDServerNotificationService* ZDServerNotificationService::sharedInstance() { return gSharedInstance.get(); }

void ZDServerNotificationService::populateKnownResources(ZDResourceNameMap& map) {
  // The class is looked up by its name at run time; if it is not registered, the map simply gains
  // no entry.
  if (const ZDResourceClass* notice =
          ZDResourceClassRegistry::sharedInstance().findClass("ZDServerNotification")) {
    map.addResource(notice->getResourceName(), *notice);
  }
}
