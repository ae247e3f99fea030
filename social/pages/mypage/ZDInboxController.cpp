// The inbox lists: filtering, unread counts, row taps, deleting and starting conversations.
#include "social/pages/mypage/ZDInboxController.h"

#include <algorithm>
#include <vector>

#include "platform/ui/views/NavigationController.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/forums/ZDForumThreadViewController.h"
#include "social/pages/mypage/ZDInboxCell.h"
#include "social/services/conversations/ZDConversation.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/forums/ZDForumTopic.h"
#include "social/services/mypage/ZDSubscriptionService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Runs a list of subscriptions and the conversations started from it. Each downloaded series is
// first filtered through keepsSubscription, and the unread rows of a series are counted and passed
// to publishUnreadCount; both hooks come from the subclass. Taps push a thread or conversation
// page, while the delete action goes through a sheet to the server and ends in a reload. The
// pending user switches the page into its other mode: while it is set, autoLoadData is false and
// viewDidAppear starts the conversation, and either reply clears it.
void ZDInboxController::beginConversationWith(ns::Ref<ZDUser> user) {
  mPendingConversationUser = std::move(user);
}

void ZDInboxController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDSubscriptionService::getSubscriptionsPage(1, onSuccess, onFailure);
}

void ZDInboxController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                              const ZDDelegate& onFailure) {
  ZDSubscriptionService::getSubscriptionsPage(page, onSuccess, onFailure);
}

void ZDInboxController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDSubscription::Class(), "Inbox");
}

void ZDInboxController::onBeforeResourcesProcessed(ZDPaginatedSeries& series) {
  ZDTableSequenceControllerHelper::onBeforeResourcesProcessed(series);
  ZDPaginatedSeries::Objects kept = series.objects();
  // The server's page mixes both kinds, so the series is narrowed here, before it is processed
  // into rows. Objects that aren't subscriptions are dropped as well. A page may therefore end up
  // shorter than the server sent it, or empty.
  std::erase_if(kept, [this](const ns::Ref<ns::Object>& object) {
    auto* subscription = dynamic_cast<ZDSubscription*>(object.get());
    return subscription == nullptr || !keepsSubscription(*subscription);
  });
  series.setObjects(std::move(kept));
}

void ZDInboxController::onResourcesDownloaded(ZDPaginatedSeries& series) {
  ZDTableSequenceControllerHelper::onResourcesDownloaded(series);
  // Counts subscriptions that have unread posts, not the posts themselves: unread counts of 3, 0
  // and 1 publish 2.
  const auto unread = std::count_if(series.begin(), series.end(), [](const ns::Ref<ns::Object>& object) {
    auto* subscription = dynamic_cast<ZDSubscription*>(object.get());
    return subscription != nullptr && subscription->unreadCount() > 0;
  });
  publishUnreadCount(static_cast<int>(unread));
}

void ZDInboxController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* subscription = dynamic_cast<ZDSubscription*>(item);
  ui::NavigationController* navigation = navigationController();
  // A tap on an expanded action row is ignored here; its button arrives through
  // actionPressedForTag instead.
  if (subscription == nullptr || navigation == nullptr || cellTypeAtIndexPath(path) == kExpandedCell) return;
  if (subscription->isForumThread()) {
    // The subscription carries only the topic's id, so a topic holding just that id is made for
    // the thread page.
    auto topic = ns::make<ZDForumTopic>();
    topic->setResourceId(subscription->topicId());
    ns::Ref<ZDForumThread> thread = subscription->discussion();
    // The thread was reached through the player's own subscription, so it is marked as subscribed
    // before its page opens.
    if (thread) thread->setSubscribed(true);
    if (ns::Ref<ZDForumThreadViewController> page = ZDForumThreadViewController::threadView(thread, topic))
      navigation->pushViewController(page, true);
  } else if (subscription->isConversation()) {
    navigation->pushViewController(
        ZDConversationController::conversationWithId(subscription->discussionId(), subscription->otherUser()),
        true);
  }
}

void ZDInboxController::tableViewWillDisplayCell(ui::TableView& table, ui::TableViewCell& cell,
                                                 const ui::IndexPath& path) {
  ZDTableSequenceControllerHelper::tableViewWillDisplayCell(table, cell, path);
  if (auto* row = dynamic_cast<ZDInboxCell*>(&cell)) row->fixupExpandIcon();
}

// ---- Deleting ----

void ZDInboxController::actionPressedForTag(int tag, const ui::IndexPath& path) {
  if (tag != kDeleteActionTag) return;
  mActionSubscription =
      ns::Ref<ZDSubscription>(dynamic_cast<ZDSubscription*>(getCellAtIndexPath(path).get()));
  // Without a subscription at the path there is nothing to confirm, and no sheet is shown.
  if (!mActionSubscription) return;
  mDeleteSheet = ns::make<ui::ActionSheet>("Deleting IM", this, std::string("Cancel"), std::string("Delete"),
                                           std::vector<std::string>{});
  mDeleteSheet->showInView(&tableView());
}

void ZDInboxController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  if (&sheet != mDeleteSheet.get()) return;
  mDeleteSheet = nullptr;
  // The subscription leaves the field whichever button was pressed, so a cancelled deletion can't
  // linger until the next sheet.
  ns::Ref<ZDSubscription> subscription = std::move(mActionSubscription);
  if (buttonIndex == sheet.cancelButtonIndex() || !subscription) return;
  ZDConversationService::deleteConversation(subscription->discussionId(),
                                            ZDDelegate(this, &ZDInboxController::deletionWasSuccessful),
                                            ZDDelegate(this, &ZDInboxController::deletionFailed));
}

// The row isn't removed locally; the reload brings the list and its unread count back in line with
// the server.
void ZDInboxController::deletionWasSuccessful(const ns::Value&, const ns::Value&) { reloadDataFromServer(); }

// ---- Starting a conversation ----

void ZDInboxController::viewDidAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
  // Once a reply has cleared the user, coming back to the page, for instance from the pushed
  // conversation, starts nothing again.
  if (!mPendingConversationUser) return;
  showLoadingScreen();
  startConversation();
}

void ZDInboxController::startConversation() {
  // Expects a pending user, which viewDidAppear has checked. A user without an id is sent as an
  // empty text.
  ZDConversationService::startConversationWithUser(mPendingConversationUser->resourceId().value_or(""),
                                                   ZDDelegate(this, &ZDInboxController::_conversationStarted),
                                                   ZDDelegate(this, &ZDInboxController::_conversationError));
}

void ZDInboxController::_conversationStarted(const ns::Value& series, const ns::Value&) {
  // If the page appears twice before the first answer, two requests are under way. The first reply
  // clears the user, and a second successful one stops here instead of pushing another
  // conversation.
  if (!mPendingConversationUser) return;
  ns::Ref<ZDPaginatedSeries> reply = series.objectAs<ZDPaginatedSeries>();
  // The count is tested before front() is called, which an empty list would not allow. A single
  // object of another class also ends as null and takes the error path.
  auto* conversation =
      reply && reply->count() == 1 ? dynamic_cast<ZDConversation*>(reply->objects().front().get()) : nullptr;
  // Without its conversation the player would be left with nothing to show for the tap.
  if (conversation == nullptr) return _conversationError(ns::Value(), ns::Value());
  hideLoadingScreen();
  if (ui::NavigationController* navigation = navigationController()) {
    navigation->pushViewController(
        ZDConversationController::conversationWithId(conversation->resourceId(), conversation->otherUser()),
        true);
  }
  // Cleared even when there was no navigation stack to push on. From here autoLoadData is true
  // again, so the page can act as an ordinary list.
  mPendingConversationUser = nullptr;
}

void ZDInboxController::_conversationError(const ns::Value&, const ns::Value&) {
  // Dropping the user means the next appearance doesn't repeat the failed request; the player has
  // to begin the conversation anew.
  mPendingConversationUser = nullptr;
  hideLoadingScreen();
  ZDShowOkAlert("Error", "An error occurred. Please try again later.", "Ok");
}
