// ZDChatRoomDefinition: its class object and field map.
#include "social/services/chat/ZDChatRoomDefinition.h"

#include "social/services/chat/ZDChatRoomDefinitionService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes a room definition to the resource system through one shared object, built on the first
// call. Both fields are stored as plain text, so an unfamiliar room type is kept and simply
// matches none of the three type tests.
const ZDResourceClass& ZDChatRoomDefinition::Class() {
  static const ZDResourceClassDefinition<ZDChatRoomDefinition> instance(
      "ZDChatRoomDefinition", "chat_room_definition", "zuraduzav_chat_room_definition_discovered",
      [] { return static_cast<ZDService*>(ZDChatRoomDefinitionService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("room_name", &ZDChatRoomDefinition::setRoomName);
        map.addField("room_type", &ZDChatRoomDefinition::setRoomType);
      });
  return instance;
}
