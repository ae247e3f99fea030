// ZDChatRoomInstanceService: the room calls, the join and the memory of the last room.
#include "social/services/chat/ZDChatRoomInstanceService.h"

#include <limits>

#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

namespace {

// Lists and joins rooms, and remembers the last room joined. Requests go out from static calls; on
// success their replies come back to the shared object, which updates its memory and then passes
// the outcome to the caller's delegate. The join and the "show" reply write the same last room and
// time stamp, and loadLastRoomJoined reads both to decide whether a request is needed.
ns::Ref<ZDChatRoomInstanceService> gChatRoomInstanceService;

ZDChatRoomInstanceService* chatRoomInstanceServiceFor(const char* call) {
  ZDChatRoomInstanceService* service = ZDChatRoomInstanceService::sharedInstance();
  if (service == nullptr) ZDLog("ZDChatRoomInstanceService::%s before the service started: refused", call);
  return service;
}

// Stamps and the later age check must both use this clock, or their difference would mean nothing.
double monotonicNow() { return ns::RunLoop::main().clock()->now(); }

void passOn(const ns::Value& nextCall, const ns::Value& result) {
  // The caller's onSuccess arrives wrapped as a chained delegate; a value of another kind is
  // ignored and nothing is called.
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(result);
}

}  // namespace

void ZDChatRoomInstanceService::initializeService() { initializeServiceIn(gChatRoomInstanceService); }
void ZDChatRoomInstanceService::shutdownService() { gChatRoomInstanceService = nullptr; }
ZDChatRoomInstanceService* ZDChatRoomInstanceService::sharedInstance() {
  return gChatRoomInstanceService.get();
}

void ZDChatRoomInstanceService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("chat_room_instance", ZDChatRoomInstance::Class());
}

ns::Ref<ZDRequestHandle> ZDChatRoomInstanceService::getPage(int page, const ZDResource& definition,
                                                            const ZDDelegate& onSuccess,
                                                            const ZDDelegate& onFailure) {
  ZDChatRoomInstanceService* service = chatRoomInstanceServiceFor("getPage");
  if (service == nullptr) return nullptr;
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  // A definition without an id is still sent, with an empty string as its id.
  std::string definitionId = definition.resourceId().value_or("");
  parameters->io("chat_room_definition_id", definitionId);
  parameters->io("page", page);
  return service->getAction("chat_room_instances.xml", parameters, onSuccess, onFailure, 2,
                            ZDNotificationData::foreGroundDataWithText("Downloaded Room Instances"));
}

ns::Ref<ZDRequestHandle> ZDChatRoomInstanceService::attemptToJoinRoom(ns::Ref<ZDChatRoomInstance> room,
                                                                      bool rejoining,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  ZDChatRoomInstanceService* service = chatRoomInstanceServiceFor("attemptToJoinRoom");
  if (service == nullptr || !room) return nullptr;
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  std::string roomId = room->resourceId().value_or("");
  parameters->io("chat_room_instance_id", roomId);
  // Room and flag are stored before the request starts, because _onJoinedChatRoom takes them from
  // the service and not from the reply.
  service->mRoomJoining = std::move(room);
  service->mRejoiningRoom = rejoining;
  return service->getAction("chat_room_instances/join", parameters,
                            ZDDelegate(service, &ZDChatRoomInstanceService::_onJoinedChatRoom, onSuccess),
                            onFailure, 2, ZDNotificationData::foreGroundDataWithText("Joined Chat Room"));
}

void ZDChatRoomInstanceService::_onJoinedChatRoom(const ns::Value& series, const ns::Value& nextCall) {
  // The flag has to be read before it is reset below. A rejoin skips the clearing, so the poller
  // keeps its place in the messages.
  if (!mRejoiningRoom) ZDChatMessageService::clearCacheAndPollNow();
  // Copied before mRoomJoining is cleared, since that member holds the room just joined.
  mLastRoom = mRoomJoining;
  mRoomJoining = nullptr;
  mRejoiningRoom = false;
  mLastUpdateOfLastRoom = monotonicNow();
  // Runs last, so a callback that asks for the last room already finds the new one, with a fresh
  // stamp.
  passOn(nextCall, series);
}

ns::Ref<ZDRequestHandle> ZDChatRoomInstanceService::loadLastRoomJoined(const ZDDelegate& onSuccess,
                                                                       const ZDDelegate& onFailure) {
  ZDChatRoomInstanceService* service = chatRoomInstanceServiceFor("loadLastRoomJoined");
  if (service == nullptr) return nullptr;
  // With a stamp of 100.0, a call at 109.9 is 9.9 seconds old and is answered from memory; at
  // 110.0 the age is 10.0, no longer below the limit, and the server is asked.
  if (service->getTimeSinceLastRoomUpdated() < kLastRoomMemorySeconds) {
    // The delegate runs before this function returns. The null handle that follows is therefore no
    // failure here, unlike the null above, where no delegate was called.
    onSuccess.invoke(service->mLastRoom ? ns::Value(service->mLastRoom) : ns::Value());
    return nullptr;
  }
  return service->getAction(
      "chat_room_instances/show", Parameters(),
      ZDDelegate(service, &ZDChatRoomInstanceService::_onLoadedLastJoinedChatRoom, onSuccess), onFailure, 0,
      nullptr);
}

void ZDChatRoomInstanceService::_onLoadedLastJoinedChatRoom(const ns::Value& series,
                                                            const ns::Value& nextCall) {
  // Stamped whatever the reply holds, so "no last room" is also remembered for the full period
  // instead of being asked again on each call.
  mLastUpdateOfLastRoom = monotonicNow();
  const auto rooms = series.objectAs<ZDPaginatedSeries>();
  // An empty series, one of two or more, a reply that is no series, or a single object of another
  // class all leave no last room.
  mLastRoom = rooms && rooms->count() == 1 ? ns::Value(rooms->objectAtIndex(0)).objectAs<ZDChatRoomInstance>()
                                           : nullptr;
  // The caller gets the room itself or nil, not the series, which matches the answer given from
  // memory.
  passOn(nextCall, mLastRoom ? ns::Value(mLastRoom) : ns::Value());
}

ns::Ref<ZDChatRoomInstance> ZDChatRoomInstanceService::getCachedLastRoomJoined() {
  ZDChatRoomInstanceService* service = sharedInstance();
  // Age is not checked here, so the room may be older than the period loadLastRoomJoined accepts.
  return service != nullptr ? service->mLastRoom : nullptr;
}

double ZDChatRoomInstanceService::getTimeSinceLastRoomUpdated() const {
  // Infinity is never below the limit, so the first load always goes to the server.
  if (!mLastUpdateOfLastRoom) return std::numeric_limits<double>::infinity();
  return monotonicNow() - *mLastUpdateOfLastRoom;
}
