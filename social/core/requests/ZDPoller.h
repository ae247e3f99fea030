// ZDPoller: asks the server at a fixed interval what is new on one feed path and announces each new
// resource to whoever listens for its class. Each registered class has a ZDPollerResourceType that
// remembers the highest id seen and sends it as "last_seen_<name>_id", so the server returns only
// newer resources; after a reply one notification per class that received resources is posted on
// the default centre, carrying them (in reply order) under "ZDPollerNotificationKeyResources". A
// reply with nothing in it (no body, or no element) brings nothing new. A failed poll, and a reply
// cut short or garbled (logged, none of its resources kept), posts "ZDPollingFailed" (object: the
// poller) and keeps every last seen id.
//
// Timer:  stopped --changePollingFrequency(>0)--> running --stopPolling / changePollingFrequency(0)--> stopped
// Poll:   idle --pollNow--> outstanding --pollNow--> outstanding+queued (any number of calls queue one)
//         outstanding --reply--> idle;  outstanding+queued --reply--> pollNow at once
// The timer holds the poller weakly, so dropping the poller stops it. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "social/core/requests/ZDPollerResourceType.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResourceNameMap.h"

class ZDResourceClass;
class ZDXmlDocument;

// Posted when a poll request fails, with the poller (whose sourceUrl() is the path) as object.
inline constexpr const char* ZDPollingFailedNotification = "ZDPollingFailed";

class ZDPoller final : public ns::Object, public ZDCallbackable {
 public:
  // Keeps provider (retained; may be null, then nothing is ever sent) and path; no timer runs yet.
  ZDPoller(ns::Ref<ZDProvider> provider, std::string sourceUrl);

  // Adds the class's element name to the name map and gives it a fresh type, replacing an earlier
  // one. A class whose instances are no resources is reported through the assertion handler and
  // not registered.
  void registerResourceClass(const ZDResourceClass& resourceClass);
  // The class registered under an element name, or null.
  const ZDResourceClass* getRegisteredResourceClassWithName(const std::string& name) const;

  // Stops polling, then, when seconds is not 0, polls every that many seconds.
  void changePollingFrequency(double seconds);
  // changePollingFrequency with the facade's stored default interval.
  void resetToDefaultPollingFrequency();
  // The running timer's interval; 0 while stopped.
  double getPollingFrequency() const;
  // Stops the timer; an outstanding poll still completes.
  void stopPolling();
  // One poll, unless the provider holds no access token (then nothing happens) or one is
  // outstanding (then exactly one more follows it).
  void pollNow();

  // Drops the class's new resources and sets its last seen id to 0 / to id; an unregistered class
  // is ignored.
  void clearCacheForResourceClass(const ZDResourceClass& resourceClass);
  void clearCacheAndForceLastSeenId(int64_t id, const ZDResourceClass& resourceClass);

  // The type kept for a registered class, or null.
  const ZDPollerResourceType* resourceTypeFor(const ZDResourceClass& resourceClass) const;
  const std::string& sourceUrl() const { return mSourceUrl; }
  bool isPollOutstanding() const { return mInPoll; }

  // The success step's work on a reply: reads the resources, raises the last seen ids and posts the
  // notifications; a broken document fails the poll instead.
  void handleReplyBody(const ns::Data& body);
  void handleReply(ZDXmlDocument& document);

  void _onSucceededDownloading(const ns::Value& loader, const ns::Value&);
  void _onFailedDownloading(const ns::Value& loader, const ns::Value&);

  bool canReceiveCallbacksNow() override { return true; }

 private:
  ~ZDPoller() override;

  void _onPollComplete();
  void postPollingFailed();
  ZDPollerResourceType* typeFor(const ZDResourceClass& resourceClass) const;

  ns::Ref<ZDProvider> mProvider;
  std::string mSourceUrl;
  ZDPointer<ZDResourceNameMap> mRegisteredResources;
  std::map<const ZDResourceClass*, ns::Ref<ZDPollerResourceType>> mChronologicalResourceTypes;
  ns::Ref<ns::Timer> mHeartbeat;
  bool mInPoll = false;
  bool mQueuedPoll = false;
};
