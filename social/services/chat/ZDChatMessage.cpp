// ZDChatMessage: its class object and field map.
#include "social/services/chat/ZDChatMessage.h"

#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Ties the element "chat_message" to its class through a definition built on the first call and
// shared by later ones. The map pairs each reply field with the setter that receives its text,
// while the author is a nested resource and reaches its setter as an object.
const ZDResourceClass& ZDChatMessage::Class() {
  static const ZDResourceClassDefinition<ZDChatMessage> instance(
      "ZDChatMessage", "chat_message", "zuraduzav_chat_message_discovered",
      [] { return static_cast<ZDService*>(ZDChatMessageService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("message", &ZDChatMessage::setMessage);
        map.addField("date", &ZDChatMessage::setDate);
        map.addField("player_current_game_icon_url", &ZDChatMessage::setPlayerCurrentGameIconUrl);
        map.addField("local_user_owns_application", &ZDChatMessage::setDoesLocalPlayerOwnGame);
        map.addNestedResourceField("user", &ZDChatMessage::setUser, nullptr, ZDUser::Class());
      });
  return instance;
}

void ZDChatMessage::setDoesLocalPlayerOwnGame(const std::string& flag) {
  // The flag comes as text and is kept as a bool; with no such field in the reply it stays false.
  doesLocalPlayerOwnGame_ = ZDArchiveValues::flagFromText(flag);
}
