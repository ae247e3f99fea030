// ZDResourceClass: the defaults of the class-level overridables of resources.
#include "social/services/resources/ZDResourceClass.h"

#include <mutex>

#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResourceDataMap.h"

std::string ZDResourceClass::getResourceName() const {
  reportMissingOverride("getResourceName");
  return "";
}

const ZDResourceDataMap& ZDResourceClass::dataMap() const {
  // Field maps are built lazily by each class, and a map may take another class's fields while it
  // is built (hence recursive). A built map is never changed, so it is read outside the lock.
  static std::recursive_mutex building;
  std::lock_guard lock(building);
  return getDataMap();
}

const ZDResourceDataMap& ZDResourceClass::getDataMap() const {
  reportMissingOverride("getDataMap");
  static const ZDPointer<ZDResourceDataMap> empty(new ZDResourceDataMap());
  return *empty;
}

ZDService* ZDResourceClass::getService() const {
  reportMissingOverride("getService");
  return nullptr;
}

std::optional<std::string> ZDResourceClass::getResourceDiscoveredNotification() const {
  reportMissingOverride("getResourceDiscoveredNotification");
  return "";
}

void ZDResourceClass::reportMissingOverride(const char* method) const {
  ZDReportAssertionFailure(__FILE__, __LINE__,
                           ns::format("Controller '%s' forgot to override '%s'", className_.c_str(), method));
}
