// Joining a chat room from a room list.
#include "social/pages/chat/ZDChatRoomJoiningPage.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/pages/chat/ZDSelectChatRoomInstanceController.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"

// Takes a tapped room through a join request to the room's page. A tap puts up the loading screen
// and calls joinRoom, which hands the service one callback for success and one for failure; both
// hide the loading screen before they decide anything else. In a hidden tab no request is sent, so
// joinRoom takes the loading screen down itself, as no callback will come to do it.
void ZDChatRoomJoiningPage::joinRoom(ns::Ref<ZDChatRoomInstance> room) {
  if (isInHiddenTab()) {
    hideLoadingScreen();
    return;
  }
  ZDChatRoomInstanceService::attemptToJoinRoom(std::move(room), false,
                                               ZDDelegate(this, &ZDChatRoomJoiningPage::_joinedRoom),
                                               ZDDelegate(this, &ZDChatRoomJoiningPage::_failedJoiningRoom));
}

void ZDChatRoomJoiningPage::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* room = dynamic_cast<ZDChatRoomInstance*>(item);
  if (room == nullptr) return;
  showLoadingScreen();
  joinRoom(ns::Ref<ZDChatRoomInstance>(room));
}

void ZDChatRoomJoiningPage::_joinedRoom(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ui::NavigationController* navigation = navigationController();
  if (isInHiddenTab() || navigation == nullptr) return;
  // The reply is not read: the room to show is the one the service has cached as last joined.
  ZDSelectChatRoomInstanceController::pushChatRoom(ZDChatRoomInstanceService::getCachedLastRoomJoined(), *navigation);
}

void ZDChatRoomJoiningPage::_failedJoiningRoom(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ui::NavigationController* navigation = navigationController();
  // An error page already on the stack stays on top; the room-full page is not pushed over it.
  if (navigation == nullptr || isShowingErrorPage()) return;
  ZDSelectChatRoomInstanceController::pushRoomFullScreen(*navigation);
}

bool ZDChatRoomJoiningPage::isShowingErrorPage() const {
  ui::NavigationController* navigation = navigationController();
  return navigation != nullptr && ZuraDuzav::isShowingErrorScreenInNavController(*navigation);
}

void ZDChatRoomJoiningPage::pushErrorPage(ui::NavigationController& navigation, const std::string& message) {
  ns::Ref<ZDDeadEndErrorController> error = ZDDeadEndErrorController::deadEndErrorWithMessage(message);
  if (error) navigation.pushViewController(error, true);
}
