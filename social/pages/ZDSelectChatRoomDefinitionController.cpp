// The chat room list page.
#include "pages/ZDSelectChatRoomDefinitionController.h"

// Makes the chat room list page, with every kind of room included and no choice made yet.
ns::Ref<ZDSelectChatRoomDefinitionController> ZDSelectChatRoomDefinitionController::page() {
  return ns::Ref<ZDSelectChatRoomDefinitionController>::adopt(new ZDSelectChatRoomDefinitionController());
}
