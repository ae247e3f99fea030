// ZDResourceClass: the defaults of the class-level overridables of resources.
#include "social/services/resources/ZDResourceClass.h"

#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResourceDataMap.h"

std::string ZDResourceClass::getResourceName() const {
  reportMissingOverride("getResourceName");
  return "";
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
