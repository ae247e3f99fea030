// ZDPoller: the timer, one poll on the request road, and the reply's notifications.
#include "social/core/requests/ZDPoller.h"

#include <set>

#include "platform/ns/runloop/NotificationCenter.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/requests/ZDTimerHeartbeat.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"

// Polls one feed path and turns each reply into notifications per resource class. The timer or a
// caller enters at pollNow, which sends the last seen id of each registered type through the
// provider; the reply comes back to one of the two download callbacks, and a good one goes on to
// handleReply. Both callbacks, and a refused request, end in _onPollComplete, which reopens the
// gate mInPoll and sends the poll queued meanwhile. Classes must be registered before a poll for
// their resources to be announced.
ZDPoller::ZDPoller(ns::Ref<ZDProvider> provider, std::string sourceUrl)
    : mProvider(std::move(provider)),
      mSourceUrl(std::move(sourceUrl)),
      mRegisteredResources(new ZDResourceNameMap()) {}

ZDPoller::~ZDPoller() { stopPolling(); }

void ZDPoller::registerResourceClass(const ZDResourceClass& resourceClass) {
  // The instance is made only to test its type and is dropped on return; testing first leaves both
  // maps untouched for a class that fails.
  ns::Ref<ns::Object> sample = resourceClass.createInstance();
  if (dynamic_cast<ZDResource*>(sample.get()) == nullptr) {
    ZD_ASSERT(false, "'%s' must derive from ZDResource to be work with the Polling system.",
              resourceClass.className().c_str());
    return;
  }
  const std::string name = resourceClass.getResourceName();
  mRegisteredResources->addResource(name, resourceClass);
  // Keyed by the address of the class object, so that object must outlive the poller and lookups
  // must pass the same one. The fresh type starts at last seen id 0, also when it replaces one
  // that had counted higher.
  mChronologicalResourceTypes[&resourceClass] =
      ns::make<ZDPollerResourceType>(name, resourceClass.getResourceDiscoveredNotification());
}

const ZDResourceClass* ZDPoller::getRegisteredResourceClassWithName(const std::string& name) const {
  return mRegisteredResources->getTypeNamed(name);
}

void ZDPoller::changePollingFrequency(double seconds) {
  // The old timer goes first, so two heartbeats never run side by side, and an interval of 0
  // simply leaves polling stopped.
  stopPolling();
  if (seconds != 0) mHeartbeat = ZDTimerHeartbeat::scheduledTimerWithInterval(seconds, this, &ZDPoller::pollNow);
}

void ZDPoller::resetToDefaultPollingFrequency() { changePollingFrequency(ZuraDuzav::getPollingFrequencyDefault()); }

double ZDPoller::getPollingFrequency() const { return mHeartbeat ? mHeartbeat->timeInterval() : 0.0; }

void ZDPoller::stopPolling() {
  if (mHeartbeat) mHeartbeat->invalidate();
  mHeartbeat = nullptr;
}

void ZDPoller::pollNow() {
  if (!mProvider || !mProvider->isAuthenticated()) return;
  if (mInPoll) {
    mQueuedPoll = true;
    return;
  }
  mQueuedPoll = false;
  // Set before the request is made, so a pollNow arriving while it is being dispatched is queued
  // and does not send a second request.
  mInPoll = true;
  ZDHttpNestedQueryStringWriter writer;
  for (const auto& [resourceClass, type] : mChronologicalResourceTypes) {
    std::string lastSeen = std::to_string(type->lastSeenId());
    writer.io(type->idParameterName().c_str(), lastSeen);
  }
  ns::Ref<ZDRequestHandle> handle =
      mProvider->performAction(mSourceUrl, writer.getQueryParametersAsMPURLRequestParameters(), "GET",
                               ZDDelegate(this, &ZDPoller::_onSucceededDownloading),
                               ZDDelegate(this, &ZDPoller::_onFailedDownloading), 0, nullptr);
  // A refused request calls nothing back: the poll is over.
  if (!handle) _onPollComplete();
}

void ZDPoller::handleReplyBody(const ns::Data& body) {
  handleReply(*ZDXmlDocument::xmlDocumentWithData(body));
}

// Works in two passes: the first raises the ids of all classes, the second announces, so an
// observer sees every last seen id already up to date. A reply with A5, B9, A7 gives touched = {A,
// B}: A is announced once with 5 and 7, then B with 9.
void ZDPoller::handleReply(ZDXmlDocument& document) {
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(document, *mRegisteredResources);
  if (series->isFromBrokenDocument()) {
    // What came before the cut is not announced: the ids it would raise could pass resources never read.
    ZDLog("ZDPoller: the reply to %s is cut short or garbled; the poll failed", mSourceUrl.c_str());
    postPollingFailed();
    return;
  }
  std::vector<ZDPollerResourceType*> touched;
  std::set<ZDPollerResourceType*> seen;
  for (const ns::Ref<ns::Object>& object : *series) {
    auto* resource = dynamic_cast<ZDResource*>(object.get());
    if (resource == nullptr) continue;
    ZDPollerResourceType* type = typeFor(resource->resourceClass());
    if (type == nullptr) continue;
    type->addResource(ns::Ref<ZDResource>(resource));
    // The set keeps a type from being listed twice; the vector keeps the order in which classes
    // first appear, which a set of pointers would lose.
    if (seen.insert(type).second) touched.push_back(type);
  }
  for (ZDPollerResourceType* type : touched) {
    if (type->discoveryNotification()) {
      ns::Array resources;
      for (const ns::Ref<ZDResource>& resource : type->newResources()) resources.push_back(ns::Value(resource));
      ns::NotificationCenter::defaultCenter().postNotification(
          *type->discoveryNotification(), nullptr,
          ns::Dictionary{{ZDPollerNotificationKeyResources, ns::Value(std::move(resources))}});
    }
    // Empties the kept resources but not the last seen id, also for a class without a
    // notification; otherwise the next reply would announce these again.
    type->markNewResourcesOld();
  }
}

void ZDPoller::_onSucceededDownloading(const ns::Value& loaderValue, const ns::Value&) {
  if (auto loader = loaderValue.objectAs<OAuthAPIRequestLoader>())
    handleReply(*ZDProvider::replyDocument(*loader));
  // Comes after handleReply so that a queued poll sends the raised ids: with 5 sent and 7
  // received, the next request asks from 7. It runs even when the value holds no loader, or the
  // gate would stay shut.
  _onPollComplete();
}

void ZDPoller::_onFailedDownloading(const ns::Value&, const ns::Value&) {
  // Posted while the poll still counts as outstanding, so an observer that answers with pollNow
  // gets one queued poll, sent by the next line.
  postPollingFailed();
  _onPollComplete();
}

void ZDPoller::postPollingFailed() {
  // Notification objects are objects here, not text: the poller stands for its path (sourceUrl()).
  ns::NotificationCenter::defaultCenter().postNotification(ZDPollingFailedNotification,
                                                           ns::Ref<ns::Object>(this));
}

void ZDPoller::_onPollComplete() {
  // Must be cleared before pollNow, which would otherwise only queue itself again. The queued flag
  // is cleared here as well because pollNow returns before its own clearing when there is no
  // access token.
  mInPoll = false;
  if (mQueuedPoll) {
    mQueuedPoll = false;
    pollNow();
  }
}

void ZDPoller::clearCacheForResourceClass(const ZDResourceClass& resourceClass) {
  clearCacheAndForceLastSeenId(0, resourceClass);
}

void ZDPoller::clearCacheAndForceLastSeenId(int64_t id, const ZDResourceClass& resourceClass) {
  ZDPollerResourceType* type = typeFor(resourceClass);
  if (type == nullptr) return;
  type->markNewResourcesOld();
  // Sets the id outright, so unlike addResource it can lower it and have older resources sent
  // again. A reply already on its way can raise it once more: forced to 0, a resource with id 9
  // brings it back to 9.
  type->forceLastSeenId(id);
}

const ZDPollerResourceType* ZDPoller::resourceTypeFor(const ZDResourceClass& resourceClass) const {
  return typeFor(resourceClass);
}

ZDPollerResourceType* ZDPoller::typeFor(const ZDResourceClass& resourceClass) const {
  auto found = mChronologicalResourceTypes.find(&resourceClass);
  return found == mChronologicalResourceTypes.end() ? nullptr : found->second.get();
}
