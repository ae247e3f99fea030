// The game profile page: its download, its button layouts, its badges and the pushes it makes.
#include "social/pages/gametab/ZDGameProfileController.h"

#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/alerts/AlertView.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/hooks/ZDAchievementListPageBase.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/pages/gametab/ZDGameProfilePushTarget.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDLeaderboardService.h"

namespace {

// This count also picks the button size: buttonSizeForMaxButtons gives grid sizes above 3 and
// long-button sizes up to 3, so changing either constant across that limit changes the shape of
// the buttons as well.
constexpr int kGridButtons = 6;
constexpr int kLongButtons = 3;
const ui::Size kNoSpacing{0, 0};

// The grid buttons' backgrounds by row part: normal and highlighted.
struct RowImages {
  const char* normal;
  const char* highlighted;
};
constexpr RowImages kTopRow{"ZDGameProfileButtonTop.png", "ZDGameProfileButtonTopHit.png"};
constexpr RowImages kMiddleRow{"ZDGameProfileButtonMiddle.png", "ZDGameProfileButtonMiddleHit.png"};
constexpr RowImages kBottomRow{"ZDGameProfileButtonBottom.png", "ZDGameProfileButtonBottomHit.png"};

// The caps are the left and top edges that keep their size when the image is stretched. An image
// that fails to load gives the state a null background instead of being dereferenced.
void setStretchedBackground(ui::Button& button, const char* name, int leftCap, int topCap,
                            ui::ControlState state) {
  ns::Ref<ui::Image> image = ZDImageLoader::loadImage(name);
  button.setBackgroundImage(image ? image->stretchableImage(leftCap, topCap) : nullptr, state);
}

// Row 0 is the top; row 1 the middle only in portrait (two columns, three rows); the rest the bottom.
void configureButtonForRow(ui::Button& button, int row) {
  const RowImages& images =
      row == 0 ? kTopRow : (row == 1 && !ZuraDuzav::isInLandscapeMode() ? kMiddleRow : kBottomRow);
  setStretchedBackground(button, images.normal, 1, 1, ui::ControlState::Normal);
  setStretchedBackground(button, images.highlighted, 1, 1, ui::ControlState::Highlighted);
}

// A button takes the panel's button size for the screen of the moment before it is placed.
void sizeButton(ui::Button& button, ui::Size size) { button.setFrame(ui::Rect{button.frame().origin, size}); }

void configureLongButton(ui::Button& button) {
  setStretchedBackground(button, "ZDButtonBevel.png", 0, 1, ui::ControlState::Normal);
  setStretchedBackground(button, "ZDButtonBevelHit.png", 0, 1, ui::ControlState::Highlighted);
}

// Offline, a button that needs the server is dimmed, its title raised above the reason the panel
// writes beneath it.
constexpr const char* kNeedsConnectionImage = "ZDGameProfileButtonNeedsConnection.png";
constexpr double kUnusableAlpha = 0.45;
constexpr double kTitleRaise = 12;

void drawAsUnusable(ui::Button& button) {
  // Insetting the bottom by twice the raise moves a centred title up by half the inset: 24 off the
  // bottom lifts it by 12.
  button.setAlpha(kUnusableAlpha);
  button.setTitleEdgeInsets(ui::EdgeInsets{0, 0, 2 * kTitleRaise, 0});
}

// The same button objects are laid out again on each refresh, so both changes of drawAsUnusable
// have to be undone here; a property added there needs its reset here.
void drawAsUsable(ui::Button& button) {
  button.setAlpha(1);
  button.setTitleEdgeInsets(ui::EdgeInsets{});
}

void showAlert(std::string title, std::string message, std::string button) {
  ns::make<ui::AlertView>(std::move(title), std::move(message), nullptr, std::move(button),
                          std::vector<std::string>{})
      ->show();
}

}  // namespace

// The constructor is private, so outside code gets its pages here. The new object's first
// reference is adopted, leaving the returned Ref as its owner.
ns::Ref<ZDGameProfileController> ZDGameProfileController::pageWithLayout(std::string layoutName) {
  return ns::Ref<ZDGameProfileController>::adopt(new ZDGameProfileController(std::move(layoutName)));
}

ZDGameProfileController::ZDGameProfileController(std::string layoutName)
    : ZDViewController(std::move(layoutName)) {}

// The badge observers capture a bare this pointer and the delayed dashboard switches are filed
// under this page, so both must be withdrawn before the object goes away.
ZDGameProfileController::~ZDGameProfileController() {
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  ns::RunLoop::main().cancelPerformRequests(this);
}

void ZDGameProfileController::showGameProfileWithClientApplicationId(const std::string& clientApplicationId,
                                                                     ns::Ref<ZDUser> compareToUser) {
  const bool largeScreen = ZuraDuzav::isLargeScreen();
  ns::Ref<ui::ViewController> loaded =
      ZDControllerLoader::load(largeScreen ? "GameProfileWithNavBar" : "GameProfile");
  auto* page = dynamic_cast<ZDGameProfileController*>(loaded.get());
  if (page == nullptr) return;
  if (largeScreen) {
    // Asking for the view makes it load now, which connects the outlets; before that buttonPanel_
    // would still be null and the panel would miss its navigation bar setting.
    page->view();
    if (page->buttonPanel_) page->buttonPanel_->setWithNavBar(true);
  }
  // The id must be in place before the push, because the page's first appearance starts the
  // download with it.
  page->clientApplicationId_ = clientApplicationId;
  ui::NavigationController* navigation = ZuraDuzav::getActiveNavigationController();
  if (navigation == nullptr) return;
  auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigation);
  // The comparison needs another player and a framed stack. The local user, no user or a plain
  // navigation controller all end in the ordinary push, without a comparison.
  if (compareToUser && !compareToUser->isLocalUser() && framed != nullptr) {
    framed->pushViewControllerInContextOfLocalUserComparedTo(loaded, true, std::move(compareToUser));
  } else {
    navigation->pushViewController(loaded, true);
  }
}

void ZDGameProfileController::showGameProfileWithLocalApplication() {
  showGameProfileWithClientApplicationId(ZuraDuzav::clientApplicationId().value_or(""));
}

void ZDGameProfileController::setPushControllerData(ui::ViewController& page,
                                                    ZDGameProfilePageInfo* info) {
  if (auto* target = dynamic_cast<ZDGameProfilePushTarget*>(&page)) target->takeGameProfileInfo(info);
}

// The grid's columns fill the width of a long button on a small screen: 3 x 156 = 468 in landscape
// and 2 x 154 = 308 in portrait. A large screen has one size for both orientations. Changing a
// width here means checking it against the column count in layOutGrid.
ui::Size ZDGameProfileController::buttonSizeForMaxButtons(int maxButtons) {
  const bool largeScreen = ZuraDuzav::isLargeScreen();
  const bool landscape = ZuraDuzav::isInLandscapeMode();
  if (maxButtons > 3) {
    if (largeScreen) return {210, 149};
    return landscape ? ui::Size{156, 97} : ui::Size{154, 118};
  }
  if (largeScreen) return {628, 99};
  return landscape ? ui::Size{468, 65} : ui::Size{308, 65};
}

void ZDGameProfileController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  if (buttonPanel_) {
    // The panel starts out as a grid, since which buttons the game has is not known yet;
    // refreshView configures it again for the layout it picks.
    buttonPanel_->configureMaxButtonCount(kGridButtons, buttonSizeForMaxButtons(kGridButtons), kNoSpacing,
                                          nullptr);
  }
}

void ZDGameProfileController::viewDidAppear(bool animated) {
  // Only a page without a profile downloads on appearing, so coming back from a pushed page keeps
  // the data, while a failed download, which leaves no profile, is tried again.
  if (!gameProfileInfo_) downloadGameProfileInfo();
  const bool online = ZuraDuzav::isOnline();
  // The state now is compared with the one the last refresh saw. Offline then and online now asks
  // for the online dashboard, online then and offline now for the offline one, and no change does
  // nothing. The flag starts as false, so a page that has never been refreshed counts as having
  // been online.
  if (online && wasOfflineLastRefresh_) {
    // The zero delay puts the switch on a later pass of the run loop, after this appearance has
    // run to its end, and filing it under this page lets the destructor cancel it.
    ns::RunLoop::main().performAfterDelay(
        0, [] { ZuraDuzav::switchToOnlineDashboard(); }, this);
  } else if (!online && !wasOfflineLastRefresh_) {
    ns::RunLoop::main().performAfterDelay(
        0, [] { ZuraDuzav::switchToOfflineDashboard(); }, this);
  }
  ZDViewController::viewDidAppear(animated);
}

void ZDGameProfileController::downloadGameProfileInfo() {
  // The loading screen covers the page only for a game other than the running one; for the running
  // game, or without an id, the page stays visible while the request is out.
  if (clientApplicationId_ && !clientApplicationId_->empty() &&
      clientApplicationId_ != ZuraDuzav::clientApplicationId()) {
    showLoadingScreen();
  }
  ZDClientApplicationService::getGameProfilePageInfo(
      clientApplicationId_, ZDDelegate(this, &ZDGameProfileController::downloadedGameProfile),
      ZDDelegate(this, &ZDGameProfileController::failedDownloadingGameProfile));
}

// Hides the loading screen whether or not this request put it up, then takes the first object of
// the series as the profile. A reply that is no series, or an empty one, counts as no game, and
// the page is still refreshed.
void ZDGameProfileController::downloadedGameProfile(const ns::Value& series, const ns::Value&) {
  hideLoadingScreen();
  ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>();
  showGame(page && page->count() > 0 ? ns::Value(page->objectAtIndex(0)).objectAs<ZDGameProfilePageInfo>()
                                     : nullptr);
  refreshView();
  ZDNavigationController::logPageLoaded(*this);
}

// The member is set first and used from there on, since info has been moved from. A null profile
// is passed on to the framed stack too, but the title then stays as it was, as it does for a game
// without a short name.
void ZDGameProfileController::showGame(ns::Ref<ZDGameProfilePageInfo> info) {
  gameProfileInfo_ = std::move(info);
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController())) {
    framed->changeGameContext(gameProfileInfo_);
  }
  if (gameProfileInfo_ && !gameProfileInfo_->shortName().value_or("").empty()) {
    setTitle(*gameProfileInfo_->shortName());
  }
}

// Dropping the old profile makes the next appearance ask again; the refresh then lays out just the
// buttons that need no profile.
void ZDGameProfileController::failedDownloadingGameProfile(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  gameProfileInfo_ = nullptr;
  refreshView();
}

void ZDGameProfileController::changeGameContext(ns::Ref<ZDGameProfilePageInfo> info) {
  // The id has to be read before info is moved into showGame. With a null profile the earlier id
  // stays, so a later download still asks for that game.
  if (info) clientApplicationId_ = info->resourceId();
  showGame(std::move(info));
  if (isViewLoaded()) refreshView();
}

// Downloads even when a profile is already held, unlike viewDidAppear; neither user is read here.
void ZDGameProfileController::profileUsersChanged(ZDUser*, ZDUser*) { downloadGameProfileInfo(); }

bool ZDGameProfileController::isBannerAvailableNow() {
  ui::NavigationController* navigation = navigationController();
  // Fewer than two pages means this one is at the root of its stack, so a profile pushed on top of
  // another page gets no banner.
  return navigation != nullptr && navigation->viewControllers().size() < 2;
}

// Fan club and who's playing are in every result, so it is never below 16 + 32 = 48. A game with
// leaderboards and achievements but no challenges, with user content allowed, gives 48 + 1 + 2 + 8
// = 59.
unsigned ZDGameProfileController::buttonBits() const {
  unsigned bits = kFanClub | kWhosPlaying;
  // Offline, what the device holds of the running game shows too: a player who never logged in
  // has the game's bundled leaderboards and achievements but no profile from the server.
  const bool offlineHere = !ZuraDuzav::isOnline() && isLocalGame();
  if ((gameProfileInfo_ && gameProfileInfo_->hasLeaderboards()) ||
      (offlineHere && ZDLeaderboardService::hasLeaderboards()))
    bits |= kLeaderboards;
  if ((gameProfileInfo_ && gameProfileInfo_->hasAchievements()) ||
      (offlineHere && ZDAchievementService::hasAchievements()))
    bits |= kAchievements;
  if (gameProfileInfo_ && gameProfileInfo_->hasChallenges()) bits |= kChallenges;
  if (ZuraDuzav::allowUserGeneratedContent()) bits |= kDiscussions;
  return bits;
}

// Compares resource ids, not objects, because a downloaded profile and the facade's own may be two
// objects for one game. If either is missing the answer is false.
bool ZDGameProfileController::isLocalGame() const {
  ns::Ref<ZDGameProfilePageInfo> local = ZuraDuzav::localGameProfileInfo();
  return gameProfileInfo_ && local && gameProfileInfo_->resourceId() == local->resourceId();
}

void ZDGameProfileController::refreshView() {
  // Cleared first and set again only past the online return below, so after each refresh it tells
  // which state the buttons were drawn for; viewDidAppear relies on that.
  wasOfflineLastRefresh_ = false;
  // Every button goes back to hidden and undimmed, so that nothing of the previous layout or of an
  // offline refresh is left over. A layout need not have them all, hence the null check.
  for (ui::Button* button : std::vector<ui::Button*>{
           leaderboardsButton_.get(), achievementsButton_.get(), challengesButton_.get(),
           discussionsButton_.get(), discussionsLongButton_.get(), fanClubButton_.get(),
           fanClubLongButton_.get(), whosPlayingButton_.get(), whosPlayingLongButton_.get()}) {
    if (button == nullptr) continue;
    button->setHidden(true);
    drawAsUsable(*button);
  }
  const unsigned bits = buttonBits();
  // All three long buttons must exist, because layOutLongButtons uses them without null checks.
  // They serve a game with none of the first three features, whose bits add up to 7: 56 & 7 is 0
  // and gives long buttons, 59 & 7 is 3 and gives the grid.
  const bool hasLongButtons = discussionsLongButton_ && fanClubLongButton_ && whosPlayingLongButton_;
  usingLongButtons_ = hasLongButtons && (bits & (kLeaderboards | kAchievements | kChallenges)) == 0;
  // Without a view (a page the facade refreshes before it was shown) only the offline notice applies.
  if (buttonPanel_) {
    buttonPanel_->removeAllButtons();
    buttonPanel_->setHeaderView(nullptr);
    if (usingLongButtons_) {
      layOutLongButtons(bits);
    } else {
      layOutGrid(bits);
    }
  }
  if (ZuraDuzav::isOnline()) return;
  wasOfflineLastRefresh_ = true;
  const bool holdsAchievements = ZDAchievementService::hasAchievements();
  const bool holdsLeaderboards = ZDLeaderboardService::hasLeaderboards();
  // Has to follow the layout, which places the buttons in the panel that this step then disables.
  if (buttonPanel_) disableServerButtons(holdsAchievements, holdsLeaderboards);
  // With neither kind of data on the device nothing on the page works offline, and the player is
  // told so on each such refresh, not just the first.
  if (!holdsAchievements && !holdsLeaderboards) {
    const std::string shortName = gameProfileInfo_ ? gameProfileInfo_->shortName().value_or("") : "";
    showAlert("No offline support", "No offline functionality has been enabled for " + shortName, "OK");
  }
}

void ZDGameProfileController::layOutLongButtons(unsigned bits) {
  // Replaces the grid configuration that viewDidLoad or an earlier refresh gave the panel, with
  // one column of up to three buttons.
  buttonPanel_->configureMaxButtonCount(kLongButtons, buttonSizeForMaxButtons(kLongButtons), kNoSpacing,
                                        nullptr);
  buttonPanel_->setFixedNumColumns(1);
  buttonPanel_->setCenteredVertically(false);
  // The unread count is asked for without naming a game, so it is put only on the running game's
  // page and not on another game's fan club button.
  if (isLocalGame())
    fanClubLongButton_->setBadgeNumber(static_cast<int>(ZDAnnouncementService::unreadAnnouncements()));
  std::vector<ui::Button*> buttons;
  // Leaving discussions out moves the others up: fan club then takes position 0 and who's playing
  // position 1, with no gap.
  if (bits & kDiscussions) buttons.push_back(discussionsLongButton_.get());
  buttons.push_back(fanClubLongButton_.get());
  buttons.push_back(whosPlayingLongButton_.get());
  int position = 0;
  for (ui::Button* button : buttons) {
    sizeButton(*button, buttonSizeForMaxButtons(kLongButtons));
    configureLongButton(*button);
    buttonPanel_->setButton(ns::Ref<ui::View>(button), position++);
  }
}

void ZDGameProfileController::layOutGrid(unsigned bits) {
  // The column count and the row images in configureButtonForRow both follow the landscape mode,
  // and must change together: six buttons make two rows of three or three rows of two.
  const int columns = ZuraDuzav::isInLandscapeMode() ? 3 : 2;
  buttonPanel_->configureMaxButtonCount(kGridButtons, buttonSizeForMaxButtons(kGridButtons), kNoSpacing,
                                        nullptr);
  buttonPanel_->setFixedNumColumns(columns);
  buttonPanel_->setCenteredVertically(true);
  if (isLocalGame()) {
    if (challengesButton_) challengesButton_->setBadgeNumber(ZuraDuzav::unviewedChallengesCount());
    if (fanClubButton_)
      fanClubButton_->setBadgeNumber(static_cast<int>(ZDAnnouncementService::unreadAnnouncements()));
  }
  // The order of this table is the order on screen, left to right and then down.
  const std::pair<unsigned, ui::Button*> order[] = {
      {kLeaderboards, leaderboardsButton_.get()}, {kAchievements, achievementsButton_.get()},
      {kChallenges, challengesButton_.get()},     {kDiscussions, discussionsButton_.get()},
      {kFanClub, fanClubButton_.get()},           {kWhosPlaying, whosPlayingButton_.get()}};
  int position = 0;
  for (const auto& [bit, button] : order) {
    // A skipped button uses up no position, so the rest close the gap. For bits 59 the challenges
    // are missing and five buttons take positions 0 to 4: rows 0, 0, 1, 1, 2 in portrait and 0, 0,
    // 0, 1, 1 in landscape.
    if ((bits & bit) == 0 || button == nullptr) continue;
    sizeButton(*button, buttonSizeForMaxButtons(kGridButtons));
    configureButtonForRow(*button, position / columns);
    // The position moves on only here, after the row above was worked out from it.
    buttonPanel_->setButton(ns::Ref<ui::View>(button), position++);
  }
}

// Seven buttons are disabled whatever the device holds; achievements and leaderboards join them
// only when their data is missing. The caller must have checked that there is a panel. The dimming
// lasts until the next refreshView resets it.
void ZDGameProfileController::disableServerButtons(bool holdsAchievements, bool holdsLeaderboards) {
  std::vector<ui::Button*> unusable{challengesButton_.get(),      discussionsButton_.get(),
                                    discussionsLongButton_.get(), whosPlayingButton_.get(),
                                    whosPlayingLongButton_.get(), fanClubButton_.get(),
                                    fanClubLongButton_.get()};
  if (!holdsAchievements) unusable.push_back(achievementsButton_.get());
  if (!holdsLeaderboards) unusable.push_back(leaderboardsButton_.get());
  const ns::Ref<ui::Image> reason = ZDImageLoader::loadImage(kNeedsConnectionImage);
  for (ui::Button* button : unusable) {
    if (button == nullptr) continue;
    buttonPanel_->disableButton(button, reason);
    drawAsUnusable(*button);
  }
}

void ZDGameProfileController::pressedLeaderboards() { pushControllerByName("Leaderboard"); }

void ZDGameProfileController::pressedAchievements() {
  ns::Ref<ui::ViewController> page = pushControllerByName("AchievementList");
  // The list gets its extra step only once it has been pushed. When no page was loaded the pointer
  // is null, the cast gives null and the step is skipped.
  if (auto* achievements = dynamic_cast<ZDAchievementListPageBase*>(page.get())) {
    achievements->postPushAchievementListController();
  }
}

void ZDGameProfileController::pressedChallenges() { pushControllerByName("ChallengeList"); }

void ZDGameProfileController::pressedDiscussions() {
  // The rules show once for the player, not once a run: a player who starts the game often would
  // meet them over the forum every time.
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  // A key that was never stored reads as false, so the first press shows the rules. The forum is
  // pushed in either case, without waiting for the alert to be dismissed.
  if (!defaults.boolForKey(ZuraDuzavUserOptionHasSeenForumRules)) {
    defaults.setBool(true, ZuraDuzavUserOptionHasSeenForumRules);
    showAlert(
        "",
        "We will never ask for your password or contact information in forums or chat. Posting of profanity, "
        "hateful, or threatening material may result in account suspension or removal.",
        "Ok");
  }
  pushControllerByName("ForumTopicList");
}

void ZDGameProfileController::pressedFanClub() { pushControllerByName("FanClub"); }

void ZDGameProfileController::pressedWhosPlaying() { pushControllerByName("WhosPlaying"); }

void ZDGameProfileController::pressedEnableZuraDuzav() {
  showLoadingScreen();
  // The login's outcome is hooked up before the approval dialog opens, so that it cannot arrive
  // unheard. Approval itself gets an empty delegate, because what follows it is reported through
  // these two; only declining needs a handler of its own.
  ZuraDuzav::addBootstrapDelegates(ZDDelegate(this, &ZDGameProfileController::switchToOnlineMode),
                                   ZDDelegate(this, &ZDGameProfileController::stayInOfflineMode));
  ZuraDuzav::presentUserRivezApprovalModal(ZDDelegate(),
                                           ZDDelegate(this, &ZDGameProfileController::approvalDenied));
}

// The loading screen stays up here and is taken down by whichever handler receives the answer to
// the new download.
void ZDGameProfileController::switchToOnlineMode(const ns::Value&, const ns::Value&) {
  ZuraDuzav::switchToOnlineDashboard();
  downloadGameProfileInfo();
}

// No download follows a failed login, so the loading screen is hidden here and the buttons are
// laid out afresh for the current connection.
void ZDGameProfileController::stayInOfflineMode(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  refreshView();
}

void ZDGameProfileController::approvalDenied(const ns::Value&, const ns::Value&) { hideLoadingScreen(); }

ns::Ref<ui::ViewController> ZDGameProfileController::pushControllerByName(const std::string& name) {
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(name);
  if (page) pushController(page);
  return page;
}

// The page must not be null, which pushControllerByName checks first. It is filled before the push
// so that it has the game's data by the time it appears. Without a navigation controller it is
// filled but not shown.
void ZDGameProfileController::pushController(ns::Ref<ui::ViewController> page) {
  setPushControllerData(*page, gameProfileInfo_.get());
  if (ui::NavigationController* navigation = navigationController())
    navigation->pushViewController(page, true);
}

void ZDGameProfileController::registerForBadgeNotifications() {
  // A second registration would add a second pair of observers, and each count change would then
  // be handled twice.
  if (observingBadges_) return;
  observingBadges_ = true;
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(
      this, ZDNSNotificationUnviewedChallengeCountChanged, nullptr,
      [this](const ns::Notification& notification) { unviewedChallengesChanged(notification); });
  centre.addObserver(
      this, ZDNSNotificationUnreadAnnouncementCountChanged, nullptr,
      [this](const ns::Notification& notification) { unreadAnnouncementsChanged(notification); });
}

// Follows the choice of the last refresh, and is the grid's button before the first one. The
// result is null when the layout has no such button, so callers check it.
ZDBadgeButton* ZDGameProfileController::fanClubButtonInUse() const {
  return usingLongButtons_ ? fanClubLongButton_.get() : fanClubButton_.get();
}

// The new count comes from the notification and the other half of the sum from the other button's
// badge: 2 new challenges beside a fan club badge of 3 show 5 on the tab. A missing button counts
// as 0.
void ZDGameProfileController::showTabBadge(unsigned count, const ZDBadgeButton* other) {
  const unsigned sum = count + (other != nullptr ? static_cast<unsigned>(other->badgeNumber()) : 0u);
  setBadgeValue(std::to_string(sum));
}

void ZDGameProfileController::unviewedChallengesChanged(const ns::Notification& notification) {
  // Until a profile with challenges is held, the count is ignored and neither the button nor the
  // tab changes.
  if (!gameProfileInfo_ || !gameProfileInfo_->hasChallenges()) return;
  const auto count = static_cast<unsigned>(
      notification.userInfo.objectForKey(ZDNSNotificationInfoUnviewedChallengeCount).intValue());
  if (challengesButton_) challengesButton_->setBadgeNumber(static_cast<int>(count));
  showTabBadge(count, fanClubButtonInUse());
}

// Mirrors unviewedChallengesChanged with the two buttons swapped, but needs no profile. The tab is
// updated even when the layout has no fan club button, as the count is passed on directly.
void ZDGameProfileController::unreadAnnouncementsChanged(const ns::Notification& notification) {
  const auto count = static_cast<unsigned>(
      notification.userInfo.objectForKey(ZDNSNotificationInfoUnreadAnnouncementCount).intValue());
  if (ZDBadgeButton* fanClub = fanClubButtonInUse()) fanClub->setBadgeNumber(static_cast<int>(count));
  showTabBadge(count, challengesButton_.get());
}
