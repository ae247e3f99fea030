// The score page of one leaderboard.
#include "social/pages/scores/ZDHighScoreController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/scores/ZDHighScoreMapViewController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"

namespace {

// Loads one leaderboard's scores and hands them to the table helper. Online, startLoad sends two
// requests, for friends and for everyone, and each reply stores its half and calls
// checkLoadFinished. The Game Center notification calls it too, so whichever of the three arrives
// last completes the load. Every load carries a generation number, and mTimeScope (chosen) is kept
// apart from mLoadTimeScope (being loaded), which lets a tab change wait for the running load.
// Offline, the stored scores go straight to the delegates the table supplied.
constexpr int kPageSize = 25;

}  // namespace

ns::Ref<ZDHighScoreController> ZDHighScoreController::page() {
  return ns::Ref<ZDHighScoreController>::adopt(new ZDHighScoreController());
}

ZDHighScoreController::ZDHighScoreController() = default;

ZDHighScoreController::~ZDHighScoreController() {
  // The observer's callback holds a plain pointer to this page, so it must be gone before the page
  // is.
  if (mObservingGameCenter) ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string ZDHighScoreController::leaderboardId() const {
  return mLeaderboard ? mLeaderboard->leaderboardId() : "";
}

std::string ZDHighScoreController::leaderboardName() const {
  return mLeaderboard ? mLeaderboard->name() : "";
}

bool ZDHighScoreController::isLocalGamePage() const {
  // False when either profile is missing; otherwise the resource ids decide, so two separate
  // objects for the same game still match.
  if (!mGameProfileInfo) return false;
  ns::Ref<ZDGameProfilePageInfo> local = ZuraDuzav::localGameProfileInfo();
  return local && local->resourceId() == mGameProfileInfo->resourceId();
}

void ZDHighScoreController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDHighScore::Class(), "HighScore");
}

void ZDHighScoreController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  mTimeScope = kAllTime;
  // The flag keeps a second viewDidLoad from registering twice and tells the destructor whether
  // there is an observer to remove.
  if (!mObservingGameCenter) {
    // The notification is not matched to a leaderboard here; checkLoadFinished asks whether this
    // board's scores for the loading scope are there.
    ns::NotificationCenter::defaultCenter().addObserver(
        this, ZDNSNotificationGameCenterScoresLoaded, nullptr,
        [this](const ns::Notification&) { checkLoadFinished(); });
    mObservingGameCenter = true;
  }
}

void ZDHighScoreController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  setTitle(leaderboardName());
  // Requested at each appearance, because an online load does not finish until the Game Center
  // scores for its scope are loaded.
  ZuraDuzav::loadGameCenterScores(leaderboardId());
  const bool online = ZuraDuzav::isOnline();
  // The map button needs a known player location and a distance unit other than 1; otherwise the
  // navigation item is left alone.
  if (online && ZuraDuzav::userDistanceUnit() != 1 && ZuraDuzav::getUserLocation()) {
    auto map = ns::make<ui::BarButtonItem>(ZDImageLoader::loadImage("ZDMapButton.png"),
                                           ui::BarButtonItemStyle::Plain);
    map->setAction(
        [](ui::BarButtonItem& item) {
          // The page is reached through the item's target and held by a reference while clickedMap
          // runs, so the closure itself captures nothing.
          if (auto page =
                  ns::Ref<ZDHighScoreController>(dynamic_cast<ZDHighScoreController*>(item.target().get())))
            page->clickedMap();
        },
        this);
    navigationItem().setRightBarButtonItem(map);
  }
  if (!online) {
    // Set here because the offline tab does nothing when chosen, so changeTimeScope does not
    // supply a message.
    mNoDataFoundMessage = "All of your high scores for " + leaderboardName() +
                          " will show up here. You have not posted any yet.";
  }
}

void ZDHighScoreController::onTableHeaderCreated(ui::ViewController* header) {
  auto* tabs = dynamic_cast<ZDTabbedPageHeaderController*>(header);
  if (tabs == nullptr) return;
  tabs->setCallbackTarget(this);
  if (!ZuraDuzav::isOnline()) {
    tabs->addTab("My Scores", [](ns::Object&) {});
    return;
  }
  if (!ZuraDuzav::isInLandscapeMode() && tabs->tabBar() != nullptr) {
    tabs->tabBar()->textAlignment = ui::TextAlignment::Left;
    // The right inset keeps a name off the segment's rounded right end (the label shrinks to fit).
    tabs->tabBar()->labelPadding = ui::Rect::make(28, 0, 12, 0);
  }
  // Turns a member function into a tab callback. The closure keeps just the member pointer and
  // gets the page as its argument, so the tabs hold no page through it.
  const auto tab = [](void (ZDHighScoreController::*choose)()) {
    return [choose](ns::Object& target) {
      if (auto* page = dynamic_cast<ZDHighScoreController*>(&target)) (page->*choose)();
    };
  };
  tabs->addTab("All Time", tab(&ZDHighScoreController::setTimeScopingAll));
  tabs->addTab("Today", tab(&ZDHighScoreController::setTimeScopingDay));
  tabs->addTab("This week", tab(&ZDHighScoreController::setTimeScopingWeek));
}

void ZDHighScoreController::changeTimeScope(unsigned scope) {
  mNoDataFoundMessage = "No one has posted high scores for " + leaderboardName() + " yet.";
  showLoadingScreen();
  // The scope must change before the load is asked for: startLoad copies it, and a load already
  // running compares against it when it ends.
  mTimeScope = scope;
  doIndexActionOnSuccess(getOnSuccessDelegate(), getOnFailureDelegate());
}

void ZDHighScoreController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // The two delegates serve the offline path alone. Online, the replies come to this class and
  // reach the table through onDataLoadedWrapper.
  if (!ZuraDuzav::isOnline()) {
    ZDHighScoreService::getLocalHighScores(leaderboardId(), onSuccess, onFailure);
    return;
  }
  // A load under way ends by starting the one for a scope chosen meanwhile (startAskedForLoad).
  if (mLoadingInProcess) return;
  startLoad();
}

void ZDHighScoreController::startLoad() {
  // The new number, the emptied halves and the loading flag are set before the requests go out, so
  // a reply is checked against the state of its own load.
  ++mLoadGeneration;
  mLoadTimeScope = mTimeScope;
  mFriendResources = nullptr;
  mGlobalResources = nullptr;
  mLoadingInProcess = true;
  const ns::Value generation(mLoadGeneration);
  std::optional<std::string> comparedId;
  if (ZDUser* compared = zd_page_context::comparisonUser(*this)) comparedId = compared->resourceId();
  const ZDDelegate failed(this, &ZDHighScoreController::onLoadFailed, generation);
  // The two requests differ in the first flag, true for friends and false for everyone, and in the
  // success callback. The scope becomes days: today asks for 1, this week for 7 and all time for
  // 0.
  ZDHighScoreService::getPage(
      1, kPageSize, leaderboardId(), comparedId, true, false, kScopeDays[mLoadTimeScope],
      ZDDelegate(this, &ZDHighScoreController::onFriendsLoadSuccess, generation), failed);
  ZDHighScoreService::getPage(
      1, kPageSize, leaderboardId(), comparedId, false, false, kScopeDays[mLoadTimeScope],
      ZDDelegate(this, &ZDHighScoreController::onGlobalLoadSuccess, generation), failed);
}

bool ZDHighScoreController::isCurrentGeneration(const ns::Value& generation) const {
  // Both tests are needed. If the friends half of generation 4 fails, the load ends while the
  // number is still 4, and the flag is what drops the other half. Once generation 5 has started
  // the flag is true again, and the number drops it.
  return mLoadingInProcess && generation.longLongValue() == mLoadGeneration;
}

void ZDHighScoreController::onFriendsLoadSuccess(const ns::Value& series, const ns::Value& generation) {
  if (!isCurrentGeneration(generation)) return;
  mFriendResources = series.objectAs<ZDPaginatedSeries>();
  checkLoadFinished();
}

void ZDHighScoreController::onGlobalLoadSuccess(const ns::Value& series, const ns::Value& generation) {
  if (!isCurrentGeneration(generation)) return;
  mGlobalResources = series.objectAs<ZDPaginatedSeries>();
  checkLoadFinished();
}

void ZDHighScoreController::checkLoadFinished() {
  // Returns quietly while a part is missing, since the arrival of that part calls this again. With
  // no load running, a Game Center notification changes nothing.
  if (!mLoadingInProcess || !mFriendResources || !mGlobalResources) return;
  if (!ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId(leaderboardId(), static_cast<int>(mLoadTimeScope)))
    return;
  // When another load starts, the loading screen stays up and the results just received are not
  // shown.
  if (startAskedForLoad()) return;
  hideLoadingScreen();
  ns::Ref<ZDPaginatedSeries> combined = ZuraDuzav::combinedGameCenterForLeaderboardId(
      leaderboardId(), static_cast<int>(mLoadTimeScope), *mGlobalResources, *mFriendResources);
  onDataLoadedWrapper(combined, false);
}

bool ZDHighScoreController::startAskedForLoad() {
  // Cleared before the comparison, so the page is idle if no load follows. Loading all time (2)
  // and choosing today (0) starts a load; choosing today and then all time again does not, and the
  // finished results are used.
  mLoadingInProcess = false;
  if (mTimeScope == mLoadTimeScope) return false;
  startLoad();
  return true;
}

void ZDHighScoreController::onLoadFailed(const ns::Value&, const ns::Value& generation) {
  if (!isCurrentGeneration(generation)) return;
  recordLoadFailure();
  // One failed half ends the whole load, so a half that did arrive is dropped and not shown alone.
  mFriendResources = nullptr;
  mGlobalResources = nullptr;
  if (startAskedForLoad()) return;
  hideLoadingScreen();
}

void ZDHighScoreController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* score = dynamic_cast<ZDHighScore*>(item);
  if (score == nullptr || !ZuraDuzav::isOnline()) return;
  if (score->user()) {
    zd_page_context::showProfileForUser(*this, score->user());
  } else {
    // A score without a user has no profile to open, so the row's highlight is taken off again.
    tableView().deselectRowAtIndexPath(path, false);
  }
}

void ZDHighScoreController::clickedMap() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Mapping");
  auto* map = dynamic_cast<ZDHighScoreMapViewController*>(loaded.get());
  if (map == nullptr || navigationController() == nullptr) return;
  // The board must be set before getScores, which sends its id with the request.
  map->setLeaderboard(leaderboardId());
  map->getScores();
  navigationController()->pushViewController(loaded, true);
}

void ZDHighScoreController::downloadBlobForHighScore(ns::Ref<ZDHighScore> highScore) {
  // Checked before the loading screen appears, because the screen is taken down by one of the two
  // callbacks and a score without data would start no request.
  if (!highScore || !highScore->hasBlob()) return;
  showLoadingScreen();
  ZDHighScoreService::downloadBlobForHighScore(
      highScore, ZDDelegate(this, &ZDHighScoreController::onBlobDownloadedForHighScore),
      ZDDelegate(this, &ZDHighScoreController::onBlobFailedDownloading));
}

void ZDHighScoreController::onBlobDownloadedForHighScore(const ns::Value& highScore, const ns::Value&) {
  hideLoadingScreen();
  ns::Ref<ZDHighScore> score = highScore.objectAs<ZDHighScore>();
  ZuraDuzavDelegate* delegate = ZuraDuzav::getDelegate();
  // The game's delegate is called only when the returned score now carries its data; otherwise the
  // loading screen just closes.
  if (score && score->blob() && delegate != nullptr) delegate->userDownloadedBlob(*score->blob(), *score);
}

void ZDHighScoreController::onBlobFailedDownloading(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  auto alert = ns::make<ui::AlertView>(
      "Error!", "There was a problem downloading the data for this high score. Please try again later.",
      nullptr, std::optional<std::string>("OK"), std::vector<std::string>{});
  alert->show();
}
