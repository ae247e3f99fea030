// ZDChatRoomDefinitionService: the definitions call and the service's name map.
#include "social/services/chat/ZDChatRoomDefinitionService.h"

#include "social/foundation/common/ZDLog.h"
#include "social/services/chat/ZDChatRoomDefinition.h"
#include "social/services/chat/ZDChatRoomInstance.h"

namespace {

// Keeps the single service object and asks the server which kinds of room can be listed. The calls
// are static and go through that object, so the service must be started first. getIndexOnSuccess
// is getPage with every filter switched on.
ns::Ref<ZDChatRoomDefinitionService> gChatRoomDefinitionService;

}  // namespace

void ZDChatRoomDefinitionService::initializeService() { initializeServiceIn(gChatRoomDefinitionService); }
void ZDChatRoomDefinitionService::shutdownService() { gChatRoomDefinitionService = nullptr; }
ZDChatRoomDefinitionService* ZDChatRoomDefinitionService::sharedInstance() {
  return gChatRoomDefinitionService.get();
}

void ZDChatRoomDefinitionService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("chat_room_definition", ZDChatRoomDefinition::Class());
  // Instances are mapped here too because a reply can include the last visited room, which is an
  // instance and not a definition.
  map.addResource("chat_room_instance", ZDChatRoomInstance::Class());
}

ns::Ref<ZDRequestHandle> ZDChatRoomDefinitionService::getPage(
    int, bool includeGlobalRooms, bool includeDeveloperRooms, bool includeApplicationRooms,
    bool includeLastVisitedRoom, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChatRoomDefinitionService* service = sharedInstance();
  if (service == nullptr) {
    ZDLog("ZDChatRoomDefinitionService::getPage before the service started: refused");
    // Neither delegate is called on this path; the null handle is the caller's one sign of
    // refusal.
    return nullptr;
  }
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  parameters->io("include_global_rooms", includeGlobalRooms);
  parameters->io("include_application_rooms", includeApplicationRooms);
  parameters->io("include_developer_rooms", includeDeveloperRooms);
  parameters->io("include_last_visited_room", includeLastVisitedRoom);
  return service->getAction("chat_room_definitions.xml", parameters, onSuccess, onFailure, 2,
                            ZDNotificationData::foreGroundDataWithText("Downloaded Chat Rooms"));
}

ns::Ref<ZDRequestHandle> ZDChatRoomDefinitionService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                        const ZDDelegate& onFailure) {
  // The 1 fills the unused page argument. The four flags are adjacent bools in the order global,
  // developer, application, last visited, so swapped arguments would still compile.
  return getPage(1, true, true, true, true, onSuccess, onFailure);
}
