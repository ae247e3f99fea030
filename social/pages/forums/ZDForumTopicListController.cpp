// The forum topic list.
#include "social/pages/forums/ZDForumTopicListController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDSelectChatRoomDefinitionPageBase.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/forums/ZDForumThreadListController.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/forums/ZDForumTopic.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

// Lists a game's forum topics and routes a tapped row onwards. The index action settles which game
// applies and asks the forum service for its topics; the resource map then ties each topic to a
// "ForumTopic" row. A tap goes by the topic's id: with one, the thread list is pushed, without
// one, the chat room chooser.
ns::Ref<ZDForumTopicListController> ZDForumTopicListController::page() {
  return ns::Ref<ZDForumTopicListController>::adopt(new ZDForumTopicListController());
}

ns::Ref<ZDForumTopicListController> ZDForumTopicListController::topicBrowser() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ForumTopicList");
  // The cast gives null when the name loads nothing or a page of another class, so callers must
  // test the result.
  return ns::Ref<ZDForumTopicListController>(dynamic_cast<ZDForumTopicListController*>(loaded.get()));
}

void ZDForumTopicListController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ns::Ref<ZDGameProfilePageInfo> game(zd_page_context::contextGame(*this));
  // The stack's own game comes first; the running game is only the fallback. With neither, or with
  // a game that has no id, the request goes out with an empty application id.
  if (!game) game = ZuraDuzav::localGameProfileInfo();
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
  if (topic->resourceId()) {
    if (ns::Ref<ZDForumThreadListController> threads =
            ZDForumThreadListController::threadBrowser(ns::Ref<ZDForumTopic>(topic)))
      navigation->pushViewController(threads, true);
    return;
  }
  ns::Ref<ui::ViewController> rooms = ZDControllerLoader::load("SelectChatRoomDefinition");
  auto* chooser = dynamic_cast<ZDSelectChatRoomDefinitionPageBase*>(rooms.get());
  if (chooser == nullptr) return;
  // The three flags are set before the push, so the chooser already knows its scope when it
  // appears: global rooms only.
  chooser->setIncludeGlobalRooms(true);
  chooser->setIncludeApplicationRooms(false);
  chooser->setIncludeDeveloperRooms(false);
  navigation->pushViewController(rooms, true);
}
