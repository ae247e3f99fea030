// ZDChatRoomInstanceService: the rooms of a room definition, joining one, and the room the player
// last joined. The last room is answered from memory for 10 s after a join or a "show" reply set it;
// that time runs on the main run loop's monotonic clock, so changes of the wall clock move nothing.
//
//   no room known --join succeeded / show replied--> lastRoom set, fresh for 10 s --> stale (asks again)
//
// A join in flight keeps its room and rejoin flag until the next join; a failed join changes no
// last room. Main thread.
#pragma once

#include <optional>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/chat/ZDChatRoomInstance.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDChatRoomInstanceService final : public ZDService {
 public:
  // How long a known last room is answered without asking the server.
  static constexpr double kLastRoomMemorySeconds = 10.0;

  static void initializeService();
  static void shutdownService();
  static ZDChatRoomInstanceService* sharedInstance();

  // GET "chat_room_instances.xml" with "chat_room_definition_id" and "page"; notice "Downloaded
  // Room Instances".
  static ns::Ref<ZDRequestHandle> getPage(int page, const ZDResource& definition, const ZDDelegate& onSuccess,
                                          const ZDDelegate& onFailure);
  // GET "chat_room_instances/join" with "chat_room_instance_id"; notice "Joined Chat Room". On
  // success a first join (not a rejoin) clears the chat-message cache and polls at once; the room
  // becomes the last room; then onSuccess gets the reply.
  static ns::Ref<ZDRequestHandle> attemptToJoinRoom(ns::Ref<ZDChatRoomInstance> room, bool rejoining,
                                                    const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The last room (or nil) at once while it is fresh; else GET "chat_room_instances/show", whose
  // reply sets it (a reply of exactly one room, else nil) before onSuccess gets it. The handle, or
  // null when answered from memory.
  static ns::Ref<ZDRequestHandle> loadLastRoomJoined(const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure);
  // The last room without a request; null when none is known.
  static ns::Ref<ZDChatRoomInstance> getCachedLastRoomJoined();

  // Seconds since the last room was set from the server; infinite when it never was.
  double getTimeSinceLastRoomUpdated() const;
  ns::Ref<ZDChatRoomInstance> lastRoom() const { return mLastRoom; }
  ns::Ref<ZDChatRoomInstance> roomJoining() const { return mRoomJoining; }
  bool rejoiningRoom() const { return mRejoiningRoom; }

  void _onJoinedChatRoom(const ns::Value& series, const ns::Value& nextCall);
  void _onLoadedLastJoinedChatRoom(const ns::Value& series, const ns::Value& nextCall);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDChatRoomInstanceService() = default;
  ~ZDChatRoomInstanceService() override = default;

  ns::Ref<ZDChatRoomInstance> mLastRoom;
  ns::Ref<ZDChatRoomInstance> mRoomJoining;
  bool mRejoiningRoom = false;
  // Monotonic seconds of the run loop's clock; none before the first update.
  std::optional<double> mLastUpdateOfLastRoom;
};
