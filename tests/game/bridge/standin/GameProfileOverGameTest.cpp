// The game's tab over the running game with the real client: the dashboard launcher of the main
// menu's dashboard button opens the hub on the game's profile, titled with the short name from the
// login's game profile and with the buttons that profile's features allow; in portrait, a game with
// every feature shows its six buttons in two columns on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/context/GoldenImage.h"

namespace {

class GameProfileOverGame : public ClientOverGame {
 protected:
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ClientOverGame::TearDown();
  }

  // The game profile at the root of the game's tab, once the dashboard has opened on it.
  static ZDGameProfileController* openGameProfile() {
    VyrZuraDuzav::LaunchDashboardOnAchievements();
    GameTestContext::Get().RunFrames(40);
    ui::NavigationController* tab = ZuraDuzav::getActiveNavigationController();
    if (tab == nullptr) return nullptr;
    tab->popToRootViewControllerAnimated(false);
    return dynamic_cast<ZDGameProfileController*>(tab->viewControllers().front().get());
  }

  // The panel's buttons that show, in panel order.
  static std::vector<ui::Button*> panelButtons(const ZDGameProfileController& profile) {
    std::vector<ui::Button*> buttons;
    for (const auto& slot : profile.buttonPanel()->buttons()) {
      auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
      auto* button = entry != nullptr ? dynamic_cast<ui::Button*>(entry->button()) : nullptr;
      if (button != nullptr) buttons.push_back(button);
    }
    return buttons;
  }
};

TEST_F(GameProfileOverGame, TheDashboardButtonOpensTheGamesTabTitledWithItsShortNameAndItsFeaturesButtons) {
  ns::Ref<ZDGameProfilePageInfo> info = ZuraDuzav::localGameProfileInfo();
  ASSERT_TRUE(info) << "the login stored the game's profile";
  ASSERT_EQ(info->shortName(), "Hoofball");
  ZDGameProfileController* profile = openGameProfile();
  ASSERT_NE(profile, nullptr) << "the game's tab stands on the game profile";
  EXPECT_EQ(profile->title(), "Hoofball");
  profile->view();
  ASSERT_NE(profile->buttonPanel(), nullptr);
  std::vector<std::string> titles;
  for (ui::Button* button : panelButtons(*profile)) titles.push_back(button->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Leaderboards", "Achievements", "Discussions", "Fan Club",
                                              "Who's Playing"}))
      << "leaderboards and achievements, no challenges, chat enabled";
}

TEST_F(GameProfileOverGame, InPortraitAGameWithEveryFeatureShowsItsSixButtonsInTwoColumnsOnScreen) {
  // The running game's profile, which the page takes without asking, with challenges as well.
  ns::Ref<ZDGameProfilePageInfo> info = ZuraDuzav::localGameProfileInfo();
  ASSERT_TRUE(info);
  info->setHasChallenges("true");
  ZuraDuzav::setLocalGameProfileInfo(info);
  ZDGameProfileController* profile = openGameProfile();
  ASSERT_NE(profile, nullptr);
  ASSERT_FALSE(ZuraDuzav::isInLandscapeMode());
  ASSERT_EQ(panelButtons(*profile).size(), 6u);
  GameTestContext::Get().RunFrames(30);
  // What shows of the page: its stack's view, above the tab bar.
  const ui::View& page = profile->view();
  const ui::Rect visible = page.superview()->convertRectToView(page.superview()->bounds(), nullptr);
  std::set<double> columns;
  std::set<double> rows;
  for (ui::Button* button : panelButtons(*profile)) {
    SCOPED_TRACE(button->title());
    const ui::Rect shown = button->convertRectToView(button->bounds(), nullptr);
    EXPECT_GE(shown.minX(), visible.minX());
    EXPECT_LE(shown.maxX(), visible.maxX());
    EXPECT_GE(shown.minY(), visible.minY());
    EXPECT_LE(shown.maxY(), visible.maxY());
    columns.insert(shown.minX());
    rows.insert(shown.minY());
  }
  EXPECT_EQ(columns.size(), 2u);
  EXPECT_EQ(rows.size(), 3u);
  std::vector<std::string> titles;
  for (ui::Button* button : panelButtons(*profile)) titles.push_back(button->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Leaderboards", "Achievements", "Challenges", "Discussions",
                                              "Fan Club", "Who's Playing"}));
  golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "game_profile_portrait_over_game.png",
                         captureAfter(1));
}

}  // namespace
