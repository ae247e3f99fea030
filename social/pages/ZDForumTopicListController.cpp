// The forum topic list.
#include "pages/ZDForumTopicListController.h"

#include "core/ZDSelectChatRoomDefinitionPageBase.h"
#include "core/ZuraDuzav.h"
#include "pages/ZDForumThreadListController.h"
#include "pages/ZDPageContext.h"
#include "services/ZDForumService.h"
#include "services/ZDForumTopic.h"
#include "services/ZDGameProfilePageInfo.h"
#include "ui/NavigationController.h"
#include "ui/ZDControllerLoader.h"

// Lists the forum topics of one game and opens what a clicked topic stands for. The index action
// asks the forum service for the topics, the resource map ties each topic to its "ForumTopic"
// cell, and a click pushes either a thread list or the chat room chooser.
ns::Ref<ZDForumTopicListController> ZDForumTopicListController::page() {
  return ns::Ref<ZDForumTopicListController>::adopt(new ZDForumTopicListController());
}

ns::Ref<ZDForumTopicListController> ZDForumTopicListController::topicBrowser() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ForumTopicList");
  // A page that is missing or of another class gives a null result.
  return ns::Ref<ZDForumTopicListController>(dynamic_cast<ZDForumTopicListController*>(loaded.get()));
}

void ZDForumTopicListController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ns::Ref<ZDGameProfilePageInfo> game(zd_page_context::contextGame(*this));
  // The game the page was opened for comes first; the local game is the fallback.
  if (!game) game = ZuraDuzav::localGameProfileInfo();
  // With no game, or a game without an id, the request still goes out with an empty id.
  const std::string applicationId = game ? game->resourceId().value_or("") : "";
  ZDForumService::getTopicsForApplication(applicationId, onSuccess, onFailure);
}

void ZDForumTopicListController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDForumTopic::Class(), "ForumTopic");
}

void ZDForumTopicListController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* topic = dynamic_cast<ZDForumTopic*>(item);
  ui::NavigationController* navigation = navigationController();
  if (topic == nullptr || navigation == nullptr) return;
  // The same test picks the row's icon in ZDForumTopicCell, so keep the two in step: an id means
  // threads, none means chat rooms.
  if (topic->resourceId()) {
    if (ns::Ref<ZDForumThreadListController> threads =
            ZDForumThreadListController::threadBrowser(ns::Ref<ZDForumTopic>(topic)))
      navigation->pushViewController(threads, true);
    // Returns even when no thread page was made, so such a topic never opens the chat rooms.
    return;
  }
  ns::Ref<ui::ViewController> rooms = ZDControllerLoader::load("SelectChatRoomDefinition");
  auto* chooser = dynamic_cast<ZDSelectChatRoomDefinitionPageBase*>(rooms.get());
  if (chooser == nullptr) return;
  // The chooser is set to global rooms only, before it is pushed and can load its view.
  chooser->setIncludeGlobalRooms(true);
  chooser->setIncludeApplicationRooms(false);
  chooser->setIncludeDeveloperRooms(false);
  navigation->pushViewController(rooms, true);
}
