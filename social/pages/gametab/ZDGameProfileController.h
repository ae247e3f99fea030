// ZDGameProfileController: the home page of one game in the dashboard (pages "GameProfile" and, on a
// large screen, "GameProfileWithNavBar"; the root of the "GameProfile" tab, its default and offline
// tab). It downloads the game's profile and lays out up to six buttons in its button panel, each
// pushing the matching page filled with the game's data (setPushControllerData). It keeps the
// challenges and fan club badges and their sum on its tab, and on each appearance asks the facade
// to switch the dashboard's mode when the client went on- or offline since the last refresh.
//
//   no info --viewDidAppear / profileUsersChanged--> downloading --reply--> info, refreshed
//                                                                --failure--> no info, refreshed
//
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/controls/Button.h"
#include "social/core/hooks/ZDGameProfilePageBase.h"
#include "social/dashboard/controls/ZDBadgeButton.h"
#include "social/dashboard/controls/ZDButtonPanel.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

class ZDUser;

class ZDGameProfileController final : public ZDViewController,
                                      public ZDGameProfilePageBase,
                                      public ZDCallbackable,
                                      public ZDBannerProvider,
                                      public ZDProfileUsersListener {
 public:
  // The bits of one refresh's buttons.
  enum ButtonBit : unsigned {
    kLeaderboards = 1,
    kAchievements = 2,
    kChallenges = 4,
    kDiscussions = 8,
    kFanClub = 16,
    kWhosPlaying = 32,
  };

  // A page over the named layout; the layouts' registration makes them.
  static ns::Ref<ZDGameProfileController> pageWithLayout(std::string layoutName);

  // Pushes the game's profile on the dashboard's active page stack, compared with the user when one
  // is given that is not the local user; nothing without an active stack.
  static void showGameProfileWithClientApplicationId(const std::string& clientApplicationId,
                                                     ns::Ref<ZDUser> compareToUser = nullptr);
  static void showGameProfileWithLocalApplication();
  // Fills a page about to be pushed from a game's context with what its kind takes of the profile
  // (ZDGameProfilePushTarget); other pages are left as they are. Info may be null.
  static void setPushControllerData(ui::ViewController& page, ZDGameProfilePageInfo* info);
  // The button size for a panel of that many buttons on the screen of the moment.
  static ui::Size buttonSizeForMaxButtons(int maxButtons);

  // Button actions.
  void pressedLeaderboards();
  void pressedAchievements();
  void pressedChallenges();
  void pressedDiscussions();
  void pressedFanClub();
  void pressedWhosPlaying();
  // Asks an unapproved player to enable the service, the loading screen up until the answer's login
  // ends or the player declines.
  void pressedEnableZuraDuzav();

  // Loads the page by name and pushes it (pushController); null, and nothing pushed, when no page
  // has that name.
  ns::Ref<ui::ViewController> pushControllerByName(const std::string& name);
  // Fills the page with the game's profile and pushes it, animated, on this page's stack.
  void pushController(ns::Ref<ui::ViewController> page);

  void changeGameContext(ns::Ref<ZDGameProfilePageInfo> info) override;
  void refreshView() override;
  void registerForBadgeNotifications() override;

  void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) override;
  bool isBannerAvailableNow() override;
  std::string bannerCellControllerName() override { return "FeaturedGame"; }
  ns::Ref<ns::Object> getBannerResource() override { return nullptr; }
  void onBannerClicked() override {}
  bool canReceiveCallbacksNow() override { return true; }

  const std::optional<std::string>& clientApplicationId() const { return clientApplicationId_; }
  void setClientApplicationId(std::optional<std::string> id) { clientApplicationId_ = std::move(id); }
  ZDGameProfilePageInfo* gameProfileInfo() const { return gameProfileInfo_.get(); }
  bool wasOfflineLastRefresh() const { return wasOfflineLastRefresh_; }
  bool usingLongButtons() const { return usingLongButtons_; }

  // Outlets.
  ui::Button* leaderboardsButton() const { return leaderboardsButton_.get(); }
  void setLeaderboardsButton(ns::Ref<ui::Button> button) { leaderboardsButton_ = std::move(button); }
  ui::Button* achievementsButton() const { return achievementsButton_.get(); }
  void setAchievementsButton(ns::Ref<ui::Button> button) { achievementsButton_ = std::move(button); }
  ZDBadgeButton* challengesButton() const { return challengesButton_.get(); }
  void setChallengesButton(ns::Ref<ZDBadgeButton> button) { challengesButton_ = std::move(button); }
  ui::Button* discussionsButton() const { return discussionsButton_.get(); }
  void setDiscussionsButton(ns::Ref<ui::Button> button) { discussionsButton_ = std::move(button); }
  ui::Button* discussionsLongButton() const { return discussionsLongButton_.get(); }
  void setDiscussionsLongButton(ns::Ref<ui::Button> button) { discussionsLongButton_ = std::move(button); }
  ZDBadgeButton* fanClubButton() const { return fanClubButton_.get(); }
  void setFanClubButton(ns::Ref<ZDBadgeButton> button) { fanClubButton_ = std::move(button); }
  ZDBadgeButton* fanClubLongButton() const { return fanClubLongButton_.get(); }
  void setFanClubLongButton(ns::Ref<ZDBadgeButton> button) { fanClubLongButton_ = std::move(button); }
  ui::Button* whosPlayingButton() const { return whosPlayingButton_.get(); }
  void setWhosPlayingButton(ns::Ref<ui::Button> button) { whosPlayingButton_ = std::move(button); }
  ui::Button* whosPlayingLongButton() const { return whosPlayingLongButton_.get(); }
  void setWhosPlayingLongButton(ns::Ref<ui::Button> button) { whosPlayingLongButton_ = std::move(button); }
  ui::View* backgroundView() const { return backgroundView_.get(); }
  void setBackgroundView(ns::Ref<ui::View> view) { backgroundView_ = std::move(view); }
  ZDButtonPanel* buttonPanel() const { return buttonPanel_.get(); }
  void setButtonPanel(ns::Ref<ZDButtonPanel> panel) { buttonPanel_ = std::move(panel); }

 protected:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 private:
  explicit ZDGameProfileController(std::string layoutName);
  ~ZDGameProfileController() override;

  void downloadGameProfileInfo();
  void downloadedGameProfile(const ns::Value& series, const ns::Value&);
  void failedDownloadingGameProfile(const ns::Value&, const ns::Value&);
  // The outcome of the login that enabling the service starts, and the player declining it.
  void switchToOnlineMode(const ns::Value&, const ns::Value&);
  void stayInOfflineMode(const ns::Value&, const ns::Value&);
  void approvalDenied(const ns::Value&, const ns::Value&);
  // Takes the game as the page's (null for none), tells the framed stack and titles the page with
  // the game's short name.
  void showGame(ns::Ref<ZDGameProfilePageInfo> info);
  unsigned buttonBits() const;
  bool isLocalGame() const;
  void layOutLongButtons(unsigned bits);
  void layOutGrid(unsigned bits);
  // The buttons that need the server, and those whose data the device does not hold: disabled and
  // drawn dimmed with the reason written beneath their titles.
  void disableServerButtons(bool holdsAchievements, bool holdsLeaderboards);
  // The fan club button of the layout in use.
  ZDBadgeButton* fanClubButtonInUse() const;
  void showTabBadge(unsigned count, const ZDBadgeButton* other);
  void unviewedChallengesChanged(const ns::Notification& notification);
  void unreadAnnouncementsChanged(const ns::Notification& notification);

  std::optional<std::string> clientApplicationId_;
  ns::Ref<ZDGameProfilePageInfo> gameProfileInfo_;
  bool wasOfflineLastRefresh_ = false;
  bool usingLongButtons_ = false;
  bool observingBadges_ = false;

  ns::Ref<ui::Button> leaderboardsButton_;
  ns::Ref<ui::Button> achievementsButton_;
  ns::Ref<ZDBadgeButton> challengesButton_;
  ns::Ref<ui::Button> discussionsButton_;
  ns::Ref<ui::Button> discussionsLongButton_;
  ns::Ref<ZDBadgeButton> fanClubButton_;
  ns::Ref<ZDBadgeButton> fanClubLongButton_;
  ns::Ref<ui::Button> whosPlayingButton_;
  ns::Ref<ui::Button> whosPlayingLongButton_;
  ns::Ref<ui::View> backgroundView_;
  ns::Ref<ZDButtonPanel> buttonPanel_;
};
