// ZDProfileController: one player's profile (page "Profile"): the player banner, how many friends the
// player has and how many games they played, and for another player an action panel to add or
// remove them as a friend, start a conversation or report them. The player is the page's context
// user on its framed page stack. The profile is downloaded once per page: a failure leaves both
// headers empty, so the next appearance tries again.
//
//   no headers --viewDidAppear--> downloading --reply--> headers kept (lines and panel shown)
//                                             --failure--> no headers
//
// Main thread.
#pragma once

#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/pages/friends/ZDFriendToggleButton.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDPaginatedSeriesHeader.h"

class ZDProfileController final : public ZDViewController, public ZDCallbackable, public ZDBannerProvider {
 public:
  static ns::Ref<ZDProfileController> pageWithLayout(std::string layoutName);

  // Pushes the user's profile, in the user's context, on the dashboard's active page stack; nothing
  // when there is none or the user's profile is already on top.
  static void showProfileForUser(ns::Ref<ZDUser> user);
  // A new "Profile" page titled with the user's name; null when the visible page of the stack is
  // already this user's profile (or no page loads).
  static ns::Ref<ui::ViewController> getProfileControllerForUser(const ZDUser& user,
                                                                 ui::NavigationController* navigation);

  // The "%@ %@ %d %@" friends line and the games line for the subject ("You"/"have" for the local
  // player, else the name/"has") and the count.
  static std::string friendsLine(const std::string& subject, const std::string& verb, unsigned count);
  static std::string gamesLine(const std::string& subject, const std::string& verb, unsigned count);

  // The player the page shows: its context user on the framed stack, null before it has one.
  ns::Ref<ZDUser> contextUser() const;

  // Actions.
  void onToggleFollowing();
  void onInstantMessage();
  void onFlag();
  void onGamesClicked();
  void onFriendsClicked();

  bool isBannerAvailableNow() override { return true; }
  std::string bannerCellControllerName() override { return "PlayerBanner"; }
  ns::Ref<ns::Object> getBannerResource() override { return contextUser(); }
  void onBannerClicked() override {}
  void bannerProfilePictureTouched() override;
  bool canReceiveCallbacksNow() override { return true; }

  ZDPaginatedSeriesHeader* friendsInfo() const { return friendsInfo_.get(); }
  ZDPaginatedSeriesHeader* gamesInfo() const { return gamesInfo_.get(); }
  // Set by the forum pages so that a report names the post.
  void setReportUserForumPost(std::string postId) { reportUserForumPostId_ = std::move(postId); }
  void setForumThreadView(ns::Ref<ui::ViewController> page) { forumThreadView_ = std::move(page); }
  const std::string& reportUserForumPost() const { return reportUserForumPostId_; }
  ui::ViewController* forumThreadView() const { return forumThreadView_.get(); }

  // Outlets.
  ui::Label* friendsSubtextLabel() const { return friendsSubtextLabel_.get(); }
  void setFriendsSubtextLabel(ns::Ref<ui::Label> label) { friendsSubtextLabel_ = std::move(label); }
  ui::Label* gamesSubtextLabel() const { return gamesSubtextLabel_.get(); }
  void setGamesSubtextLabel(ns::Ref<ui::Label> label) { gamesSubtextLabel_ = std::move(label); }
  ui::View* actionPanelView() const { return actionPanelView_.get(); }
  void setActionPanelView(ns::Ref<ui::View> view) { actionPanelView_ = std::move(view); }
  ZDFriendToggleButton* toggleFriendButton() const { return toggleFriendButton_.get(); }
  void setToggleFriendButton(ns::Ref<ZDFriendToggleButton> button) {
    toggleFriendButton_ = std::move(button);
  }

  // The profile reply (a list of sections): keeps the "friends" and "games" headers and shows them.
  void profileDownloadSucceeded(const ns::Value& sections, const ns::Value&);

 protected:
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

 private:
  explicit ZDProfileController(std::string layoutName);
  ~ZDProfileController() override = default;

  bool showsAnotherPlayer() const;
  void profileDownloadFailed(const ns::Value&, const ns::Value&);
  void followChangedState(const ns::Value&, const ns::Value&);
  void followFailedChangingState(const ns::Value&, const ns::Value&);
  void conversationStarted(const ns::Value& conversations, const ns::Value&);
  void conversationError(const ns::Value&, const ns::Value&);
  void pushPage(ns::Ref<ui::ViewController> page);

  ns::Ref<ZDPaginatedSeriesHeader> friendsInfo_;
  ns::Ref<ZDPaginatedSeriesHeader> gamesInfo_;
  std::string reportUserForumPostId_;
  ns::Ref<ui::ViewController> forumThreadView_;

  ns::Ref<ui::Label> friendsSubtextLabel_;
  ns::Ref<ui::Label> gamesSubtextLabel_;
  ns::Ref<ui::View> actionPanelView_;
  ns::Ref<ZDFriendToggleButton> toggleFriendButton_;
};
