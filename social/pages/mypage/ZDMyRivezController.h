// ZDMyRivezController: the player's own page, the root of the dashboard's "MyRivez" tab (page
// "MyRivez"): the player banner above, badges for pending friend requests and unread inbox items
// (kept current by the count notifications, their sum on the tab), and buttons that push the
// friends, games, inbox, settings and help pages by name. Made for the local player, it tells the
// profile service that the player viewed the own page. Under the buttons it says, each time it shows,
// which of the player's records wait and for what (ZDWaitingRecords); nothing while none does. Main
// thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"

class ZDMyRivezController final : public ZDViewController, public ZDBannerProvider {
 public:
  // The page over the "MyRivez" layout of the loader's asset suffix.
  static ns::Ref<ZDMyRivezController> pageWithLayout(std::string layoutName);

  // Banner: the local user's player banner; a tap opens the own profile.
  bool isBannerAvailableNow() override { return true; }
  std::string bannerCellControllerName() override { return "PlayerBanner"; }
  ns::Ref<ns::Object> getBannerResource() override;
  void onBannerClicked() override;

  // Button actions: each pushes, animated, the page of that name.
  void onMyFriends();
  void onMyGames();
  void onMessageCenter();
  void onSettings();
  void onHelp();

  // Outlets.
  ZDBadgeView* friendsBadge() const { return mFriendsBadge.get(); }
  void setFriendsBadge(ns::Ref<ZDBadgeView> badge) { mFriendsBadge = std::move(badge); }
  ZDBadgeView* inboxBadge() const { return mInboxBadge.get(); }
  void setInboxBadge(ns::Ref<ZDBadgeView> badge) { mInboxBadge = std::move(badge); }
  ui::Label* waitingLabel() const { return mWaitingLabel.get(); }
  void setWaitingLabel(ns::Ref<ui::Label> label) { mWaitingLabel = std::move(label); }

  void viewWillAppear(bool animated) override;

 protected:
  void viewDidLoad() override;

 private:
  explicit ZDMyRivezController(std::string layoutName) : ZDViewController(std::move(layoutName)) {}
  ~ZDMyRivezController() override;

  // Loads the page, titles its navigation item when a title is given and pushes it; nothing when the
  // name loads nothing.
  void pushPageNamed(const std::string& name, std::optional<std::string> title = std::nullopt);
  void pendingFriendsChanged(const ns::Notification& notification);
  void inboxCountChanged(const ns::Notification& notification);
  void showTabBadge();

  ns::Ref<ZDBadgeView> mFriendsBadge;
  ns::Ref<ZDBadgeView> mInboxBadge;
  ns::Ref<ui::Label> mWaitingLabel;
};
