// The threads of a forum topic.
#include "social/pages/forums/ZDForumThreadListController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/forums/ZDForumThreadViewController.h"
#include "social/pages/forums/ZDPostNewMessage.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/forums/ZDForumThread.h"

// Lists a topic's threads and leads on to a thread's posts or to the form for a new one. The page
// is loaded by name and then given its topic, whose id each request uses, so the topic must be set
// before the list loads. Opening the form sets a flag that makes the list reload when shown again.
ns::Ref<ZDForumThreadListController> ZDForumThreadListController::page() {
  return ns::Ref<ZDForumThreadListController>::adopt(new ZDForumThreadListController());
}

ns::Ref<ZDForumThreadListController> ZDForumThreadListController::threadBrowser(ns::Ref<ZDForumTopic> topic) {
  if (!topic || topic->resourceId().value_or("").empty()) {
    ZDLog("no thread list for a forum topic without an id");
    return nullptr;
  }
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ForumThreadList");
  ns::Ref<ZDForumThreadListController> made(dynamic_cast<ZDForumThreadListController*>(loaded.get()));
  if (made) made->setTopic(std::move(topic));
  return made;
}

void ZDForumThreadListController::setTopic(ns::Ref<ZDForumTopic> topic) {
  mTopic = std::move(topic);
  setTitle(mTopic ? mTopic->title() : std::string());
}

void ZDForumThreadListController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  auto compose = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Compose);
  // The button is kept by this page's own navigation item, so a strong reference in its action
  // would keep the page alive through itself.
  ns::Weak<ZDForumThreadListController> weak(this);
  compose->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDForumThreadListController> list = weak.lock()) list->_post();
      },
      this);
  navigationItem().setRightBarButtonItem(compose);
}

void ZDForumThreadListController::viewDidAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
  // Cleared only after the base class has run, so that the flag still answers for a refresh while
  // the page is appearing.
  mJustPosted = false;
}

void ZDForumThreadListController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDForumThreadListController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  // Without a topic the request goes out with an empty id.
  ZDForumService::getThreadsForTopic(mTopic ? mTopic->resourceId().value_or("") : "", page, onSuccess,
                                     onFailure);
}

void ZDForumThreadListController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDForumThread::Class(), "ForumThread");
}

void ZDForumThreadListController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* thread = dynamic_cast<ZDForumThread*>(item);
  ui::NavigationController* navigation = navigationController();
  if (thread == nullptr || navigation == nullptr) return;
  if (ns::Ref<ZDForumThreadViewController> posts =
          ZDForumThreadViewController::threadView(ns::Ref<ZDForumThread>(thread), mTopic))
    navigation->pushViewController(posts, true);
}

void ZDForumThreadListController::_post() {
  ui::NavigationController* navigation = navigationController();
  if (navigation == nullptr) return;
  ns::Ref<ZDPostNewMessage> form = ZDPostNewMessage::postNewMessageInTopic(mTopic);
  if (!form) return;
  // Set only once the form exists, so a form that could not be made causes no reload. It records
  // that the form was opened, not that something was posted: going back without posting reloads
  // the list too.
  mJustPosted = true;
  navigation->pushViewController(form, true);
}
