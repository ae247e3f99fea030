// ZDPollerResourceType: what the poller keeps for one polled resource class: its element name, the
// parameter that carries the highest id seen ("last_seen_<name>_id"), the notification that
// announces new resources, and the resources of the reply being handled. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "social/services/resources/ZDResource.h"

class ZDPollerResourceType final : public ns::Object {
 public:
  // name is the class's element name; notification its discovered-resource notification (nil: none).
  ZDPollerResourceType(std::string name, std::optional<std::string> discoveryNotification);

  // Raises the last seen id to the resource's id when that is a greater signed 64-bit number (an
  // id that is no number counts as 0), then keeps the resource as new.
  void addResource(ns::Ref<ZDResource> resource);
  void markNewResourcesOld() { mNewResources.clear(); }
  void clearLastSeenId() { mLastSeenId = 0; }
  void forceLastSeenId(int64_t id) { mLastSeenId = id; }

  const std::string& name() const { return mName; }
  const std::string& idParameterName() const { return mIdParameterName; }
  const std::optional<std::string>& discoveryNotification() const { return mDiscoveryNotification; }
  int64_t lastSeenId() const { return mLastSeenId; }
  const ZDResourceArray& newResources() const { return mNewResources; }

 private:
  ~ZDPollerResourceType() override = default;

  std::string mName;
  std::string mIdParameterName;
  std::optional<std::string> mDiscoveryNotification;
  int64_t mLastSeenId = 0;
  ZDResourceArray mNewResources;
};
