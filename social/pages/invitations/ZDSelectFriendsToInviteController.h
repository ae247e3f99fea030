// ZDSelectFriendsToInviteController: the picker of platform friends to invite (page
// "SelectFriendsToInvite", titled "Invite Friends"): a checklist of the invitable friends, ticked by
// user id from the selection it was given, whose "Done" hands the ticks back to the invite-type
// page. It loads once it knows whether the player follows anyone, which decides the text of the
// prompt shown for an empty list; the loading screen stays while either request is out. After the
// first page was asked for, every refresh waits 5.0 s behind the loading screen. Main thread.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/common/ZDRefreshStall.h"
#include "social/pages/common/ZDUserSelection.h"

class ZDSelectInviteTypeController;

class ZDSelectFriendsToInviteController final : public ZDTableSequenceControllerHelper,
                                                public ZDFramedNavigationControllerBehavior {
 public:
  static constexpr double kRefreshStall = ZDRefreshStall::kDelay;

  static ns::Ref<ZDSelectFriendsToInviteController> page();
  // The picker loaded for the invite-type page with the users already chosen.
  static ns::Ref<ZDSelectFriendsToInviteController> inviteController(
      ZDSelectInviteTypeController* inviteTypeController, const std::vector<ns::Ref<ns::Object>>& alreadySelected);

  const std::vector<ns::Ref<ZDUser>>& selectedUsers() const { return mSelectedUsers.users(); }
  bool followsAnyone() const { return mFollowsAnyone; }
  void toggleSelectionOfUser(ZDUser& user);
  // Hands the selection to the invite-type page and goes back to it.
  void done();
  // Closes the modal page over the dashboard.
  void cancel();

  bool shouldShowNavBar() override { return true; }
  bool canReceiveCallbacksNow() override { return true; }
  bool usePlainTableSectionHeaders() override { return true; }
  bool autoLoadData() override { return false; }
  std::string getDataNotLoadedYetMessage() override { return "Loading Invitation..."; }
  std::string getNoDataFoundMessage() override { return ""; }
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onSectionsCreated(std::optional<Sections>& sections) override;
  void onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void onCell(ZDTableCellHelper& cell, ns::Object* resource) override;
  void reloadDataFromServer() override;
  // Ignored while the friends or the following answer is still out.
  void hideLoadingScreen() override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void _followingAnswered(const ns::Value& followsAnyone, const ns::Value& unused);
  void _followingFailed(const ns::Value& failure, const ns::Value& unused);

 private:
  ZDSelectFriendsToInviteController() = default;
  ~ZDSelectFriendsToInviteController() override = default;

  ns::Ref<ZDSelectInviteTypeController> mInviteTypeController;
  ZDUserSelection mSelectedUsers;
  bool mFriendsDownloadOutstanding = false;
  bool mFollowingRequestOutstanding = false;
  bool mFollowsAnyone = false;
  ZDRefreshStall mRefreshStall;
};
