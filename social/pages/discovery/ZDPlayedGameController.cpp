// The games lists: played games, friends' games and discovery pages, with the shake to shuffle.
#include "social/pages/discovery/ZDPlayedGameController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/discovery/ZDGameDiscoveryImageHyperlinkCell.h"
#include "social/pages/discovery/ZDGameDiscoveryNewsItemController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/discovery/ZDGameDiscoveryCategory.h"
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/discovery/ZDPlayedGame.h"

// Picks a service request from the scope and tab, lets the table base build rows from the reply,
// and turns taps on them into pushed pages. Tabs, shuffles and changes of profile users all go
// back through reloadDataFromServer, so the request is chosen anew from the current fields each
// time. The appearance callbacks, the accelerometer callback and hideLoadingScreen share the shake
// state: the first take and return the accelerometer, the second switches the shake off and
// reloads, the last switches it on again after a rest.
ns::Ref<ZDPlayedGameController> ZDPlayedGameController::page() {
  return ns::Ref<ZDPlayedGameController>::adopt(new ZDPlayedGameController());
}

void ZDPlayedGameController::registerClass() {
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<ZDPlayedGameController>(
      "ZDPlayedGameController", "UITableViewController");
  // False means the parameter was not applied: wrong class or not a number. The number is stored
  // as given; doIndexActionWithPage loads a user's games for anything but 1 and 2, while the tabs
  // appear for 0 alone.
  page.properties["scope"] = [](ns::Object& object, const ns::Value& value) {
    auto* games = dynamic_cast<ZDPlayedGameController*>(&object);
    if (games == nullptr || !value.isNumber()) return false;
    games->setScope(static_cast<int>(value.intValue()));
    return true;
  };
  // Goes through the setter, so it also moves the scope to 2. When both parameters are given, the
  // one applied last decides the scope.
  page.properties["targetDiscoveryPageName"] = [](ns::Object& object, const ns::Value& value) {
    auto* games = dynamic_cast<ZDPlayedGameController*>(&object);
    const std::string* name = value.string();
    if (games == nullptr || name == nullptr) return false;
    games->setTargetDiscoveryPageName(*name);
    return true;
  };
}

ZDPlayedGameController::~ZDPlayedGameController() {
  // hideLoadingScreen queues its delayed call with this page as the target, so a call still
  // waiting is dropped here.
  ns::RunLoop::main().cancelPerformRequests(this);
  // A page torn down while shown must not stay the accelerometer's delegate.
  if (mHoldsAccelerometer) restoreAccelerometer();
}

// The scope changes for an empty name too, which then loads the index page.
void ZDPlayedGameController::setTargetDiscoveryPageName(std::string name) {
  mTargetDiscoveryPageName = std::move(name);
  mScope = kDiscoveryPage;
}

ns::Ref<ZDUser> ZDPlayedGameController::contextUser() const {
  return zd_page_context::contextUserOrLocal(*this);
}

// False without a user, so callers must still check the user before taking a name from it.
bool ZDPlayedGameController::localUsersPage() const {
  ns::Ref<ZDUser> user = contextUser();
  return user && user->isLocalUser();
}

// ---- Tabs and leading cell ----

void ZDPlayedGameController::onAllGamesSelected() {
  // Set before the reload, because doIndexActionWithPage reads the flag to choose between played
  // and favourite games.
  mInFavoriteTab = false;
  reloadDataFromServer();
}

void ZDPlayedGameController::onFavoriteGamesSelected() {
  mInFavoriteTab = true;
  reloadDataFromServer();
}

std::optional<std::string> ZDPlayedGameController::getTableHeaderControllerName() {
  if (mScope != kPlayedGames) return std::nullopt;
  return std::string("TabbedPageHeader");
}

void ZDPlayedGameController::onTableHeaderCreated(ui::ViewController* header) {
  auto* tabs = dynamic_cast<ZDTabbedPageHeaderController*>(header);
  if (tabs == nullptr) return;
  tabs->setCallbackTarget(this);
  // The tab callbacks capture nothing: they act on the target they are handed, and the cast makes
  // them do nothing for an object of another class.
  tabs->addTab("All Games", [](ns::Object& target) {
    if (auto* games = dynamic_cast<ZDPlayedGameController*>(&target)) games->onAllGamesSelected();
  });
  tabs->addTab("Favorite Games", [](ns::Object& target) {
    if (auto* games = dynamic_cast<ZDPlayedGameController*>(&target)) games->onFavoriteGamesSelected();
  });
}

std::optional<std::string> ZDPlayedGameController::getLeadingCellControllerNameForSection(
    ZDTableSectionDescription&) {
  if (mScope == kDiscoveryPage) return std::nullopt;
  return std::string("DefaultLeading");
}

void ZDPlayedGameController::onLeadingCellWasLoaded(ZDTableCellHelper& cell, ZDTableSectionDescription&) {
  auto* leading = dynamic_cast<ZDDefaultLeadingCell*>(&cell);
  if (leading == nullptr) return;
  ns::Ref<ZDUser> user = contextUser();
  // The local reference keeps the user alive through this call and the name lookup below; the
  // pointer is null when there is no user.
  leading->populateRightIconsAsComparison(user.get());
  ui::Label* label = leading->headerLabel();
  if (label == nullptr) return;
  // For a player named Ann the label reads "Ann's Games", for the local user "Rivez Games". Scope
  // 2 needs no branch, as it asks for no leading cell.
  if (mScope == kPlayedGames) {
    label->setText(localUsersPage() ? std::string("Rivez Games")
                                    : (user ? user->name() : std::string()) + "'s Games");
  } else if (mScope == kFriendsGames) {
    label->setText("Friends' Games");
  }
}

// ---- Loading ----

void ZDPlayedGameController::populateResourceMap(ZDResourceControllerMap& map) {
  // onCellWasClicked branches on these same four classes, so a new kind of row needs an entry here
  // and a branch there.
  map.addResource(ZDPlayedGame::Class(), "PlayedGame");
  map.addResource(ZDGameDiscoveryImageHyperlink::Class(), "GameDiscoveryImageHyperlink");
  map.addResource(ZDGameDiscoveryCategory::Class(), "GameDiscoveryCategory");
  map.addResource(ZDGameDiscoveryNewsItem::Class(), "GameDiscoveryNewsItem");
}

void ZDPlayedGameController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                    const ZDDelegate& onFailure) {
  // Pages count from 1.
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDPlayedGameController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                   const ZDDelegate& onFailure) {
  if (mScope == kFriendsGames) {
    ZDClientApplicationService::getPlayedGamesForLocalUsersFriends(page, onSuccess, onFailure);
  } else if (mScope == kDiscoveryPage) {
    // No name is the catalogue's index page.
    const std::optional<std::string> name = mTargetDiscoveryPageName.empty()
                                                ? std::nullopt
                                                : std::optional<std::string>(mTargetDiscoveryPageName);
    ZDGameDiscoveryService::getDiscoveryPageNamed(name, page, onSuccess, onFailure);
  } else {
    ns::Ref<ZDUser> user = contextUser();
    // Without a user the id is nullopt, and the request is still made.
    const std::optional<std::string> userId = user ? user->resourceId() : std::nullopt;
    if (mInFavoriteTab) {
      ZDClientApplicationService::getFavoriteGamesForUser(userId, page, kGamesPerPage, onSuccess, onFailure);
    } else {
      ZDClientApplicationService::getPlayedGamesForUserWithPage(userId, page, kGamesPerPage, onSuccess,
                                                                onFailure);
    }
  }
}

// The order of the tests matters: friends' games come first, then every list outside the
// favourites tab shares one text, which leaves the last two texts to that tab, worded for the
// local user or for another player.
std::string ZDPlayedGameController::getNoDataFoundMessage() {
  if (mScope == kFriendsGames)
    return "You have not added any ZuraDuzav friends yet. Find friends on the friends tab.";
  if (!mInFavoriteTab) return "Failed to download games list";
  if (localUsersPage()) {
    return "You don't have any favorite games. To favorite this game go to the game tab and press the Fan "
           "Club "
           "button.";
  }
  ns::Ref<ZDUser> user = contextUser();
  return (user ? user->name() : std::string()) + " has not added any favorite games yet.";
}

// Takes the banner sections out before they can become rows. A series of games, a banner section
// with two links and news becomes games and news, with the first link kept as the banner.
void ZDPlayedGameController::onBeforeResourcesProcessed(ZDPaginatedSeries& series) {
  // Cleared first, so a reply without a banner section also removes the banner of the reply before
  // it.
  mHeaderBannerResource = nullptr;
  ZDPaginatedSeries::Objects kept;
  for (const ns::Ref<ns::Object>& object : series) {
    auto* section = dynamic_cast<ZDTableSectionDescription*>(object.get());
    if (section != nullptr && section->identifier() == kBannerSectionIdentifier) {
      ZDPaginatedSeries* banner = section->page();
      if (!mHeaderBannerResource && banner != nullptr && banner->count() > 0)
        mHeaderBannerResource =
            ns::Ref<ZDResource>(dynamic_cast<ZDResource*>(banner->objectAtIndex(0).get()));
      // A banner section is dropped even when it is empty or a banner was already found.
      continue;
    }
    kept.push_back(object);
  }
  if (kept.size() != series.count()) {
    // Only the objects change: the series' header still tells of its pages.
    ns::Ref<ZDPaginatedSeriesHeader> header(series.header());
    series.setObjects(std::move(kept));
    series.setHeader(header);
  }
  // Comes after the loop, so isBannerAvailableNow and getBannerResource already answer for this
  // reply. It runs without a banner too, since the previous one may have to go.
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController()))
    framed->refreshBanner();
}

// The users passed in are not needed: contextUser is looked up again for the request.
void ZDPlayedGameController::profileUsersChanged(ZDUser*, ZDUser*) { reloadDataFromServer(); }

// ---- Taps ----

void ZDPlayedGameController::deselect(const ui::IndexPath& path) {
  tableView().deselectRowAtIndexPath(path, false);
}

void ZDPlayedGameController::onBannerClicked() {
  // The banner is no table row, so its path is -1, -1. onCellWasClicked tests the section before
  // it looks up an image link's cell.
  onCellWasClicked(mHeaderBannerResource.get(), ui::IndexPath{-1, -1});
}

void ZDPlayedGameController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  // Each tap starts with no reload pending, and the friend import branch alone sets one.
  // viewWillAppear reads the flag without clearing it, so it holds until the next tap.
  mReloadWhenShownNext = false;
  // Row 3 of page "rivez_five" gives "playedGameController_rivez_five_3". Only the description
  // page receives it.
  const std::string placement =
      "playedGameController_" + mTargetDiscoveryPageName + "_" + std::to_string(path.row);
  ui::NavigationController* navigation = navigationController();
  if (dynamic_cast<ZDGameDiscoveryImageHyperlink*>(item) != nullptr) {
    if (path.section >= 0) {
      // The link's cell does the opening. The cast also covers a row that has no cell at the
      // moment.
      if (auto* cell =
              dynamic_cast<ZDGameDiscoveryImageHyperlinkCell*>(tableView().cellForRowAtIndexPath(path)))
        cell->onCellWasClicked(navigation);
      deselect(path);
    }
  } else if (auto* game = dynamic_cast<ZDPlayedGame*>(item)) {
    // An owned game goes to its profile and returns before a description page is made.
    if (game->isOwnedByCurrentUser()) {
      ZDGameProfileController::showGameProfileWithClientApplicationId(game->clientApplicationId(),
                                                                      contextUser());
      deselect(path);
      return;
    }
    ns::Ref<ZDApplicationDescriptionController> description;
    // Both the icon address and the id are required; lacking either, no page is made and the tap
    // just deselects the row.
    if (!game->iconUrl().empty() && !game->clientApplicationId().empty())
      description = ZDApplicationDescriptionController::applicationDescriptionForId(
          game->clientApplicationId(), placement);
    if (description && navigation != nullptr) {
      navigation->pushViewController(description, true);
    } else {
      deselect(path);
    }
  } else if (auto* news = dynamic_cast<ZDGameDiscoveryNewsItem*>(item)) {
    if (navigation != nullptr)
      navigation->pushViewController(
          ZDGameDiscoveryNewsItemController::pageForNewsItem(ns::Ref<ZDGameDiscoveryNewsItem>(news)), true);
  } else if (auto* category = dynamic_cast<ZDGameDiscoveryCategory*>(item)) {
    // The action is either the find-friends word or the name of the next discovery page. An empty
    // one leads nowhere and deselects the row.
    const std::string& action = category->targetDiscoveryActionName();
    if (action == kFindFriendsAction) {
      ns::Ref<ui::ViewController> import = ZDControllerLoader::load("ImportFriends");
      if (import && navigation != nullptr) navigation->pushViewController(import, true);
      // The player may come back with new friends, so the list is fetched again on return.
      mReloadWhenShownNext = true;
    } else if (!action.empty() && navigation != nullptr) {
      ZDGameDiscoveryImageHyperlinkCell::pushDiscoveryPage(*navigation, action,
                                                           category->targetDiscoveryPageTitle());
    } else {
      deselect(path);
    }
  } else {
    deselect(path);
  }
}

// ---- Appearing and the shake ----

void ZDPlayedGameController::viewWillAppear(bool animated) {
  // Samples from an earlier showing must not pair with new ones: an old -1.2 and a fresh 1.3 on
  // one axis would count as a shake.
  mShakeHistory.clear();
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  if (mReloadWhenShownNext) reloadDataFromServer();
}

void ZDPlayedGameController::viewDidAppear(bool animated) {
  if (isShufflePage()) {
    plat::Accelerometer& accelerometer = plat::Accelerometer::sharedAccelerometer();
    // Saved once per hold. If the page appeared again while still holding the accelerometer, a
    // second save would record its own 0.1 interval and itself as the values to put back.
    if (!mHoldsAccelerometer) {
      mDefaultUpdateInterval = accelerometer.updateInterval();
      mDefaultDelegate = accelerometer.delegate();
      mHoldsAccelerometer = true;
    }
    auto shuffle = ns::make<ui::BarButtonItem>("Shuffle", ui::BarButtonItemStyle::Plain);
    // The action finds the page through the item's target instead of capturing it, and does
    // nothing if the target is gone.
    shuffle->setAction(
        [](ui::BarButtonItem& item) {
          if (auto* games = dynamic_cast<ZDPlayedGameController*>(item.target().get()))
            games->rivezFiveShuffle();
        },
        this);
    navigationItem().setRightBarButtonItem(shuffle);
    accelerometer.setUpdateInterval(kShakeUpdateInterval);
    accelerometer.setDelegate(this);
    mEnableShake = true;
  }
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
}

void ZDPlayedGameController::viewDidDisappear(bool animated) {
  if (isShufflePage() && mHoldsAccelerometer) restoreAccelerometer();
  // Must follow the restore, which hands this pointer back. It is not owned, so it is not kept
  // while the page is hidden; the next viewDidAppear reads a new one.
  mDefaultDelegate = nullptr;
  ZDTableSequenceControllerHelper::viewDidDisappear(animated);
}

void ZDPlayedGameController::restoreAccelerometer() {
  plat::Accelerometer& accelerometer = plat::Accelerometer::sharedAccelerometer();
  accelerometer.setUpdateInterval(mDefaultUpdateInterval);
  accelerometer.setDelegate(mDefaultDelegate);
  // Lets the next viewDidAppear save afresh and keeps the destructor from restoring a second time.
  mHoldsAccelerometer = false;
}

void ZDPlayedGameController::accelerometer(plat::Accelerometer&, const plat::Acceleration& acceleration) {
  // Samples are ignored while the shake is off, so the history stays empty during a shaken reload.
  if (!mEnableShake) return;
  if (mShakeHistory.addSample(static_cast<float>(acceleration.x), static_cast<float>(acceleration.y),
                              static_cast<float>(acceleration.z))) {
    // Switched off before the reload, so a long shake starts one reload and not one per sample.
    mEnableShake = false;
    rivezFiveShuffle();
  }
}

void ZDPlayedGameController::rivezFiveShuffle() {
  // Otherwise a swing such as -1.4 and 1.6 would stay among the ten samples, and the first sample
  // after the rest would count as a new shake.
  mShakeHistory.clear();
  reloadDataFromServer();
}

void ZDPlayedGameController::hideLoadingScreen() {
  ZDTableSequenceControllerHelper::hideLoadingScreen();
  // A reload from the Shuffle button leaves the shake on, so there is nothing to switch back.
  if (!isShufflePage() || mEnableShake) return;
  // The weak reference keeps the waiting call from holding the page alive; `this` is passed below
  // as the target the destructor cancels by.
  ns::Weak<ZDPlayedGameController> weak(this);
  ns::RunLoop::main().performAfterDelay(
      kShakeRestSeconds,
      [weak] {
        if (ns::Ref<ZDPlayedGameController> games = weak.lock()) games->enableShakeAgain();
      },
      this);
}
