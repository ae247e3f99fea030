// ZDChatRoomInstance: its class object and field map.
#include "social/services/chat/ZDChatRoomInstance.h"

#include "platform/ns/collections/Value.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes one room to the resource system through a shared object built on the first call. Names
// and types are stored as text, whereas the two head counts pass through setters that turn the
// reply's text into integers.
const ZDResourceClass& ZDChatRoomInstance::Class() {
  static const ZDResourceClassDefinition<ZDChatRoomInstance> instance(
      "ZDChatRoomInstance", "chat_room_instance", "zuraduzav_chat_room_instance_discovered",
      [] { return static_cast<ZDService*>(ZDChatRoomInstanceService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("room_name", &ZDChatRoomInstance::setRoomName);
        map.addField("num_users_in_room", &ZDChatRoomInstance::setNumUsersInRoom);
        map.addField("max_num_users_in_room", &ZDChatRoomInstance::setMaxNumUsersInRoom);
        map.addField("room_type", &ZDChatRoomInstance::setRoomType);
      });
  return instance;
}

void ZDChatRoomInstance::setNumUsersInRoom(const std::string& count) {
  // The conversion goes through ns::Value, so "12" is stored as 12. Without this field in the
  // reply the count stays 0, which therefore does not prove that the room is empty.
  numUsersInRoom_ = ns::Value(count).intValue();
}

void ZDChatRoomInstance::setMaxNumUsersInRoom(const std::string& count) {
  maxNumUsersInRoom_ = ns::Value(count).intValue();
}
