// The tabbed dashboard: tabs, ticker, modes and the initial modal web content.
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"

#include "platform/ns/net/URL.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDGameProfilePageBase.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDSelectChatRoomDefinitionPageBase.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tabs/ZDTabbedDashboardPageController.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/gametab/ZDAnnouncementService.h"

namespace {

// On a dashboard 480 points wide the strip covers x 440 to 480 and y 19 to 29, so it straddles the
// ticker's lower edge at 24.
constexpr double kSwallowWidth = 40;
constexpr double kSwallowHeight = 10;
constexpr double kSwallowY = 19;

// The tab images' screen word.
std::string screenWord() {
  // The large-screen test comes first, so orientation matters only on smaller screens.
  if (ZuraDuzav::isLargeScreen()) return "IPad";
  return ZuraDuzav::isInLandscapeMode() ? "Landscape" : "Portrait";
}

// For example, "MyRivez" with "Hit" on a small upright screen gives
// "ZDDashboardTabMyRivezPortraitHit.png"; an empty state leaves just the suffix off and names the
// inactive image.
std::string tabImage(const std::string& tab, const std::string& state) {
  return "ZDDashboardTab" + tab + screenWord() + state + ".png";
}

unsigned nowPlayingBadge() {
  return static_cast<unsigned>(ZuraDuzav::unviewedChallengesCount()) + ZDAnnouncementService::unreadAnnouncements();
}

unsigned myRivezBadge() {
  return static_cast<unsigned>(ZuraDuzav::pendingFriendsCount()) + static_cast<unsigned>(ZuraDuzav::unreadInboxTotal());
}

// The tab container's frame in the host view: bounds of 320 by 480 give y 24 and height 456,
// leaving the top strip to the ticker.
ui::Rect contentFrame() {
  const ui::Rect bounds = ZuraDuzav::getDashboardBounds();
  return ui::Rect{{0, ZDTabbedDashboardController::kTickerHeight},
                  {bounds.size.width, bounds.size.height - ZDTabbedDashboardController::kTickerHeight}};
}

}  // namespace

ns::Ref<ZDTabbedDashboardController> ZDTabbedDashboardController::dashboard() {
  return ns::Ref<ZDTabbedDashboardController>::adopt(new ZDTabbedDashboardController());
}

// The order matters: the ticker view exists before the first message is asked for, and the tabs
// exist before offline mode disables two of them by name. The base gets the reduced content frame,
// while the host view spans the whole dashboard and holds both the ticker and the base's
// container.
ZDTabbedDashboardController::ZDTabbedDashboardController() : ZDTabBarController(contentFrame()) {
  const ui::Rect bounds = ZuraDuzav::getDashboardBounds();
  mHostView = ns::make<ui::View>(ui::Rect{{0, 0}, bounds.size});
  if (const std::optional<std::string> tickerClass = ZDControllerLoader::getViewClass("Ticker")) {
    // A class that is not a ZDTickerView casts to null and leaves the member null, as an
    // unregistered view name does; the temporary from make lives until the new reference has been
    // taken.
    mTickerView = ns::Ref<ZDTickerView>(dynamic_cast<ZDTickerView*>(ui::ClassRegistry::make(*tickerClass).get()));
  }
  if (mTickerView) {
    mTickerView->initWithDelegate(this, ui::Rect{{0, 0}, {bounds.size.width, kTickerHeight}});
    mHostView->addSubview(mTickerView);
  } else {
    ZDLog("The dashboard has no ticker view class");
  }
  mHostView->addSubview(ns::Ref<ui::View>(&containerView()));

  ZDTickerProxy::getNextMessage(*this);
  configureTabBar();
  addAllViewControllers();
  // The container was added after the ticker and would otherwise lie over it wherever the two
  // overlap.
  if (mTickerView) mHostView->bringSubviewToFront(mTickerView.get());
  if (ZuraDuzav::isInLandscapeMode()) {
    // Swallows touches at the spot where the ticker meets the bar's edge.
    auto swallow = ns::make<ui::View>(
        ui::Rect{{bounds.size.width - kSwallowWidth, kSwallowY}, {kSwallowWidth, kSwallowHeight}});
    swallow->setBackgroundColour(ui::Colour::clear());
    swallow->setUserInteractionEnabled(true);
    mHostView->addSubview(swallow);
  }
  // The qualified name spells out what happens in a constructor anyway: a derived class's override
  // cannot run yet, because that part of the object is not built.
  if (!ZuraDuzav::isOnline()) ZDTabbedDashboardController::setOfflineMode();
  setDelegate(this);
  addModalContentController();
}

// The timer's callback, the ticker view, the message queue and the base were all handed this
// object by bare pointer or reference, so each tie is cut before the members are destroyed.
ZDTabbedDashboardController::~ZDTabbedDashboardController() {
  stopTickerTimer();
  if (mTickerView) mTickerView->setDelegate(nullptr);
  ZDTickerProxy::neverMind(*this);
  setDelegate(nullptr);
}

// The host view was filled by the constructor, so it only has to be installed here.
void ZDTabbedDashboardController::loadView() { setView(mHostView); }

void ZDTabbedDashboardController::viewDidDisappear(bool animated) {
  ZDTabBarController::viewDidDisappear(animated);
  stopTickerTimer();
}

// Reuses the base's bar rather than making a second one. The frame is in the container's own
// coordinates: a container 456 points high puts the bar at y 420. Called during construction
// through configureTabBar, where an override in a derived class is not reached.
ns::Ref<ZDTabBar> ZDTabbedDashboardController::createTabBar() {
  ZDTabBar& bar = tabBar();
  const ui::Size container = containerView().bounds().size;
  bar.setFrame(ui::Rect{{0, container.height - kTabBarHeight}, {container.width, kTabBarHeight}});
  bar.style = kTabBarStyle;
  return ns::Ref<ZDTabBar>(&bar);
}

void ZDTabbedDashboardController::configureTabBar() {
  ZDTabBar& bar = *createTabBar();
  bar.setBackgroundColour(ui::Colour::grey(233.0 / 255, 1));
  bar.changeZOrderOnTap = false;
  bar.inactiveTextColor = ui::Colour::grey(118.0 / 255, 1);
  bar.activeTextColor = ui::Colour(225.0 / 255, 1, 230.0 / 255, 1);
  bar.dividerImage = ZDImageLoader::loadImage("ZDTabBarDivider.png");
  bar.pulse = false;
  // The badge stays on its own tab: pushed past the tab's right edge it lay on the next tab, and
  // raised over the bar's top edge it lay on the page above (a chat room's message field); so it
  // is pulled in by as much and sits in the tab's top corner, which the tab's art keeps clear.
  const ui::Size badge = ZDBadgeView::minimumSize();
  // A negative x moves the badge left: a minimum width of 20 gives an offset of -4.
  bar.badgeOffset = ui::Point{-0.2 * badge.width, 0};
}

// The order of these calls is relied on by setOnlineMode, which finds the game's tab at index 0
// and My Rivez at index 1. The image names are fixed here from the orientation at construction.
void ZDTabbedDashboardController::addAllViewControllers() {
  // This tab has no disabled image; setOfflineMode disables just the other two.
  addViewController(kNowPlayingTab, ZuraDuzav::applicationShortDisplayName(), tabImage("NowPlaying", "Hit"),
                    tabImage("NowPlaying", ""), std::nullopt, static_cast<int>(nowPlayingBadge()),
                    "EnableZuraDuzavInDashboard");
  addViewController(kMyRivezTab, "My Rivez", tabImage("MyRivez", "Hit"), tabImage("MyRivez", ""),
                    tabImage("MyRivez", "Disabled"), static_cast<int>(myRivezBadge()));
  addViewController(kGamesTab, "Games", tabImage("Discovery", "Hit"), tabImage("Discovery", ""),
                    tabImage("Discovery", "Disabled"));
}

void ZDTabbedDashboardController::setOfflineMode() {
  disableTabViewControllerNamed(kGamesTab);
  disableTabViewControllerNamed(kMyRivezTab);
}

void ZDTabbedDashboardController::setOnlineMode() {
  enableAllTabs();
  // Drops the page loaded while offline, so that the tab gets a fresh one.
  unloadTabBarItemNamed(kNowPlayingTab);
  const auto& items = tabBarItems();
  // Both indexes below need at least two tabs; with fewer, the badges are left alone.
  if (items.size() > 1) {
    items[0]->setBadgeValue(std::to_string(nowPlayingBadge()));
    items[1]->setBadgeValue(std::to_string(myRivezBadge()));
  }
  ZDTickerProxy::getNextMessage(*this);
}

std::optional<ns::Ref<ui::ViewController>> ZDTabbedDashboardController::tabBarLoadViewController(
    ZDTabBar&, const std::string& name, ZDTabBarItem&) {
  // The result is never nullopt: a name that loads nothing still yields a stack, only an empty
  // one.
  return ns::Ref<ui::ViewController>(ZDTabbedDashboardPageController::pageWithController(name));
}

void ZDTabbedDashboardController::tabBarControllerDidLoadViewController(ui::ViewController&,
                                                                        ui::ViewController& page,
                                                                        ZDTabBarItem& tab) {
  // Acts only if the tab still holds the page reported as loaded; a page already replaced or
  // released is left untouched.
  if (tab.viewController() != &page) return;
  auto* stack = dynamic_cast<ui::NavigationController*>(&page);
  if (stack == nullptr) return;
  // A lobby tab limits its room chooser to global rooms. If its visible page is something else
  // nothing happens, since the profile branch is tried only for tabs with other names.
  if (tab.name() == kGlobalChatRoomTabName) {
    if (auto* rooms = dynamic_cast<ZDSelectChatRoomDefinitionPageBase*>(stack->visibleViewController())) {
      rooms->setIncludeGlobalRooms(true);
      rooms->setIncludeDeveloperRooms(false);
      rooms->setIncludeApplicationRooms(false);
    }
  } else if (auto* profile = dynamic_cast<ZDGameProfilePageBase*>(stack->topViewController())) {
    stack->topViewController()->setTitle(ZuraDuzav::applicationShortDisplayName());
    profile->registerForBadgeNotifications();
  }
}

void ZDTabbedDashboardController::tabBarControllerDidSelectViewController(ui::ViewController&,
                                                                          ui::ViewController* selected) {
  // Pages are compared by identity, so exactly the stacks other than the selected one are marked
  // hidden; a null selection marks them all. Pages that are not a ZDNavigationController are
  // skipped.
  for (ui::ViewController* page : tabViewControllers()) {
    if (auto* stack = dynamic_cast<ZDNavigationController*>(page)) stack->setIsInHiddenTab(page != selected);
  }
}

void ZDTabbedDashboardController::newTickerMessage(const std::string& message) {
  if (mTickerView) mTickerView->setText(message);
}

// Runs both when the ticker finishes and when the retry timer fires. While a modal is up it sets
// another one-shot timer, so it checks every 5 seconds and asks for the next message once the
// modal has gone.
void ZDTabbedDashboardController::textFinishedScrolling() {
  // Clearing the old timer first keeps at most one retry pending.
  stopTickerTimer();
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  if (root != nullptr && root->modalViewController() != nullptr) {
    // The callback captures a bare this, so the timer must be invalidated before the controller
    // dies; the destructor does that.
    mTickerTimer = ns::Timer::scheduledTimer(kTickerRetrySeconds, false,
                                             [this](ns::Timer&) { textFinishedScrolling(); });
    return;
  }
  ZDTickerProxy::getNextMessage(*this);
}

void ZDTabbedDashboardController::stopTickerTimer() {
  if (mTickerTimer) mTickerTimer->invalidate();
  mTickerTimer = nullptr;
}

void ZDTabbedDashboardController::onXPressed() {
  ZuraDuzav* facade = ZuraDuzav::sharedInstance();
  // A press while the dashboard is not visible does nothing, so a repeated tap does not dismiss it
  // twice.
  if (facade != nullptr && facade->dashboardVisible()) ZuraDuzav::dismissDashboard();
}

// Only prepares the web controller; presentModalContentController shows it later. With missing,
// empty or unparsable content the member stays null and that later call does nothing.
void ZDTabbedDashboardController::addModalContentController() {
  const std::optional<std::string> content = ZuraDuzav::initialDashboardModalContentURL();
  if (!content || content->empty()) return;
  const std::string server = ZDSettings::Instance()->getSetting("server-url").stringValue();
  const std::optional<ns::URL> base = ns::URL::URLWithString(server);
  const std::optional<ns::URL> url =
      base ? ns::URL::URLWithStringRelativeToURL(*content, *base) : ns::URL::URLWithString(*content);
  if (!url) {
    ZDLog("The dashboard's modal content is no URL");
    return;
  }
  mModalDashboardContentController = ZDWebNavController::controllerWithTitle("", *url, true);
  mModalDashboardContentController->setDismissOnPopToRoot(true);
}

void ZDTabbedDashboardController::presentModalContentController() {
  if (!mModalDashboardContentController) return;
  // Without a root controller nothing is shown, and the prepared content stays held for a later
  // call.
  if (ZDRootControllerBase* root = ZuraDuzav::getRootController()) {
    root->presentModalViewController(mModalDashboardContentController, true);
  }
}
