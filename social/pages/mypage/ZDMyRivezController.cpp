// The player's own page: badges, banner and the five buttons.
#include "social/pages/mypage/ZDMyRivezController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/mypage/ZDProfileService.h"
#include "social/services/offline/ZDWaitingRecords.h"

ns::Ref<ZDMyRivezController> ZDMyRivezController::pageWithLayout(std::string layoutName) {
  return ns::Ref<ZDMyRivezController>::adopt(new ZDMyRivezController(std::move(layoutName)));
}

ZDMyRivezController::~ZDMyRivezController() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

void ZDMyRivezController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  if (mFriendsBadge) mFriendsBadge->setValue(ZuraDuzav::pendingFriendsCount());
  if (mInboxBadge) mInboxBadge->setValue(ZuraDuzav::unreadInboxTotal());
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(this, ZDNSNotificationPendingFriendCountChanged, nullptr,
                     [this](const ns::Notification& notification) { pendingFriendsChanged(notification); });
  centre.addObserver(this, ZDNSNotificationUnreadInboxCountChanged, nullptr,
                     [this](const ns::Notification& notification) { inboxCountChanged(notification); });
  ns::Ref<ZDUser> user = zd_page_context::contextUser(*this);
  if (!user || user->isLocalUser()) ZDProfileService::viewedOwnProfilePage();
}

void ZDMyRivezController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  if (!mWaitingLabel) return;
  const std::string waiting = ZDWaitingRecords::summary();
  mWaitingLabel->setText(waiting);
  mWaitingLabel->setHidden(waiting.empty());
}

ns::Ref<ns::Object> ZDMyRivezController::getBannerResource() { return ZuraDuzav::localUser(); }

void ZDMyRivezController::onBannerClicked() {
  ZDProfileController::showProfileForUser(ZuraDuzav::localUser());
}

void ZDMyRivezController::pushPageNamed(const std::string& name, std::optional<std::string> title) {
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(name);
  ui::NavigationController* navigation = navigationController();
  if (!page || navigation == nullptr) return;
  if (title) page->navigationItem().setTitle(std::move(title));
  navigation->pushViewController(page, true);
}

void ZDMyRivezController::onMyFriends() { pushPageNamed("Friends"); }

void ZDMyRivezController::onMyGames() { pushPageNamed("PlayedGame", std::string("Rivez Games")); }

void ZDMyRivezController::onMessageCenter() { pushPageNamed("InboxTopLevel"); }

void ZDMyRivezController::onSettings() { pushPageNamed("UserSetting"); }

void ZDMyRivezController::onHelp() { pushPageNamed("Help"); }

void ZDMyRivezController::pendingFriendsChanged(const ns::Notification& notification) {
  if (mFriendsBadge)
    mFriendsBadge->setValue(
        notification.userInfo.objectForKey(ZDNSNotificationInfoPendingFriendCount).intValue());
  showTabBadge();
}

void ZDMyRivezController::inboxCountChanged(const ns::Notification& notification) {
  if (mInboxBadge)
    mInboxBadge->setValue(
        notification.userInfo.objectForKey(ZDNSNotificationInfoUnreadInboxCount).intValue());
  showTabBadge();
}

void ZDMyRivezController::showTabBadge() {
  const int friends = mFriendsBadge ? mFriendsBadge->value() : 0;
  const int inbox = mInboxBadge ? mInboxBadge->value() : 0;
  setBadgeValue(std::to_string(friends + inbox));
}
