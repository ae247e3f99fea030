// ZDChatMessageService: the poller side of chat messages and the service's name map.
#include "social/services/chat/ZDChatMessageService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDPoller.h"
#include "social/services/chat/ZDChatMessage.h"

namespace {

// Holds the one service object, which exists between initializeService and shutdownService, and
// connects chat messages to the poller. Outside that span sharedInstance returns null.
ns::Ref<ZDChatMessageService> gChatMessageService;

}  // namespace

void ZDChatMessageService::initializeService() { initializeServiceIn(gChatMessageService); }
void ZDChatMessageService::shutdownService() { gChatMessageService = nullptr; }
ZDChatMessageService* ZDChatMessageService::sharedInstance() { return gChatMessageService.get(); }

void ZDChatMessageService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("chat_message", ZDChatMessage::Class());
}

void ZDChatMessageService::clearCacheAndPollNow() {
  // The cache goes first: the poll that follows must not start from the last message seen in an
  // earlier room.
  ZuraDuzav::clearPollingCacheForClassType(ZDChatMessage::Class());
  ZuraDuzav::forceImmediatePoll();
}

void ZDChatMessageService::getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate&) {
  // Success is reported before this call returns, so a caller must be ready for its callback by
  // then.
  onSuccess.invoke();
}

void ZDChatMessageService::registerPolledResources(ZDPoller& poller) {
  poller.registerResourceClass(ZDChatMessage::Class());
}
