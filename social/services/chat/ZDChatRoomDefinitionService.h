// ZDChatRoomDefinitionService: lists the kinds of chat room the player may enter, filtered by the
// four include flags. The list is one reply: the page asked for is never sent. Replies hold room
// definitions and room instances (the last visited room). Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDChatRoomDefinitionService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDChatRoomDefinitionService* sharedInstance();

  // GET "chat_room_definitions.xml" with "include_global_rooms", "include_application_rooms",
  // "include_developer_rooms", "include_last_visited_room"; notice "Downloaded Chat Rooms".
  static ns::Ref<ZDRequestHandle> getPage(int page, bool includeGlobalRooms, bool includeDeveloperRooms,
                                          bool includeApplicationRooms, bool includeLastVisitedRoom,
                                          const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Every kind of room and the last visited one.
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDChatRoomDefinitionService() = default;
  ~ZDChatRoomDefinitionService() override = default;
};
