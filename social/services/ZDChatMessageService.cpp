// ZDChatMessageService: the poller side of chat messages and the service's name map.
#include "services/ZDChatMessageService.h"

#include "core/ZDPoller.h"
#include "core/ZuraDuzav.h"
#include "services/ZDChatMessage.h"

namespace {

// Ties chat messages to the poller: one class serves both the name map's chat_message element and
// the polling registration. The shared instance is held from initializeService to shutdownService.
ns::Ref<ZDChatMessageService> gSharedInstance;

}  // namespace

void ZDChatMessageService::initializeService() { initializeServiceIn(gSharedInstance); }
void ZDChatMessageService::shutdownService() { gSharedInstance = nullptr; }
ZDChatMessageService* ZDChatMessageService::sharedInstance() { return gSharedInstance.get(); }

void ZDChatMessageService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("chat_message", ZDChatMessage::Class());
}

void ZDChatMessageService::clearCacheAndPollNow() {
  // Cleared before the poll is forced, so that the poll does not meet the old cache.
  ZuraDuzav::clearPollingCacheForClassType(ZDChatMessage::Class());
  ZuraDuzav::forceImmediatePoll();
}

// Fetches nothing itself: success is reported before the call returns.
void ZDChatMessageService::getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate&) {
  onSuccess.invoke();
}

void ZDChatMessageService::registerPolledResources(ZDPoller& poller) {
  poller.registerResourceClass(ZDChatMessage::Class());
}
