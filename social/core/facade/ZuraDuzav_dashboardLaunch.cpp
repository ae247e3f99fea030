// Launching the dashboard hub: the approval and account checks, the tab, and the pages pushed on it;
// the shortcut launchers the game calls.
#include "platform/ui/alerts/AlertView.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDAchievementListPageBase.h"
#include "social/core/hooks/ZDGameProfilePageBase.h"
#include "social/core/hooks/ZDHighScorePageBase.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDSelectChatRoomDefinitionPageBase.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/hooks/ZDWebApprovalPageBase.h"
#include "social/core/requests/ZDProvider.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDLeaderboardService.h"

namespace {

// Besides naming a tab for the launchers, this string is compared in mayPush and when pages are
// pushed, where it selects the offline rules and the game context. Offline the hub's offlineTab()
// replaces the requested tab, so pages can go on only if that returns this same name.
constexpr const char* kGameProfileTab = "GameProfile";
constexpr const char* kMyRivezTab = "MyRivez";
constexpr const char* kGamesTab = "GameDiscovery";
// As an entry in a page list this also changes how the next string is read: as a leaderboard id
// and not as a page name.
constexpr const char* kLeaderboardPage = "Leaderboard";

// Returns null when no interface hooks are installed, so every caller has to cope with a missing
// controller.
ns::Ref<ui::ViewController> loadController(const std::string& pageName) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  return hooks != nullptr ? hooks->loadController(pageName) : nullptr;
}

// The pages a launcher pushes: the one page when there is one, else none.
std::vector<ns::Value> pagesOf(ns::Ref<ui::ViewController> page) {
  // An empty list still opens the dashboard on the launcher's tab, just with nothing pushed there.
  if (!page) return {};
  return {ns::Value(std::move(page))};
}

ZDPageHooks* pageHooks() { return ZDPageHooks::installed(); }

void showAlert(const std::string& title, const std::string& message) {
  ns::make<ui::AlertView>(title, message, nullptr, std::string("OK"), std::vector<std::string>{})->show();
}

// A web approval page first in the approval flow is told to show itself.
void showWebApprovalPage() {
  // Each step may be absent, and then nothing happens. Only the first controller on the approval
  // stack is considered, and only if it is a web approval page.
  ZDPageHooks* hooks = pageHooks();
  ZDIntroNavigationBase* intro = hooks != nullptr ? hooks->activeIntroNavigationController() : nullptr;
  ui::NavigationController* navigation = intro != nullptr ? intro->navController() : nullptr;
  if (navigation == nullptr || navigation->viewControllers().empty()) return;
  if (auto* web = dynamic_cast<ZDWebApprovalPageBase*>(navigation->viewControllers().front().get())) web->show();
}

// Whether a launcher's page may go on the tab. Offline, only the game tab's pages that read the
// device's data (its leaderboards, high scores and achievements) go.
bool mayPush(const std::string& tabName, const ui::ViewController& page) {
  // Other tabs depend on the service, so their pages go on only while online.
  if (tabName != kGameProfileTab) return ZuraDuzav::isOnline();
  // Pages are told apart by title and not by class, so changing one of these titles changes what
  // can be opened offline. The high score page matches only because its title is set right after
  // it is loaded, before this check.
  const std::string& title = page.title();
  if (title == "Achievements") return ZuraDuzav::appHasAchievements();
  if (title == "Leaderboards" || title == "HighScore") {
    return ZuraDuzav::appHasLeaderboards() || ZDLeaderboardService::hasLeaderboards();
  }
  return ZuraDuzav::isOnline();
}

}  // namespace

void ZuraDuzav::launchDashboard() { launchDashboardWithDelegate(nullptr); }

void ZuraDuzav::launchDashboardWithDelegate(ZuraDuzavDelegate* delegate) {
  launchDashboardWithDelegate(delegate, std::nullopt, {});
}

void ZuraDuzav::launchDashboardWithDelegate(ZuraDuzavDelegate* delegate, const std::optional<std::string>& tabName) {
  launchDashboardWithDelegate(delegate, tabName, {});
}

// Passes a launch through three gates: a configured server, the user's approval and a logged-in
// account. Leaderboards on the device open all three, so such a game reaches the hub directly. The
// delegate replaces any earlier one, and a null clears it.
void ZuraDuzav::launchDashboardWithDelegate(ZuraDuzavDelegate* delegate, const std::optional<std::string>& tabName,
                                            const std::vector<ns::Value>& pages) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  instance->mLaunchDelegate = delegate;
  const bool hasLocalLeaderboards = ZDLeaderboardService::hasLeaderboards();
  // An authenticated provider is not enough; the id of the last logged-in user must be known too.
  const bool hasAccount =
      instance->mProvider && instance->mProvider->isAuthenticated() && !lastLoggedInUserId().empty();
  // Without the device's boards the hub has nothing to show until the service is reached.
  if (!isServerConfigured() && (!hasUserApprovedRivez() || !hasAccount) && !hasLocalLeaderboards) {
    showAlert("No ZuraDuzav Server", kNoServerConfiguredText);
    return;
  }
  if (!hasUserApprovedRivez() && !hasLocalLeaderboards) {
    presentUserRivezApprovalModal(ZDDelegate(instance, &ZuraDuzav::_presentRootControllerWithTabbedDashboard),
                                  ZDDelegate());
    // Has to follow the presentation of the approval modal, because it looks up the intro
    // navigation that is active at that moment.
    showWebApprovalPage();
    return;
  }
  if (!hasAccount && !hasLocalLeaderboards) {
    // A login can only start when the server answers; otherwise the user is told to go online
    // once.
    if (isGameServerReachable()) {
      launchLoginFlowToDashboard();
    } else {
      showAlert("No ZuraDuzav Account", "You must go online once and connect to the ZuraDuzav server.");
    }
    return;
  }
  presentRootControllerWithTabbedDashboard(tabName, pages);
}

// The approval flow's callback; both arguments are ignored. It opens the hub on its initial tab
// without pages, or tears the dashboard down if there is no connection.
void ZuraDuzav::_presentRootControllerWithTabbedDashboard(const ns::Value&, const ns::Value&) {
  if (isOnline()) {
    presentRootControllerWithTabbedDashboard(std::nullopt, {});
  } else {
    destroyDashboard();
  }
}

// Reuses the open hub or loads a new one, selects the tab, then pushes the pages in order on that
// tab's navigation controller. A page entry is either a controller or a string, and a string is a
// page name or, after the leaderboard page, a leaderboard id.
void ZuraDuzav::presentRootControllerWithTabbedDashboard(const std::optional<std::string>& requestedTab,
                                                         const std::vector<ns::Value>& pages) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  // Taken before anything is presented, because presenting the hub makes isDashboardHubOpen true.
  // The value decides later whether the tab change and the pushes are animated.
  const bool hubWasOpen = isDashboardHubOpen();
  ns::Ref<ZDTabbedDashboardBase> tabs;
  if (hubWasOpen) {
    tabs = ns::Ref<ZDTabbedDashboardBase>(dynamic_cast<ZDTabbedDashboardBase*>(instance->mZDRootController->contentController()));
  } else {
    ns::Ref<ui::ViewController> loaded = loadController("TabbedDashboard");
    tabs = ns::Ref<ZDTabbedDashboardBase>(dynamic_cast<ZDTabbedDashboardBase*>(loaded.get()));
  }
  if (!tabs) return;
  std::string tabName;
  if (requestedTab) {
    tabName = *requestedTab;
  } else {
    std::optional<std::string> initial = initialDashboardScreen();
    // The configured initial screen counts only after the user's approval and when it is not
    // empty; otherwise the hub's default tab is used.
    tabName = hasUserApprovedRivez() && initial && !initial->empty() ? *initial : tabs->defaultTab();
  }
  const bool online = isOnline();
  // Being offline overrides even a tab the caller asked for.
  if (!online) tabName = tabs->offlineTab();
  if (hubWasOpen) {
    tabs->showTabViewControllerNamed(tabName, true);
  } else {
    // If another controller is up or a hide is running, this only queues the hub. The tab and
    // pages below are still set on the same object, so they are in place when animationDidStop
    // presents it.
    presentRootControllerWithModal(tabs);
    tabs->showTabViewControllerNamed(tabName, false);
  }
  auto* navigation = dynamic_cast<ui::NavigationController*>(tabs->selectedViewController());
  // A selected tab that is not a navigation controller has no stack to push on, so the tab alone
  // is shown.
  if (navigation == nullptr) return;
  ns::Ref<ui::ViewController> page;
  // For the entries "Leaderboard" and "42", the first loads the list page and sets this flag; "42"
  // is then looked up as a leaderboard and its scores page goes on top, so going back leads to the
  // list.
  bool afterLeaderboardPage = false;
  for (const ns::Value& entry : pages) {
    if (const std::string* text = entry.string()) {
      if (afterLeaderboardPage) {
        if (ns::Ref<ZDLeaderboard> leaderboard = ZDLeaderboardService::getLeaderboard(*text)) {
          ns::Ref<ui::ViewController> scores = loadController("HighScore");
          if (auto* highScores = dynamic_cast<ZDHighScorePageBase*>(scores.get())) {
            scores->setTitle("HighScore");
            highScores->setLeaderboard(leaderboard);
            page = scores;
          }
        }
      } else if (ns::Ref<ui::ViewController> loaded = loadController(*text)) {
        page = loaded;
      }
      afterLeaderboardPage = *text == kLeaderboardPage;
    } else if (ns::Ref<ui::ViewController> controller = entry.objectAs<ui::ViewController>()) {
      page = controller;
      // A controller entry ends the special reading, so a string after it is a page name again.
      afterLeaderboardPage = false;
    }
    if (!page) break;
    if (tabName == kGameProfileTab) {
      // Both the tab's root page and the page about to be pushed receive the same info for the
      // local game, before the push, so they agree on which game they show.
      ns::Ref<ZDGameProfilePageInfo> info = localGameProfileInfo();
      const auto& stack = navigation->viewControllers();
      if (auto* profile = stack.empty() ? nullptr : dynamic_cast<ZDGameProfilePageBase*>(stack.front().get())) {
        profile->changeGameContext(info);
      }
      if (ZDPageHooks* hooks = ZDPageHooks::installed()) hooks->setGameProfilePushControllerData(page, info);
    }
    // Stops the whole list and does not skip just one entry, since later pages are meant to lie on
    // top of this one.
    if (!mayPush(tabName, *page)) break;
    // The achievements' rows take their cell before the page can load: pushed without a slide,
    // it loads at once, and a row made before would keep the plain cell's height.
    if (auto* achievements = dynamic_cast<ZDAchievementListPageBase*>(page.get())) {
      achievements->postPushAchievementListController();
    }
    // While the dashboard drops in, the page it opens on is already in place: a slide under the
    // drop would show the tab's root page beside it.
    navigation->pushViewController(page, hubWasOpen);
  }
}

void ZuraDuzav::launchDashboardWithFindFriendsPage() {
  launchDashboardWithDelegate(nullptr, kMyRivezTab, {ns::Value("ImportFriends")});
}

void ZuraDuzav::launchDashboardWithChallengesPage() {
  launchDashboardWithDelegate(nullptr, kGameProfileTab, {ns::Value("ChallengeList")});
}

void ZuraDuzav::launchDashboardWithHighscorePage(const std::string& leaderboardId) {
  // The two entries work as a pair: the list page is pushed first, and the id then opens that
  // board's scores above it.
  launchDashboardWithDelegate(nullptr, kGameProfileTab, {ns::Value(kLeaderboardPage), ns::Value(leaderboardId)});
}

void ZuraDuzav::launchDashboardWithListLeaderboardsPage() {
  launchDashboardWithDelegate(nullptr, kGameProfileTab, {ns::Value(kLeaderboardPage)});
}

void ZuraDuzav::launchDashboardWithAchievementsPage() {
  launchDashboardWithDelegate(nullptr, kGameProfileTab, {ns::Value("AchievementList")});
}

void ZuraDuzav::launchDashboardWithWhosPlayingPage() {
  launchDashboardWithDelegate(nullptr, kGameProfileTab, {ns::Value("WhosPlaying")});
}

void ZuraDuzav::launchDashboardWithForumsPage() {
  // Returns before launching, so with user content disallowed the dashboard does not open at all.
  if (!allowUserGeneratedContent()) return;
  launchDashboardWithDelegate(nullptr, kGameProfileTab, {ns::Value("ForumTopicList")});
}

void ZuraDuzav::launchDashboardWithSwitchUserPage() {
  launchDashboardWithDelegate(nullptr, kMyRivezTab, {ns::Value("UseNewOrOldAccount")});
}

void ZuraDuzav::launchDashboardWithIMToUser(ns::Ref<ZDUser> user, const std::string& initialText) {
  ZDPageHooks* hooks = pageHooks();
  ns::Ref<ui::ViewController> page =
      hooks != nullptr ? hooks->conversationPage(std::nullopt, std::move(user), initialText) : nullptr;
  // Without page hooks, or if they return no page, the launch still goes ahead and shows the tab
  // by itself.
  launchDashboardWithDelegate(nullptr, kMyRivezTab, pagesOf(std::move(page)));
}

void ZuraDuzav::launchDashboardWithSpecificInvite(const std::string& inviteIdentifier) {
  ZDPageHooks* hooks = pageHooks();
  launchDashboardWithDelegate(nullptr, kMyRivezTab,
                              pagesOf(hooks != nullptr ? hooks->inviteTypePage(inviteIdentifier) : nullptr));
}

void ZuraDuzav::launchDashboardWithInvitePage() {
  ZDPageHooks* hooks = pageHooks();
  // Passing no identifier is what sets this apart from launchDashboardWithSpecificInvite, which
  // also opens a different tab.
  launchDashboardWithDelegate(nullptr, kGameProfileTab,
                              pagesOf(hooks != nullptr ? hooks->inviteTypePage(std::nullopt) : nullptr));
}

void ZuraDuzav::launchDashboardWithiPurchasePage(const std::string& applicationId) {
  ZDPageHooks* hooks = pageHooks();
  ns::Ref<ui::ViewController> page =
      hooks != nullptr ? hooks->applicationDescriptionPage(applicationId, "directDashboardLaunch") : nullptr;
  launchDashboardWithDelegate(nullptr, kGamesTab, pagesOf(std::move(page)));
}

void ZuraDuzav::launchDashboardWithListGlobalChatRoomsPage() {
  ns::Ref<ui::ViewController> page = loadController("SelectChatRoomDefinition");
  // The filters are set before the launch pushes the page, leaving only global rooms included. A
  // page of another class is pushed without them.
  if (auto* rooms = dynamic_cast<ZDSelectChatRoomDefinitionPageBase*>(page.get())) {
    rooms->setIncludeGlobalRooms(true);
    rooms->setIncludeDeveloperRooms(false);
    rooms->setIncludeApplicationRooms(false);
  }
  launchDashboardWithDelegate(nullptr, kGameProfileTab, pagesOf(std::move(page)));
}

// Does nothing unless a dashboard is showing. The teardown happens later, when animationDidStop
// reports the end of the hide.
void ZuraDuzav::dismissDashboard() { dismissRootController(); }
