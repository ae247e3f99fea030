// The chat room list page.
#include "social/pages/chat/ZDSelectChatRoomDefinitionController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/chat/ZDSelectChatRoomInstanceController.h"
#include "social/services/chat/ZDChatRoomDefinition.h"
#include "social/services/chat/ZDChatRoomDefinitionService.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"

// Lists kinds of chat rooms and leads from a kind to a room. The index action fetches the kinds
// with the three include flags; a tapped kind starts a second request, answered in
// onLoadedInstances or onFailedLoadingInstances. A single room is joined directly, several go to
// the instance list page, and none is treated as a failure. The room joined last comes from the
// service's cache, and both the top row and the button use it.
ns::Ref<ZDSelectChatRoomDefinitionController> ZDSelectChatRoomDefinitionController::page() {
  return ns::Ref<ZDSelectChatRoomDefinitionController>::adopt(new ZDSelectChatRoomDefinitionController());
}

ZDSelectChatRoomDefinitionController::ZDSelectChatRoomDefinitionController() { setTitle("Chat Rooms"); }

// The flags are read when the request is made, so a change made later has no effect on a list
// already asked for.
void ZDSelectChatRoomDefinitionController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure) {
  ZDChatRoomDefinitionService::getPage(1, includeGlobalRooms_, includeDeveloperRooms_, includeApplicationRooms_, true,
                                       onSuccess, onFailure);
}

// Both types are mapped because the last visited room puts a room row among the rows of kinds.
void ZDSelectChatRoomDefinitionController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDChatRoomDefinition::Class(), "ChatRoomDefinition");
  map.addResource(ZDChatRoomInstance::Class(), "ChatRoomInstance");
}

void ZDSelectChatRoomDefinitionController::viewWillAppear(bool animated) {
  ZDChatRoomJoiningPage::viewWillAppear(animated);
  showLastVisitedRoom();
}

void ZDSelectChatRoomDefinitionController::showLastVisitedRoom() {
  ns::Ref<ZDChatRoomInstance> lastRoom = ZDChatRoomInstanceService::getCachedLastRoomJoined();
  // Until the list has sections there is nothing to put the room above.
  if (!lastRoom || !mSections || mSections->empty()) return;
  ZDPaginatedSeries* first = mSections->front()->page();
  // The count is checked before row 0 is read. The cast tells a room from a kind: a lone kind
  // keeps its section and the room gets a new one above it, while a lone room is replaced, so
  // coming back does not pile up sections.
  if (first != nullptr && first->count() == 1 &&
      dynamic_cast<ZDChatRoomInstance*>(first->objectAtIndex(0).get()) != nullptr) {
    first->setObjects({lastRoom});
  } else {
    insertSection(ZDTableSectionDescription::sectionWithTitleAndCell(kLastVisitedRoomTitle, lastRoom), 0);
  }
  reloadTableData();
}

void ZDSelectChatRoomDefinitionController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* definition = dynamic_cast<ZDChatRoomDefinition*>(item);
  if (definition == nullptr) {
    ZDChatRoomJoiningPage::onCellWasClicked(item, path);
    return;
  }
  showLoadingScreen();
  ZDChatRoomInstanceService::getPage(
      1, *definition, ZDDelegate(this, &ZDSelectChatRoomDefinitionController::onLoadedInstances),
      ZDDelegate(this, &ZDSelectChatRoomDefinitionController::onFailedLoadingInstances));
}

void ZDSelectChatRoomDefinitionController::onLoadedInstances(const ns::Value& reply, const ns::Value&) {
  // The reply can arrive after the player has left the tab; joining or pushing then would act on a
  // page out of sight.
  if (isInHiddenTab()) {
    hideLoadingScreen();
    return;
  }
  ns::Ref<ZDPaginatedSeries> rooms = reply.objectAs<ZDPaginatedSeries>();
  // A reply without a page counts as zero rooms and takes the failure path.
  const size_t count = rooms ? rooms->count() : 0;
  if (count == 0) {
    onFailedLoadingInstances(ns::Value(), ns::Value());
  } else if (count == 1) {
    joinRoom(ns::Value(rooms->objectAtIndex(0)).objectAs<ZDChatRoomInstance>());
  } else {
    hideLoadingScreen();
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("SelectChatRoomInstance");
    auto* instances = dynamic_cast<ZDSelectChatRoomInstanceController*>(loaded.get());
    ui::NavigationController* navigation = navigationController();
    if (instances == nullptr || navigation == nullptr) return;
    // Handed over before the push, since that page makes no request of its own.
    instances->setPreLoadedChatRoomInstances(rooms);
    navigation->pushViewController(loaded, true);
  }
}

void ZDSelectChatRoomDefinitionController::onFailedLoadingInstances(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ui::NavigationController* navigation = navigationController();
  // An error page already showing is not covered by a second one.
  if (navigation == nullptr || isShowingErrorPage()) return;
  pushErrorPage(*navigation, kRoomsFailedMessage);
}

void ZDSelectChatRoomDefinitionController::onClickedButton() {
  ns::Ref<ZDChatRoomInstance> lastRoom = ZDChatRoomInstanceService::getCachedLastRoomJoined();
  if (!lastRoom) return;
  showLoadingScreen();
  joinRoom(lastRoom);
}
