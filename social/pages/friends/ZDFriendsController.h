// ZDFriendsController: a user's friends (page "Friends"). Tab 0 lists the users the page's user
// follows (one unpaged request); tab 1, only on the local player's own page, lists the followers the
// player does not follow back, a page at a time, with the stored pending count as its badge. On
// the local player's page rows can be removed without confirmation (unfollowing a friend, or
// dropping a pending request), an Add button opens "ImportFriends", and an empty friends tab shows
// "ImportFriends" in place of the table. The page's user is its context user on the framed stack
// (the local player when it has none).
//
//   friends tab <--tab choice--> pending tab (either reloads; choosing friends leaves editing)
//   pending tab --last request removed while no friends--> friends tab
//
// Friend notifications are observed from creation to destruction; presence changes while visible.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/common/ZDUser.h"

class ZDFriendsController final : public ZDTableSequenceControllerHelper, public ZDProfileUsersListener {
 public:
  static constexpr int kFriendsTab = 0;
  static constexpr int kPendingTab = 1;

  static ns::Ref<ZDFriendsController> page();

  int currentTab() const { return mCurTabType; }
  int friendCount() const { return mFriendCount; }
  bool alwaysRefresh() const { return mAlwaysRefresh; }
  bool refreshOnNextDidAppear() const { return mRefreshOnNextDidAppear; }
  // The user whose friends the page shows.
  ns::Ref<ZDUser> pageUser() const;
  bool localUsersFriends() const;

  // Chooses a tab: friends leaves editing; either reloads from the server.
  void selectTab(int tab);
  // The Add button: pushes "ImportFriends" and returns to the friends tab.
  void findFriendsPressed();

  // Table hooks.
  std::optional<std::string> getTableHeaderControllerName() override;
  void onTableHeaderCreated(ui::ViewController* header) override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  bool usePlainTableSectionHeaders() override { return true; }
  bool allowPagination() override { return mCurTabType == kPendingTab; }
  bool allowEditing() override { return localUsersFriends(); }
  bool shouldAlwaysRefreshWhenShown() override { return mAlwaysRefresh; }
  void onResourcesDownloaded(ZDPaginatedSeries& series) override;
  void onResourceWasDeleted(ns::Object* resource) override;
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;
  std::string getNoDataFoundMessage() override;
  void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Removal replies; the extra argument is the removed user.
  void _removedFollower(const ns::Value&, const ns::Value&);
  void _stoppedFollowing(const ns::Value&, const ns::Value& user);
  void _removalFailed(const ns::Value&, const ns::Value&);

 private:
  ZDFriendsController();
  ~ZDFriendsController() override;

  void setEditingRows(bool editing);
  // Done while editing, else Edit; either flips editing.
  void _updateEditButtonState();
  void showPendingBadge();

  int mCurTabType = kFriendsTab;
  int mFriendCount = 0;
  bool mAlwaysRefresh = false;
  bool mRefreshOnNextDidAppear = false;
};
