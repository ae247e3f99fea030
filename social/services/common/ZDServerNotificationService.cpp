// ZDServerNotificationService: the shared instance and its name map.
#include "social/services/common/ZDServerNotificationService.h"

#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceClassRegistry.h"
#include "social/services/resources/ZDResourceNameMap.h"

namespace {

// Holds the shared service instance and fills its name map by looking up the notice class at run
// time. The lookup by name spares this code a compile-time dependency on that class.
ns::Ref<ZDServerNotificationService> gServerNotificationService;

}  // namespace

void ZDServerNotificationService::initializeService() { initializeServiceIn(gServerNotificationService); }
void ZDServerNotificationService::shutdownService() { gServerNotificationService = nullptr; }
ZDServerNotificationService* ZDServerNotificationService::sharedInstance() {
  return gServerNotificationService.get();
}

void ZDServerNotificationService::populateKnownResources(ZDResourceNameMap& map) {
  // The map key comes from the class itself, so it follows the class's own resource name.
  if (const ZDResourceClass* notice =
          ZDResourceClassRegistry::sharedInstance().findClass("ZDServerNotification")) {
    map.addResource(notice->getResourceName(), *notice);
  }
}
