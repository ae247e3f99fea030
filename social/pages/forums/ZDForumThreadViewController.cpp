// The posts of a forum thread.
#include "social/pages/forums/ZDForumThreadViewController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/forums/ZDPostNewMessage.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/forums/ZDForumService.h"

namespace {

// Gives an empty string both for a missing resource and for one without an id, so callers can pass
// what they have without testing it.
std::string idOf(const ZDResource* resource) {
  return resource != nullptr ? resource->resourceId().value_or("") : "";
}

}  // namespace

ns::Ref<ZDForumThreadViewController> ZDForumThreadViewController::page() {
  return ns::Ref<ZDForumThreadViewController>::adopt(new ZDForumThreadViewController());
}

// The loader gives back a general view controller, so the cast also catches a page of another
// class registered under the name; the result is then null and callers have to test it.
ns::Ref<ZDForumThreadViewController> ZDForumThreadViewController::threadView(ns::Ref<ZDForumThread> thread,
                                                                             ns::Ref<ZDForumTopic> topic) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ForumThreadView");
  ns::Ref<ZDForumThreadViewController> made(dynamic_cast<ZDForumThreadViewController*>(loaded.get()));
  if (!made) return nullptr;
  made->setThread(std::move(thread));
  made->setTopic(std::move(topic));
  return made;
}

// The thread and the button can arrive in either order, as the button comes only when its cell's
// layout is loaded. Both setters therefore bring the button up to date, and whichever runs last
// has both to work with.
void ZDForumThreadViewController::setThread(ns::Ref<ZDForumThread> thread) {
  mThread = std::move(thread);
  setTitle(mThread ? mThread->title() : std::string());
  setSubscribeButtonForSubscriptionStatus(mThread && mThread->isSubscribed());
}

void ZDForumThreadViewController::setSubscribeButton(ns::Ref<ui::Button> button) {
  mSubscribeButton = std::move(button);
  setSubscribeButtonForSubscriptionStatus(mThread && mThread->isSubscribed());
}

void ZDForumThreadViewController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  // The thread may have changed while another page was in front, so the title and the button are
  // read from it again at each appearance.
  setTitle(mThread ? mThread->title() : std::string());
  setSubscribeButtonForSubscriptionStatus(mThread && mThread->isSubscribed());
  // A locked thread gets no reply button, and neither does a page told to hide its buttons.
  if (mHideSubscribeAndReplyButtons || (mThread && mThread->isLocked())) return;
  auto reply =
      ns::make<ui::BarButtonItem>(ZDImageLoader::loadImage(kReplyImage), ui::BarButtonItemStyle::Plain);
  // The action holds the page weakly because the page's navigation item holds the button.
  ns::Weak<ZDForumThreadViewController> weak(this);
  reply->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDForumThreadViewController> page = weak.lock()) page->_reply();
      },
      this);
  navigationItem().setRightBarButtonItem(reply);
}

void ZDForumThreadViewController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDForumThreadViewController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ZDForumService::getPostsForThread(idOf(mThread.get()), page, onSuccess, onFailure);
}

void ZDForumThreadViewController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDForumPost::Class(), "ForumPost");
}

void ZDForumThreadViewController::_reply() {
  // The lock is tested again here, since the thread can become locked after the reply button was
  // put up.
  if (mThread && mThread->isLocked()) {
    ZDShowOkAlert("Thread is Locked", "Cannot post in thread. It is locked.", "Ok");
    return;
  }
  ui::NavigationController* navigation = navigationController();
  if (navigation == nullptr) return;
  if (ns::Ref<ZDPostNewMessage> form = ZDPostNewMessage::postNewMessageInThread(mThread, mTopic))
    navigation->pushViewController(form, true);
}

// ---- Subscription ----

void ZDForumThreadViewController::_subscribe() {
  if (!mThread) return;
  // The loading screen stays up until one of the two callbacks below hides it, so every outcome of
  // the request has to reach one of them.
  showLoadingScreen();
  const ZDDelegate onSuccess(this, &ZDForumThreadViewController::_subscriptionChanged);
  const ZDDelegate onFailure(this, &ZDForumThreadViewController::_subscriptionFailed);
  // The thread's present state chooses the request, so one button serves both ways. The state
  // itself is left alone until the service reports success.
  if (mThread->isSubscribed()) {
    ZDForumService::unsubscribeFromThread(idOf(mThread.get()), idOf(mTopic.get()), onSuccess, onFailure);
  } else {
    ZDForumService::subscribeToThread(idOf(mThread.get()), idOf(mTopic.get()), onSuccess, onFailure);
  }
}

void ZDForumThreadViewController::_subscriptionChanged(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  if (!mThread) return;
  // The answer's values are not read: success means that the opposite of the old state now holds.
  // This counts on nothing else having changed the flag while the request was running.
  mThread->setSubscribed(!mThread->isSubscribed());
  setSubscribeButtonForSubscriptionStatus(mThread->isSubscribed());
}

void ZDForumThreadViewController::_subscriptionFailed(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  // After a failure the flag still has its old value, so it tells which request was made: a
  // subscribed thread means that unsubscribing failed.
  const bool subscribed = mThread && mThread->isSubscribed();
  ZDShowOkAlert("Error Occurred",
                std::string("Could not ") + (subscribed ? "unsubscribe from" : "subscribe to") +
                    " thread. Please try again later.",
                "Ok");
}

void ZDForumThreadViewController::setSubscribeButtonForSubscriptionStatus(bool subscribed) {
  // Without a button there is nothing to show yet; setSubscribeButton calls this again when it
  // arrives.
  if (!mSubscribeButton) return;
  mSubscribeButton->setTitle(std::string(subscribed ? kSubscribedTitle : kUnsubscribedTitle),
                             ui::ControlState::Normal);
  ns::Ref<ui::Image> star = ZDImageLoader::loadImage(subscribed ? kSubscribedImage : kUnsubscribedImage);
  // The same star is set for each state so that a pressed or disabled button does not fall back to
  // another picture.
  for (ui::ControlState state : {ui::ControlState::Normal, ui::ControlState::Highlighted,
                                 ui::ControlState::Selected, ui::ControlState::Disabled}) {
    mSubscribeButton->setImage(star, state);
  }
}

// ---- A post's author ----

void ZDForumThreadViewController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* post = dynamic_cast<ZDForumPost*>(item);
  // The active navigation controller is used here, not this page's own as in _reply, and the
  // profile is made for that same controller.
  ui::NavigationController* navigation = ZuraDuzav::getActiveNavigationController();
  if (post == nullptr || navigation == nullptr || !post->author()) return;
  ns::Ref<ZDUser> author = post->author();
  ns::Ref<ui::ViewController> profile = ZDProfileController::getProfileControllerForUser(*author, navigation);
  auto* reporting = dynamic_cast<ZDProfileController*>(profile.get());
  if (reporting == nullptr) return;
  // The profile gets the post's id and this page before it is pushed, so that a report made from
  // it can name the post.
  reporting->setReportUserForumPost(post->resourceId().value_or(""));
  reporting->setForumThreadView(ns::Ref<ui::ViewController>(this));
  // A framed controller is also told whose profile is being opened; any other gets a plain push.
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigation)) {
    framed->pushViewControllerInContextOfUser(profile, true, std::move(author));
  } else {
    navigation->pushViewController(profile, true);
  }
}
