// The profile page: its download, its two lines, the friend button and the pages it opens.
#include "social/pages/friends/ZDProfileController.h"

#include <vector>

#include "platform/ns/strings/CountedWords.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDAbuseReporter.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/services/conversations/ZDConversation.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/friends/ZDFriendsService.h"
#include "social/services/mypage/ZDProfileService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

// Shows a player's profile, with lines that count friends and games, and lets the local player
// follow, message or report that player. showProfileForUser pushes the page, on a framed stack
// together with its user, and the other methods fetch that user through contextUser. The first
// appearance starts the download; its reply keeps the headers of two series, whose totals fill the
// lines and later decide whether a tap on them opens a page. Requests raise the loading screen,
// and success and failure both lower it.
std::string countLine(const std::string& subject, const std::string& verb, unsigned count, const char* doing,
                      const char* one, const char* many, const char* none) {
  if (count == 0) return subject + " " + verb + " " + none;
  return subject + " " + verb + " " + doing + ns::countedNoun(count, one, many);
}

// No header counts as zero, so before the download, or after a reply without that section, tapping
// the line opens nothing.
unsigned totalOf(const ZDPaginatedSeriesHeader* header) {
  return header != nullptr ? header->totalObjects() : 0;
}

}  // namespace

ns::Ref<ZDProfileController> ZDProfileController::pageWithLayout(std::string layoutName) {
  return ns::Ref<ZDProfileController>::adopt(new ZDProfileController(std::move(layoutName)));
}

ZDProfileController::ZDProfileController(std::string layoutName) : ZDViewController(std::move(layoutName)) {}

void ZDProfileController::showProfileForUser(ns::Ref<ZDUser> user) {
  if (!user) return;
  ui::NavigationController* navigation = ZuraDuzav::getActiveNavigationController();
  // Null here also means that this user's profile is already on top, in which case nothing is
  // pushed.
  ns::Ref<ui::ViewController> page = getProfileControllerForUser(*user, navigation);
  if (navigation == nullptr || !page) return;
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigation)) {
    // The framed stack records the user as the new page's context, which is where contextUser
    // finds it. The user is moved last, after its id and name have been used.
    framed->pushViewControllerInContextOfUser(page, true, std::move(user));
  } else {
    navigation->pushViewController(page, true);
  }
}

ns::Ref<ui::ViewController> ZDProfileController::getProfileControllerForUser(
    const ZDUser& user, ui::NavigationController* navigation) {
  // Looks at the top page alone, so the same profile may still occur further down the stack.
  auto* visible =
      navigation != nullptr ? dynamic_cast<ZDProfileController*>(navigation->topViewController()) : nullptr;
  if (visible != nullptr) {
    ns::Ref<ZDUser> shown = visible->contextUser();
    // The ids are optional and compare equal when both are missing.
    if (shown && shown->resourceId() == user.resourceId()) return nullptr;
  }
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load("Profile");
  // A first title; viewWillAppear replaces it with the longer "'s Profile" form.
  if (page) page->setTitle(user.name());
  return page;
}

// The verb has to fit both forms: 0 gives "You have not added any friends", while other counts put
// the counted noun straight after "have".
std::string ZDProfileController::friendsLine(const std::string& subject, const std::string& verb,
                                             unsigned count) {
  return countLine(subject, verb, count, "", "friend", "friends", "not added any friends");
}

// Here "played " stands before the number, so 2 gives "has played " followed by the counted games,
// and 0 gives "has not played any games".
std::string ZDProfileController::gamesLine(const std::string& subject, const std::string& verb,
                                           unsigned count) {
  return countLine(subject, verb, count, "played ", "game", "games", "not played any games");
}

ns::Ref<ZDUser> ZDProfileController::contextUser() const { return zd_page_context::contextUser(*this); }

// True guarantees a user, and onFlag and onToggleFollowing rely on this when they use contextUser
// without a check of their own.
bool ZDProfileController::showsAnotherPlayer() const {
  ns::Ref<ZDUser> user = contextUser();
  return user && !user->isLocalUser();
}

void ZDProfileController::viewWillAppear(bool animated) {
  ns::Ref<ZDUser> user = contextUser();
  setTitle(user ? user->name() + "'s Profile" : "Profile");
  ZDViewController::viewWillAppear(animated);
}

void ZDProfileController::viewDidAppear(bool animated) {
  // Coming back from a pushed page doesn't download again once either header is there. After a
  // failure both are still empty, so the next appearance tries once more.
  if (!friendsInfo_ && !gamesInfo_) {
    showLoadingScreen();
    ns::Ref<ZDUser> user = contextUser();
    ZDProfileService::getProfileForUser(user ? user->resourceId() : std::nullopt,
                                        ZDDelegate(this, &ZDProfileController::profileDownloadSucceeded),
                                        ZDDelegate(this, &ZDProfileController::profileDownloadFailed));
  }
  ZDViewController::viewDidAppear(animated);
}

void ZDProfileController::profileDownloadSucceeded(const ns::Value& sections, const ns::Value&) {
  hideLoadingScreen();
  // Cleared first, so a section missing from this reply can't leave an old total behind.
  friendsInfo_ = nullptr;
  gamesInfo_ = nullptr;
  if (ns::Ref<ZDPaginatedSeries> list = sections.objectAs<ZDPaginatedSeries>()) {
    for (const ns::Ref<ns::Object>& item : *list) {
      auto* section = dynamic_cast<ZDTableSectionDescription*>(item.get());
      if (section == nullptr || section->page() == nullptr) continue;
      const std::string identifier = section->identifier().value_or("");
      // The Ref keeps the header alive after the reply and its sections are released.
      if (identifier == "friends") friendsInfo_ = ns::Ref<ZDPaginatedSeriesHeader>(section->page()->header());
      if (identifier == "games") gamesInfo_ = ns::Ref<ZDPaginatedSeriesHeader>(section->page()->header());
    }
  }
  ns::Ref<ZDUser> user = contextUser();
  const bool isLocal = user && user->isLocalUser();
  // The views are optional, and each is checked before use. The panel is hidden on the player's
  // own profile.
  if (actionPanelView_) actionPanelView_->setHidden(isLocal);
  // Without a user this shows the "Add Friend" style.
  if (toggleFriendButton_) toggleFriendButton_->showFollowing(user && user->followedByLocalUser());
  const std::string subject = isLocal ? "You" : (user ? user->name() : "");
  const std::string verb = isLocal ? "have" : "has";
  if (friendsSubtextLabel_)
    friendsSubtextLabel_->setText(friendsLine(subject, verb, totalOf(friendsInfo_.get())));
  if (gamesSubtextLabel_) gamesSubtextLabel_->setText(gamesLine(subject, verb, totalOf(gamesInfo_.get())));
}

void ZDProfileController::profileDownloadFailed(const ns::Value&, const ns::Value&) { hideLoadingScreen(); }

void ZDProfileController::onToggleFollowing() {
  if (!showsAnotherPlayer()) return;
  ns::Ref<ZDUser> user = contextUser();
  showLoadingScreen();
  const std::string userId = user->resourceId().value_or("");
  const ZDDelegate success(this, &ZDProfileController::followChangedState);
  const ZDDelegate failure(this, &ZDProfileController::followFailedChangingState);
  // The present state picks the request, but the user is left unchanged until followChangedState
  // confirms it, so a failure has nothing to undo.
  if (user->followedByLocalUser()) {
    ZDFriendsService::makeLocalUserStopFollowing(userId, success, failure);
  } else {
    ZDFriendsService::makeLocalUserFollow(userId, success, failure);
  }
}

void ZDProfileController::followChangedState(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ns::Ref<ZDUser> user = contextUser();
  if (!user) return;
  // The reply isn't read: the new state is the opposite of the one that chose the request, so the
  // flag must not be changed in between.
  const bool following = !user->followedByLocalUser();
  // Updated before the notifications below go out, so their observers see the new state.
  user->setFollowedByLocalUser(following);
  if (toggleFriendButton_) toggleFriendButton_->showFollowing(following);
  // Taken before posting, so the new count is worked out from the value that held before any
  // observer ran.
  const int pending = ZuraDuzav::pendingFriendsCount();
  if (following) {
    ZuraDuzav::postAddFriend(user);
    // Pending followers are those the player doesn't follow back. Following one of them turns 3
    // pending into 2, and the check for more than 0 keeps the count from going negative;
    // unfollowing turns 2 back into 3. A user who doesn't follow the player never affects the
    // count.
    if (user->followsLocalUser() && pending > 0) ZuraDuzav::setPendingFriendsCount(pending - 1);
  } else {
    ZuraDuzav::postRemoveFriend(user);
    if (user->followsLocalUser()) ZuraDuzav::setPendingFriendsCount(pending + 1);
  }
}

void ZDProfileController::followFailedChangingState(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
}

void ZDProfileController::onInstantMessage() {
  ns::Ref<ZDUser> user = contextUser();
  if (!user) return;
  showLoadingScreen();
  ZDConversationService::startConversationWithUser(
      user->resourceId().value_or(""), ZDDelegate(this, &ZDProfileController::conversationStarted),
      ZDDelegate(this, &ZDProfileController::conversationError));
}

void ZDProfileController::conversationStarted(const ns::Value& conversations, const ns::Value&) {
  hideLoadingScreen();
  ns::Ref<ZDPaginatedSeries> list = conversations.objectAs<ZDPaginatedSeries>();
  // Goes on just when the reply holds exactly one conversation; an empty or longer list ends here
  // with no page and no message.
  if (!list || list->count() != 1) return;
  auto* conversation = dynamic_cast<ZDConversation*>(list->objectAtIndex(0).get());
  if (conversation == nullptr) return;
  pushPage(ZDConversationController::conversationWithId(conversation->resourceId(), conversation->otherUser(),
                                                        ""));
}

void ZDProfileController::conversationError(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  // Tells the player about the failure, whereas a failed profile download or follow request merely
  // lowers the loading screen.
  ns::make<ui::AlertView>("Error", "An error occurred. Please try again later.", nullptr, "Ok",
                          std::vector<std::string>{})
      ->show();
}

void ZDProfileController::onFlag() {
  if (!showsAnotherPlayer()) return;
  const std::string userId = contextUser()->resourceId().value_or("");
  // The report mentions the forum post when both its id and the thread's view are set; with either
  // one missing it concerns the user alone and starts from the root controller.
  if (!reportUserForumPostId_.empty() && forumThreadView_) {
    ZDAbuseReporter::reportAbuseByUserForumPost(userId, reportUserForumPostId_, forumThreadView_);
  } else {
    ZDAbuseReporter::reportAbuseByUser(userId, ns::Ref<ui::ViewController>(ZuraDuzav::getRootController()));
  }
}

void ZDProfileController::onGamesClicked() {
  if (totalOf(gamesInfo_.get()) == 0) return;
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load("PlayedGame");
  // Set on the navigation item, before the push, so the bar shows it from the start.
  if (page) page->navigationItem().setTitle("Games Played");
  pushPage(page);
}

void ZDProfileController::onFriendsClicked() {
  if (totalOf(friendsInfo_.get()) == 0) return;
  pushPage(ZDControllerLoader::load("Friends"));
}

void ZDProfileController::bannerProfilePictureTouched() {
  ns::Ref<ZDUser> user = contextUser();
  // The picture can be changed on the player's own profile, and a touch on anyone else's does
  // nothing.
  if (user && user->isLocalUser()) pushPage(ZDControllerLoader::load("SelectProfilePicture"));
}

// Ignores a null page or a missing stack, which is why the callers pass on what the loader returns
// without checking it.
void ZDProfileController::pushPage(ns::Ref<ui::ViewController> page) {
  ui::NavigationController* navigation = navigationController();
  if (page && navigation != nullptr) navigation->pushViewController(std::move(page), true);
}
