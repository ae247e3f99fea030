// The game's tab before approval: the leaderboards button only for a game with boards (the enable
// button taking the middle alone), enabling through the account flow over the dashboard and the
// tabs rebuilt online after it, the device's boards of the game, and with no server configured what
// the device keeps in place of enabling.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabBarItem.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/achievements/ZDAchievementListController.h"
#include "social/pages/firstrun/ZDDoBootstrapController.h"
#include "social/pages/firstrun/ZDEnableZuraDuzavInDashboardController.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

class EnableInDashboard : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    setReachable(true);
  }

  // The game's stored profile; none when `leaderboards` is empty.
  static void storeGame(std::optional<bool> leaderboards, bool achievements = false) {
    if (!leaderboards) return;
    auto info = ns::make<ZDGameProfilePageInfo>();
    info->setResourceId("100");
    info->setName("Free Kick Deluxe");
    info->setShortName("Free Kick");
    info->setHasLeaderboards(*leaderboards ? "1" : "0");
    info->setHasAchievements(achievements ? "1" : "0");
    ZuraDuzav::setLocalGameProfileInfo(info);
  }

  static void useNoServer() { ZDSettings::Instance()->setSetting("https://api.zuraduzav.example/", "server-url"); }

  // The hub as an unapproved player sees it, on the game's tab.
  static ZDEnableZuraDuzavInDashboardController* openHub() {
    ZuraDuzav::presentRootControllerWithTabbedDashboard(std::nullopt, {});
    ui::NavigationController* tab = selectedTab();
    if (tab == nullptr || tab->viewControllers().empty()) return nullptr;
    return dynamic_cast<ZDEnableZuraDuzavInDashboardController*>(tab->viewControllers().front().get());
  }
};

TEST_F(EnableInDashboard, WithoutTheGamesBoardsTheEnableButtonAloneTakesTheMiddleOfTheRowOnce) {
  struct Case {
    const char* name;
    std::optional<bool> leaderboards;
    bool boardsShown;
  };
  for (const Case& c : {Case{"no stored game", std::nullopt, false}, Case{"a game without boards", false, false},
                        Case{"a game with boards", true, true}}) {
    SCOPED_TRACE(c.name);
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzavUserOptionLocalGameInfo);
    storeGame(c.leaderboards);
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("EnableZuraDuzavInDashboard");
    auto* page = dynamic_cast<ZDEnableZuraDuzavInDashboardController*>(loaded.get());
    ASSERT_NE(page, nullptr) << "the name gives the page";
    page->view();
    ASSERT_NE(page->enableZuraDuzavButton(), nullptr);
    ASSERT_NE(page->leaderboardsButton(), nullptr);
    EXPECT_EQ(page->appNameLabel()->text(), ZuraDuzav::applicationDisplayName() + " is Rivez Enabled!");
    const ui::Point enable = page->enableZuraDuzavButton()->center();
    const ui::Point boards = page->leaderboardsButton()->center();
    ASSERT_NE(enable.x, boards.x);

    // It appears again on every return to its tab.
    for (int appearance = 0; appearance < 2; ++appearance) {
      page->viewWillAppear(false);
      page->viewDidAppear(false);
      page->viewWillDisappear(false);
      page->viewDidDisappear(false);
    }
    EXPECT_EQ(page->leaderboardsButton()->isHidden(), !c.boardsShown);
    EXPECT_TRUE(page->achievementsButton()->isHidden()) << "a server to enable";
    const ui::Point wanted = c.boardsShown ? enable : ui::Point{(enable.x + boards.x) / 2, boards.y};
    EXPECT_EQ(page->enableZuraDuzavButton()->center(), wanted);
    if (!c.boardsShown) captureForLook(page->view(), "enable_in_dashboard");
  }
}

// With no server configured there is nothing to enable: the page says what the device keeps (not
// that the game is enabled), and the game's boards and achievements take the row, two side by side
// or one in the middle.
TEST_F(EnableInDashboard, WithNoServerConfiguredThePageOffersWhatTheDeviceKeeps) {
  struct Case {
    const char* name;
    bool leaderboards;
    bool achievements;
    std::vector<const char*> row;  // the buttons shown, left to right
  };
  for (const Case& c : {Case{"boards and achievements", true, true, {"Leaderboards", "Achievements"}},
                        Case{"boards alone", true, false, {"Leaderboards"}},
                        Case{"achievements alone", false, true, {"Achievements"}}}) {
    SCOPED_TRACE(c.name);
    storeGame(c.leaderboards, c.achievements);
    useNoServer();
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("EnableZuraDuzavInDashboard");
    auto* page = dynamic_cast<ZDEnableZuraDuzavInDashboardController*>(loaded.get());
    ASSERT_NE(page, nullptr);
    page->view();
    page->viewWillAppear(false);
    EXPECT_EQ(page->appNameLabel()->text(), ZuraDuzav::applicationDisplayName() + " on This Device");
    EXPECT_EQ(page->pitchLabel()->text(), ZDEnableZuraDuzavInDashboardController::kNoServerPitch);
    EXPECT_TRUE(page->enableZuraDuzavButton()->isHidden());
    std::vector<ui::Button*> shown;
    for (ui::Button* button : {page->leaderboardsButton(), page->achievementsButton()}) {
      if (!button->isHidden()) shown.push_back(button);
    }
    std::sort(shown.begin(), shown.end(),
              [](ui::Button* left, ui::Button* right) { return left->center().x < right->center().x; });
    ASSERT_EQ(shown.size(), c.row.size());
    for (std::size_t index = 0; index < shown.size(); ++index) {
      EXPECT_EQ(shown[index]->title(), c.row[index]);
      EXPECT_EQ(shown[index]->center().y, 272);
    }
    // The layout's width: the two as the platform's page places them, or one in the middle.
    const std::vector<double> places = shown.size() == 1 ? std::vector<double>{160} : std::vector<double>{81, 239};
    for (std::size_t index = 0; index < shown.size(); ++index) EXPECT_EQ(shown[index]->center().x, places[index]);
    if (c.achievements && c.leaderboards) captureForLook(page->view(), "enable_in_dashboard_no_server");
  }
}

// What the device keeps opens from the page: the boards, and the achievements of the stored game.
TEST_F(EnableInDashboard, WithNoServerTheAchievementsButtonPushesTheStoredGamesAchievements) {
  storeGame(true, true);
  useNoServer();
  ZDEnableZuraDuzavInDashboardController* page = openHub();
  ASSERT_NE(page, nullptr);
  advance(0.6);
  page->clickedAchievements();
  advance(0.6);
  ui::NavigationController* tab = selectedTab();
  ASSERT_EQ(tab->viewControllers().size(), 2u);
  auto* achievements = dynamic_cast<ZDAchievementListController*>(tab->topViewController());
  ASSERT_NE(achievements, nullptr);
  EXPECT_EQ(achievements->applicationName(), "Free Kick Deluxe");
}

TEST_F(EnableInDashboard, EnablingRunsTheAccountFlowOverTheHubAndThenRebuildsEveryTabOnline) {
  storeGame(true);
  ZDEnableZuraDuzavInDashboardController* page = openHub();
  ASSERT_NE(page, nullptr) << "the game's tab shows the page before approval";
  ZDTabbedDashboardController* tabs = hub();
  advance(0.6);

  setReachable(false);
  page->clickedEnableZuraDuzav();
  EXPECT_TRUE(ZuraDuzav::hasUserApprovedRivez());
  advance(0.6);
  ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController();
  ASSERT_NE(intro, nullptr) << "the account flow comes in its own container";
  auto* bootstrap = dynamic_cast<ZDDoBootstrapController*>(intro->navController()->topViewController());
  ASSERT_NE(bootstrap, nullptr);
  EXPECT_EQ(root()->contentController(), tabs) << "over the hub";
  EXPECT_EQ(tabs->tabBar().items()[0]->viewController()->navigationController(), nullptr);

  // Offline, the flow ends at once on its page's way out.
  bootstrap->_skip();
  advance(0.6);
  ASSERT_EQ(hub(), tabs);
  EXPECT_EQ(tabs->tabBar().selectedTab(), tabs->tabBar().items()[0].get());
  for (std::size_t index = 1; index < tabs->tabBar().items().size(); ++index)
    EXPECT_EQ(tabs->tabBar().items()[index]->viewController(), nullptr) << "tab " << index << " built when shown";
  ui::NavigationController* game = selectedTab();
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(game->viewControllers().empty());
  EXPECT_NE(dynamic_cast<ZDGameProfileController*>(game->viewControllers().front().get()), nullptr)
      << "the selected tab is built again, now with its online page";
}

TEST_F(EnableInDashboard, TheLeaderboardsButtonPushesTheBoardsOfTheStoredGame) {
  storeGame(true);
  ZDEnableZuraDuzavInDashboardController* page = openHub();
  ASSERT_NE(page, nullptr);
  advance(0.6);
  page->clickedLeaderboards();
  advance(0.6);
  ui::NavigationController* tab = selectedTab();
  ASSERT_EQ(tab->viewControllers().size(), 2u);
  auto* boards = dynamic_cast<ZDLeaderboardController*>(tab->topViewController());
  ASSERT_NE(boards, nullptr);
  ASSERT_NE(boards->gameProfileInfo(), nullptr);
  EXPECT_EQ(boards->gameProfileInfo()->resourceId(), "100");
}

}  // namespace
