// ZDPollerResourceType: the parameter name and the last seen id.
#include "social/core/requests/ZDPollerResourceType.h"

#include "platform/ns/strings/StringConversions.h"

// Keeps the running maximum of the ids received for one class; 7, 12, 9 leave 12. The parameter
// name is built from mName, as name is already moved from, so mName must stay declared first.
ZDPollerResourceType::ZDPollerResourceType(std::string name, std::optional<std::string> discoveryNotification)
    : mName(std::move(name)),
      mIdParameterName("last_seen_" + mName + "_id"),
      mDiscoveryNotification(std::move(discoveryNotification)) {}

void ZDPollerResourceType::addResource(ns::Ref<ZDResource> resource) {
  if (!resource) return;
  const int64_t id = ns::longLongValue(resource->resourceId().value_or(""));
  if (id > mLastSeenId) mLastSeenId = id;
  mNewResources.push_back(std::move(resource));
}
