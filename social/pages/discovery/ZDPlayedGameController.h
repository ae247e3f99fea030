// ZDPlayedGameController: the games lists (page "PlayedGame"), by scope: a player's played games
// with the tabs "All Games" and "Favorite Games" (scope 0, the page's context user), the signed-in
// player's friends' games (scope 1) and a discovery page of the service by name (scope 2: games,
// categories, news items and image links, the reply's "banner_frame_content" section shown as the
// page's banner). A row opens a game's profile or description, a news item, another discovery page
// or the friend import page.
//
// The discovery page "rivez_five" shuffles on a shake: while it is shown it holds the shared
// accelerometer (0.1 s) and puts back the interval and delegate it found when it leaves.
//   shake on --shake or nothing--> reload (shake off) --loading screen hidden + 1 s--> shake on
// The Shuffle button reloads whatever the shake state.
//
// `scope` and `targetDiscoveryPageName` are also load parameters (ZDControllerLoader::
// loadWithParamsDictionary); setting a page name makes the scope 2. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/plat/input/Accelerometer.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/discovery/ZDShakeHistory.h"
#include "social/services/resources/ZDResource.h"

class ZDUser;

class ZDPlayedGameController : public ZDTableSequenceControllerHelper,
                               public ZDBannerProvider,
                               public ZDProfileUsersListener,
                               public plat::AccelerometerDelegate {
 public:
  enum Scope : int { kPlayedGames = 0, kFriendsGames = 1, kDiscoveryPage = 2 };
  static constexpr int kGamesPerPage = 10;
  static constexpr const char* kBannerSectionIdentifier = "banner_frame_content";
  static constexpr const char* kBannerCellName = "GameDiscoveryImageHyperlink";
  static constexpr const char* kShufflePageName = "rivez_five";
  static constexpr const char* kFindFriendsAction = "what_are_my_friends_playing_find_friends";
  static constexpr double kShakeUpdateInterval = 0.1;
  static constexpr double kShakeRestSeconds = 1.0;

  static ns::Ref<ZDPlayedGameController> page();
  // The class for the loader's parameters: "scope" (a number) and "targetDiscoveryPageName" (text).
  static void registerClass();

  int scope() const { return mScope; }
  void setScope(int scope) { mScope = scope; }
  const std::string& targetDiscoveryPageName() const { return mTargetDiscoveryPageName; }
  void setTargetDiscoveryPageName(std::string name);
  bool inFavoriteTab() const { return mInFavoriteTab; }
  bool reloadWhenShownNext() const { return mReloadWhenShownNext; }
  ZDResource* headerBannerResource() const { return mHeaderBannerResource.get(); }
  bool enableShake() const { return mEnableShake; }
  const ZDShakeHistory& shakeHistory() const { return mShakeHistory; }

  // The tabs of scope 0.
  void onAllGamesSelected();
  void onFavoriteGamesSelected();
  // Clears the sample histories and reloads.
  void rivezFiveShuffle();
  void enableShakeAgain() { mEnableShake = true; }

  // Table page.
  void populateResourceMap(ZDResourceControllerMap& map) override;
  bool usePlainTableSectionHeaders() override { return true; }
  std::optional<std::string> getTableHeaderControllerName() override;
  void onTableHeaderCreated(ui::ViewController* header) override;
  std::optional<std::string> getLeadingCellControllerNameForSection(
      ZDTableSectionDescription& section) override;
  void onLeadingCellWasLoaded(ZDTableCellHelper& cell, ZDTableSectionDescription& section) override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  std::string getNoDataFoundMessage() override;
  void onBeforeResourcesProcessed(ZDPaginatedSeries& series) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void hideLoadingScreen() override;

  // Banner.
  bool isBannerAvailableNow() override { return static_cast<bool>(mHeaderBannerResource); }
  std::string bannerCellControllerName() override { return kBannerCellName; }
  ns::Ref<ns::Object> getBannerResource() override { return mHeaderBannerResource; }
  void onBannerClicked() override;

  void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) override;
  void accelerometer(plat::Accelerometer& accelerometer, const plat::Acceleration& acceleration) override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  ZDPlayedGameController() = default;
  ~ZDPlayedGameController() override;

 private:
  // The page's user on its framed stack; the local user outside one.
  ns::Ref<ZDUser> contextUser() const;
  bool localUsersPage() const;
  bool isShufflePage() const { return mTargetDiscoveryPageName == kShufflePageName; }
  void deselect(const ui::IndexPath& path);
  // Puts the accelerometer's kept interval and delegate back.
  void restoreAccelerometer();

  int mScope = kPlayedGames;
  std::string mTargetDiscoveryPageName;
  bool mInFavoriteTab = false;
  bool mReloadWhenShownNext = false;
  ns::Ref<ZDResource> mHeaderBannerResource;
  bool mEnableShake = false;
  ZDShakeHistory mShakeHistory;
  double mDefaultUpdateInterval = 0;
  // The accelerometer's delegate while this page holds it (not owned: the framework's controller).
  plat::AccelerometerDelegate* mDefaultDelegate = nullptr;
  bool mHoldsAccelerometer = false;
};
