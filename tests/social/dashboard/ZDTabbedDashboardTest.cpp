// The tabbed dashboard as the facade opens it, against the loopback stand-in: its tabs, bar, ticker
// and close button; offline and online modes with the badges; hidden tabs; a game's own dashboard
// class and its chat-room tab; the ticker's messages in turn (a failed first fetch, the wrap, a
// modal holding the next one back, a queued message); and the server's web content opened over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDGameProfilePageBase.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDSelectChatRoomDefinitionPageBase.h"
#include "social/dashboard/banners/ZDTickerProxy.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/dashboard/tabs/ZDTabbedDashboardPageController.h"
#include "social/dashboard/web/ZDWebNavController.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDGameArt.h"
#include "tests/social/dashboard/ZDWebFixture.h"

namespace {

using web_test::WebFixture;

constexpr const char* kTickerPath = "/tickers.xml";

// The game's profile page, counting the dashboard's requests to follow the badge counts.
class ProfilePage final : public ui::ViewController, public ZDGameProfilePageBase {
 public:
  void changeGameContext(ns::Ref<ZDGameProfilePageInfo>) override {}
  void refreshView() override {}
  void registerForBadgeNotifications() override { ++badgeRegistrations; }
  int badgeRegistrations = 0;
};

// The chat-room list, keeping the flags it is given.
class RoomsPage final : public ui::ViewController, public ZDSelectChatRoomDefinitionPageBase {
 public:
  void setIncludeGlobalRooms(bool include) override { flags.push_back("global " + std::to_string(include)); }
  void setIncludeDeveloperRooms(bool include) override { flags.push_back("developer " + std::to_string(include)); }
  void setIncludeApplicationRooms(bool include) override {
    flags.push_back("application " + std::to_string(include));
  }
  std::vector<std::string> flags;
};

// A game's own dashboard: one more tab, the lobby, and the switches it receives.
class GameDashboard final : public ZDTabbedDashboardController {
 public:
  GameDashboard() {
    addViewController("SelectChatRoomDefinition", kGlobalChatRoomTabName, std::nullopt, std::nullopt, std::nullopt);
  }
  void setOnlineMode() override {
    switches.push_back("online");
    ZDTabbedDashboardController::setOnlineMode();
  }
  void setOfflineMode() override {
    switches.push_back("offline");
    ZDTabbedDashboardController::setOfflineMode();
  }
  std::vector<std::string> switches;
};

std::string tickerReply(const std::vector<std::string>& messages) {
  std::string body = "<resources>";
  for (const std::string& message : messages) body += "<ticker><message>" + message + "</message></ticker>";
  return body + "</resources>";
}

class ZDTabbedDashboard : public WebFixture {
 protected:
  void SetUp() override {
    WebFixture::SetUp();
    // The game's own tabs, ticker and close button: the dashboard's picture is what a player sees.
    zd_test::copyGameArt(folder_ / "bundle");
    ZDControllerLoader::registerController("ZDGameProfileController", [] { return ns::make<ProfilePage>(); });
    ZDControllerLoader::registerController("ZDSelectChatRoomDefinitionController",
                                           [] { return ns::make<RoomsPage>(); });
  }
  void TearDown() override {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    if (ZuraDuzav::isShowingFullScreen()) ZuraDuzav::dismissRootController();
    advance(2.0);
    ZDControllerLoader::setOverrideClassNamePrefix(std::nullopt);
    ZDControllerLoader::setOverrideAssetFileSuffix(std::nullopt);
    ZDControllerLoader::unregisterController("XYTabbedDashboardController");
    ZDControllerLoader::unregisterController("ZDGameProfileController");
    ZDControllerLoader::unregisterController("ZDSelectChatRoomDefinitionController");
    // The queue outlives the dashboards: the next case meets it never fetched, as a new process does.
    ZDTickerProxy::forgetAll();
    WebFixture::TearDown();
  }

  static void goOnline() {
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
  }

  // The facade's launch, the presentation run through.
  static void openDashboard() {
    ZuraDuzav::presentRootControllerWithTabbedDashboard(std::nullopt, {});
    advance(1.0);
  }

  static ZDTabbedDashboardController* hub() {
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    return root != nullptr ? dynamic_cast<ZDTabbedDashboardController*>(root->contentController()) : nullptr;
  }
  static ZDTabBarItem& tab(std::size_t index) { return *hub()->tabBarItems().at(index); }
  static ui::NavigationController* stackOf(std::size_t index) {
    return dynamic_cast<ui::NavigationController*>(tab(index).viewController());
  }
  static std::string tickerText() { return hub()->tickerView()->text(); }
  // Lets the network run until the ticker shows a message.
  static bool waitForTicker() {
    return pumpUntil([] { return hub() != nullptr && !tickerText().empty(); });
  }
  // Runs the clock, a hundredth at a time, until the running message has scrolled out: the next
  // one has started or none shows (the reply may arrive while the clock moves in bigger steps, so
  // its start is not known here).
  static void finishScroll() {
    const auto scrolls = [] {
      const auto& blocks = ui::Animations::shared().blocks();
      return std::count_if(blocks.begin(), blocks.end(),
                           [](const auto& block) { return block.name == ZDTickerView::kScrollAnimation; });
    };
    const auto started = scrolls();
    for (int step = 0; step < 3000 && scrolls() == started && !tickerText().empty(); ++step) advance(0.01);
  }
};

TEST_F(ZDTabbedDashboard, FacadeOpensThreeTabsUnderTheTickerAndTheCloseButtonDismisses) {
  // No message: the picture does not depend on when the reply arrives.
  script("GET", kTickerPath, 200, tickerReply({}));
  goOnline();
  openDashboard();
  ZDTabbedDashboardController* dashboard = hub();
  ASSERT_NE(dashboard, nullptr);

  struct Expected {
    std::string page, label, image;
    bool disabledImage;
  };
  const std::vector<Expected> tabs = {
      {"GameProfile", ZuraDuzav::applicationShortDisplayName(), "NowPlaying", false},
      {"MyRivez", "My Rivez", "MyRivez", true},
      {"GameDiscovery", "Games", "Discovery", true},
  };
  ASSERT_EQ(dashboard->tabBarItems().size(), tabs.size());
  for (std::size_t index = 0; index < tabs.size(); ++index) {
    SCOPED_TRACE(tabs[index].page);
    ZDTabBarItem& item = tab(index);
    EXPECT_EQ(item.viewControllerName(), tabs[index].page);
    EXPECT_EQ(item.name(), tabs[index].label);
    EXPECT_FALSE(item.isDisabled());
    // Style 2: the inactive image lies under the active one, which fades in on the selected tab.
    const std::string image = "ZDDashboardTab" + tabs[index].image + "Portrait";
    ASSERT_NE(item.imageView().image(), nullptr);
    ASSERT_NE(item.backgroundView().image(), nullptr);
    EXPECT_EQ(item.imageView().image()->name(), image + "Hit.png");
    EXPECT_EQ(item.backgroundView().image()->name(), image + ".png");
    EXPECT_EQ(item.imageView().alpha(), index == 0 ? 1.0 : 0.0);
  }
  EXPECT_EQ(tab(0).disabledViewControllerName(), std::optional<std::string>("EnableZuraDuzavInDashboard"));
  EXPECT_EQ(dashboard->tabBar().selectedTab(), &tab(0));

  ZDTabBar& bar = dashboard->tabBar();
  EXPECT_EQ(bar.style, 2);
  EXPECT_EQ(bar.frame(), ui::Rect::make(0, 480 - 24 - 36, 320, 36));
  EXPECT_FALSE(bar.changeZOrderOnTap);
  EXPECT_EQ(bar.badgeOffset, (ui::Point{-0.2 * 29, 0}));
  EXPECT_EQ(dashboard->containerView().frame(), ui::Rect::make(0, 24, 320, 480 - 24));
  ASSERT_NE(dashboard->tickerView(), nullptr);
  EXPECT_EQ(dashboard->tickerView()->frame(), ui::Rect::make(0, 0, 320, 24));
  EXPECT_EQ(dashboard->tickerView()->superview(), &dashboard->hostView());
  EXPECT_EQ(dashboard->hostView().subviews().back().get(), dashboard->tickerView());
  // The game's page is titled with the game's short name.
  ASSERT_NE(stackOf(0), nullptr);
  auto* profile = dynamic_cast<ProfilePage*>(stackOf(0)->topViewController());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->title(), ZuraDuzav::applicationShortDisplayName());
  EXPECT_EQ(profile->badgeRegistrations, 1);
  ui_test::expectGolden(dashboard->view(), "zd_tabbed_dashboard");

  dashboard->tickerView()->xButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  advance(1.0);
  EXPECT_EQ(hub(), nullptr);
  EXPECT_FALSE(ZuraDuzav::isShowingFullScreen());
}

TEST_F(ZDTabbedDashboard, OfflineServerTabsAreDisabledOnlineAgainTheyComeBackWithBadges) {
  openDashboard();
  ASSERT_NE(hub(), nullptr);
  EXPECT_FALSE(tab(0).isDisabled());
  EXPECT_TRUE(tab(1).isDisabled());
  EXPECT_TRUE(tab(2).isDisabled());
  ASSERT_NE(tab(1).backgroundView().image(), nullptr);
  EXPECT_EQ(tab(1).backgroundView().image()->name(), "ZDDashboardTabMyRivezPortraitDisabled.png");
  // A tap on a disabled tab does nothing.
  tab(2).didTapTabItem();
  EXPECT_EQ(hub()->tabBar().selectedTab(), &tab(0));
  // Weak: the page is released when the tab reloads, and a new page may then take its address.
  const ns::Weak<ui::ViewController> offlineProfile(stackOf(0)->topViewController());
  ASSERT_NE(offlineProfile.lock(), nullptr);

  goOnline();
  ZuraDuzav::setUnviewedChallengesCount(2);
  ZuraDuzav::setPendingFriendsCount(3);
  ZuraDuzav::setUnreadIMCount(1, 1, 2);
  ZuraDuzav::switchToOnlineDashboard();
  for (std::size_t index = 0; index < 3; ++index) EXPECT_FALSE(tab(index).isDisabled()) << index;
  // The game's tab is selected, so it comes back freshly loaded.
  EXPECT_TRUE(pumpUntil([&] {
    return offlineProfile.lock() == nullptr && stackOf(0) != nullptr &&
           dynamic_cast<ProfilePage*>(stackOf(0)->topViewController()) != nullptr;
  }));
  EXPECT_EQ(tab(0).badgeView().value(), 2);
  EXPECT_EQ(tab(1).badgeView().value(), 7);

  // Selecting a tab marks every other loaded one hidden.
  hub()->showTabViewControllerNamed("MyRivez", false);
  auto* profileStack = dynamic_cast<ZDNavigationController*>(stackOf(0));
  auto* rivezStack = dynamic_cast<ZDNavigationController*>(stackOf(1));
  ASSERT_NE(profileStack, nullptr);
  ASSERT_NE(rivezStack, nullptr);
  EXPECT_TRUE(profileStack->isInHiddenTab());
  EXPECT_FALSE(rivezStack->isInHiddenTab());
  hub()->showTabViewControllerNamed("GameProfile", false);
  EXPECT_FALSE(profileStack->isInHiddenTab());
  EXPECT_TRUE(rivezStack->isInHiddenTab());
  EXPECT_FALSE(hub()->showTabViewControllerNamed("NoSuchTab", false));
}

TEST_F(ZDTabbedDashboard, GameDashboardClassReceivesTheSwitchesAndItsLobbyTabTheRoomFlags) {
  ZDControllerLoader::registerController("XYTabbedDashboardController", [] { return ns::make<GameDashboard>(); });
  ZDControllerLoader::setOverrideClassNamePrefix(std::string("XY"));
  ZDControllerLoader::setOverrideAssetFileSuffix(std::string("Xy"));
  goOnline();
  openDashboard();
  auto* game = dynamic_cast<GameDashboard*>(hub());
  ASSERT_NE(game, nullptr);

  ZuraDuzav::switchToOnlineDashboard();
  setReachable(false);
  ZuraDuzav::switchToOfflineDashboard();
  EXPECT_TRUE(tab(1).isDisabled());
  goOnline();
  ZuraDuzav::switchToOnlineDashboard();
  EXPECT_FALSE(tab(1).isDisabled());
  EXPECT_EQ(game->switches, (std::vector<std::string>{"online", "offline", "online"}));

  ASSERT_EQ(game->tabBarItems().size(), 4u);
  game->showTabViewControllerNamed("SelectChatRoomDefinition", false);
  ASSERT_NE(stackOf(3), nullptr);
  auto* rooms = dynamic_cast<RoomsPage*>(stackOf(3)->visibleViewController());
  ASSERT_NE(rooms, nullptr);
  EXPECT_EQ(rooms->flags, (std::vector<std::string>{"global 1", "developer 0", "application 0"}));
}

TEST_F(ZDTabbedDashboard, TabImagesFollowTheScreenClassAndLandscapeSwallowsTouchesByTheCloseButton) {
  struct Case {
    const char* name;
    ui::Size screen;
    int orientation;
    std::string word;
    bool swallows;
  };
  const Case cases[] = {
      {"phone portrait", {320, 480}, 1, "Portrait", false},
      {"phone landscape", {320, 480}, 3, "Landscape", true},
      {"large screen", {768, 1024}, 1, "IPad", true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ui::Screen::mainScreen().configure(each.screen, 1.0, ui::StatusBar::kThickness);
    ZuraDuzav::setDashboardOrientation(each.orientation);
    const ns::Ref<ZDTabbedDashboardController> dashboard = ZDTabbedDashboardController::dashboard();
    ASSERT_NE(dashboard->tabBarItems()[2]->imageView().image(), nullptr);
    EXPECT_EQ(dashboard->tabBarItems()[2]->imageView().image()->name(), "ZDDashboardTabDiscovery" + each.word + "Hit.png");
    const double width = dashboard->hostView().bounds().size.width;
    int swallowing = 0;
    for (const auto& view : dashboard->hostView().subviews()) {
      if (view->frame() == ui::Rect::make(width - 40, 19, 40, 10) && view->isUserInteractionEnabled()) ++swallowing;
    }
    EXPECT_EQ(swallowing, each.swallows ? 1 : 0);
  }
  ZuraDuzav::setDashboardOrientation(1);
}

// The ticker queue lives as long as the process: one story from the first failed fetch on.
TEST_F(ZDTabbedDashboard, TickerServesTheMessagesInTurnAndWaitsWhileAModalIsUp) {
  goOnline();
  script("GET", kTickerPath, 500, "<error>down</error>");
  openDashboard();
  ASSERT_TRUE(pumpUntil([&] { return !requestsFor(kTickerPath).empty(); })) << [&] {
    std::string paths;
    for (const auto& request : server_.requests()) paths += request.path + " ";
    return paths;
  }();
  pumpFor(0.2);
  EXPECT_EQ(tickerText(), "");
  EXPECT_FALSE(ZDTickerProxy::instance().tickerMessages().has_value());
  ZuraDuzav::dismissRootController();
  advance(1.0);

  // The next dashboard fetches again.
  script("GET", kTickerPath, 200, tickerReply({"One", "Two", "Three"}));
  openDashboard();
  ASSERT_TRUE(waitForTicker());
  EXPECT_EQ(requestsFor(kTickerPath).size(), 2u);
  EXPECT_EQ(requestsFor(kTickerPath).back().parameter("page"), "1");
  EXPECT_EQ(tickerText(), "One");
  finishScroll();
  EXPECT_EQ(tickerText(), "Two");
  finishScroll();
  EXPECT_EQ(tickerText(), "Three");
  finishScroll();
  EXPECT_EQ(tickerText(), "One");

  // With a modal up the next message waits, asked for again every five seconds (finishScroll
  // lands up to a hundredth after the end, hence the margins).
  ZuraDuzav::getRootController()->presentModalViewController(ns::make<ui::ViewController>(), false);
  finishScroll();
  EXPECT_EQ(tickerText(), "");
  advance(ZDTabbedDashboardController::kTickerRetrySeconds - 0.1);
  EXPECT_EQ(tickerText(), "");
  advance(0.2);
  EXPECT_EQ(tickerText(), "") << "still up at the first retry";
  ZuraDuzav::getRootController()->dismissModalViewControllerAnimated(false);
  advance(ZDTabbedDashboardController::kTickerRetrySeconds - 0.3);
  EXPECT_EQ(tickerText(), "");
  advance(0.3);
  EXPECT_EQ(tickerText(), "Two");

  // A queued message goes to the front of the list: the index moves on past it, so it shows only
  // once the index is back at the start.
  ZDTickerProxy::queueNewMessage("News");
  finishScroll();
  EXPECT_EQ(tickerText(), "Two");
  finishScroll();
  EXPECT_EQ(tickerText(), "Three");
  finishScroll();
  EXPECT_EQ(tickerText(), "News");
  EXPECT_EQ(requestsFor(kTickerPath).size(), 2u) << "fetched once";
}

// The stand-in's page whose refresh calls the native side.
std::string pageCalling(const std::string& text, const std::string& call) {
  return "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" + call + "\"></head><body><p>" + text +
         "</p></body></html>";
}

// The server's web content, named relative to the service, opens once over the dashboard half a
// second after it has come into view; the stand-in's pages drive it through their refreshes.
TEST_F(ZDTabbedDashboard, InitialWebContentOpensOnceOverTheDashboardAndIsDrivenByItsPages) {
  // Going back loads the first page again.
  servePage("/web_content/start", pageCalling("Start", "zuraduzav://action/domLoaded"), true);
  servePage("/web_content/second", pageCalling("Second", "zuraduzav://action/domLoaded?barButton=Edit"));
  goOnline();
  ZuraDuzav::setInitialDashboardModalContentURL(std::string("web_content/start"));
  ZuraDuzav::presentRootControllerWithTabbedDashboard(std::nullopt, {});
  ASSERT_NE(hub(), nullptr);
  ZDWebNavController* web = hub()->modalDashboardContentController();
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->dismissOnPopToRoot());
  EXPECT_EQ(web->url().absoluteString(), server_.baseUrl() + "web_content/start");

  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  advance(0.5);  // the dashboard's transition
  advance(0.49);
  EXPECT_EQ(root->modalViewController(), nullptr);
  advance(0.01);
  EXPECT_EQ(root->modalViewController(), web);

  const auto shows = [&](const std::string& path) {
    return web->webView() != nullptr && web->webView()->pageURL() && web->webView()->pageURL()->path() == path &&
           !web->webView()->isLoading();
  };
  const auto rightTitle = [&] {
    ui::BarButtonItem* button = web->topViewController()->navigationItem().rightBarButtonItem();
    return button != nullptr ? button->title() : std::string();
  };
  ASSERT_TRUE(pumpUntil([&] { return shows("/web_content/start"); }));
  advance(0.01);  // the refresh
  advance(1.0);   // the fade
  EXPECT_EQ(rightTitle(), "Close");
  const std::vector<standin::RecordedRequest> start = requestsFor("/web_content/start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].signatureOutcome, "ok") << start[0].signatureDetail;

  web->webView()->clickLink("zuraduzav://action/startLoading?title=A%20B");
  advance(1.0);
  ASSERT_EQ(web->viewControllers().size(), 2u);
  EXPECT_EQ(web->topViewController()->title(), "A B");
  web->webView()->clickLink("/web_content/second");
  ASSERT_TRUE(pumpUntil([&] { return shows("/web_content/second"); }));
  advance(0.01);
  advance(1.0);
  ASSERT_EQ(rightTitle(), "Edit");
  ui::BarButtonItem& edit = *web->topViewController()->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(edit.sendAction());
  EXPECT_EQ(rightTitle(), "Done");
  ASSERT_TRUE(edit.sendAction());
  EXPECT_EQ(rightTitle(), "Edit");
  EXPECT_EQ(web->webView()->pageScriptCalls(),
            (std::vector<std::string>{"ZD.tappedBarButton()", "ZD.tappedBarButton()"}));
  web->webView()->clickLink("zuraduzav://action/navPop");
  advance(1.0);
  EXPECT_EQ(web->viewControllers().size(), 1u);
  EXPECT_EQ(root->modalViewController(), web);
  advance(5.0);
  EXPECT_EQ(ZuraDuzav::initialDashboardModalContentURL(), std::nullopt);
}

TEST_F(ZDTabbedDashboard, InitialWebContentThatFailsToLoadClosesAndStaysClosed) {
  // Every try is dropped: a request on a reused connection that drops is sent again.
  standin::ScriptedReply broken;
  broken.path = "/web_content/start";
  broken.disconnect = true;
  broken.repeat = true;
  server_.scriptReply(broken);
  goOnline();
  ZuraDuzav::setInitialDashboardModalContentURL(std::string("web_content/start"));
  // The failed load may already have come back while the dashboard opened.
  openDashboard();
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  ASSERT_TRUE(pumpUntil([&] { return !ui::AlertView::visibleAlerts().empty(); }));
  EXPECT_EQ(ui::AlertView::visibleAlerts().front()->title(), "Failed to load");
  advance(1.0);
  EXPECT_EQ(root->modalViewController(), nullptr);
  const size_t tries = requestsFor("/web_content/start").size();
  EXPECT_GE(tries, 1u);
  advance(5.0);
  EXPECT_EQ(root->modalViewController(), nullptr);
  EXPECT_EQ(requestsFor("/web_content/start").size(), tries) << "not opened again";
}

TEST_F(ZDTabbedDashboard, TickerViewScrollsAtItsSpeedAndIgnoresTextWhileScrolling) {
  struct Delegate final : ZDTickerViewDelegate {
    int finished = 0;
    int closes = 0;
    void textFinishedScrolling() override { ++finished; }
    void onXPressed() override { ++closes; }
  } delegate;
  auto ticker = ns::make<ZDTickerView>();
  ticker->initWithDelegate(&delegate, ui::Rect::make(0, 0, 320, 24));
  ASSERT_NE(ticker->cropView(), nullptr);
  EXPECT_EQ(ticker->cropView()->frame(), ui::Rect::make(25, 0, 320 - 54, 24));
  EXPECT_EQ(ticker->xButton()->frame(), ui::Rect::make(320 - 24, 0, 24, 24));

  const std::string text = "Kick-off in five minutes: the cup final starts now";
  const double width = ui::sizeWithFont(text, ui::Font::italicSystemFont(10)).width;
  ui::Animations::shared().clear();
  ticker->setText(text);
  ASSERT_FALSE(ui::Animations::shared().blocks().empty());
  EXPECT_EQ(ui::Animations::shared().blocks().back().name, "scrollText");
  const double seconds = (width + 320) / 75;
  EXPECT_DOUBLE_EQ(ui::Animations::shared().blocks().back().duration, seconds);
  EXPECT_TRUE(ticker->scrollInProgress());

  ticker->setText("ignored");
  EXPECT_EQ(ticker->text(), text);
  advance(seconds - 0.01);
  EXPECT_EQ(delegate.finished, 0);
  EXPECT_EQ(ticker->text(), text);
  advance(0.02);
  EXPECT_EQ(delegate.finished, 1);
  EXPECT_FALSE(ticker->scrollInProgress());
  EXPECT_EQ(ticker->text(), "");

  ticker->xButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(delegate.closes, 1);
  ticker->setDelegate(nullptr);
  ticker->xButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(delegate.closes, 1);
}

TEST(ZDTabbedDashboardPage, ThePageOwnRightButtonComesInFrontOfTheTitleAfterAPush) {
  auto clock = std::make_shared<plat::ManualClock>();
  ns::RunLoop::main().setClock(clock);
  auto stack = ZDTabbedDashboardPageController::pageWithInstantiatedController(ns::make<ui::ViewController>());
  stack->view();
  stack->beginAppearanceTransition(true, false);
  stack->endAppearanceTransition();
  auto page = ns::make<ui::ViewController>();
  auto button = ns::make<ui::View>();
  page->navigationItem().setTitleView(ns::make<ui::View>());
  page->navigationItem().setRightBarButtonItem(ns::make<ui::BarButtonItem>(button));
  stack->pushViewController(page, false);
  ui::NavigationBar& bar = stack->navigationBar();
  ASSERT_EQ(button->superview(), &bar);
  bar.sendSubviewToBack(button.get());
  ns::RunLoop::main().advanceClock(0.06);
  EXPECT_EQ(bar.subviews().back().get(), button.get());
  ns::RunLoop::main().setClock(nullptr);
}

}  // namespace
