// The instance list page.
#include "social/pages/chat/ZDSelectChatRoomInstanceController.h"

#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/chat/ZDChatRoomController.h"

// Lists rooms fetched beforehand: the opener stores them with setPreLoadedChatRoomInstances, and
// the index action passes them to the success delegate without a request. The two static push
// methods use no page state and work on whichever stack they are given.
ns::Ref<ZDSelectChatRoomInstanceController> ZDSelectChatRoomInstanceController::page() {
  return ns::Ref<ZDSelectChatRoomInstanceController>::adopt(new ZDSelectChatRoomInstanceController());
}

ZDSelectChatRoomInstanceController::ZDSelectChatRoomInstanceController() { setTitle("Rooms"); }

void ZDSelectChatRoomInstanceController::pushChatRoom(ns::Ref<ZDChatRoomInstance> room,
                                                      ui::NavigationController& navigation) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ChatRoom");
  auto* chat = dynamic_cast<ZDChatRoomController*>(loaded.get());
  if (chat == nullptr) return;
  // The room is set before the push, so the chat page has it by the time it is shown.
  chat->setRoomInstance(std::move(room));
  navigation.pushViewController(loaded, true);
}

void ZDSelectChatRoomInstanceController::pushRoomFullScreen(ui::NavigationController& navigation) {
  pushErrorPage(navigation, kRoomFullMessage);
}

// With no rooms stored, success is still reported, with an empty value; the failure delegate is
// not used.
void ZDSelectChatRoomInstanceController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate&) {
  onSuccess.invoke(mPreLoadedChatRoomInstances ? ns::Value(mPreLoadedChatRoomInstances) : ns::Value());
}

void ZDSelectChatRoomInstanceController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDChatRoomInstance::Class(), "ChatRoomInstance");
}
