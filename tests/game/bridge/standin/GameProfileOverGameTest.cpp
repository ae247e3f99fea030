// The game's tab over the running game with the real client: the dashboard launcher of the main
// menu's dashboard button opens the hub on the game's profile, titled with the short name from the
// login's game profile and with the buttons that profile's features allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientOverGame.h"
#include "core/ZuraDuzav.h"
#include "pages/ZDGameProfileController.h"
#include "services/ZDGameProfilePageInfo.h"
#include "ui/Button.h"

namespace {

class GameProfileOverGame : public ClientOverGame {
 protected:
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ClientOverGame::TearDown();
  }
};

TEST_F(GameProfileOverGame, TheDashboardButtonOpensTheGamesTabTitledWithItsShortNameAndItsFeaturesButtons) {
  ns::Ref<ZDGameProfilePageInfo> info = ZuraDuzav::localGameProfileInfo();
  ASSERT_TRUE(info) << "the login stored the game's profile";
  ASSERT_EQ(info->shortName(), "Hoofball");
  VyrZuraDuzav::LaunchDashboardOnAchievements();
  GameTestContext::Get().RunFrames(40);
  ui::NavigationController* tab = ZuraDuzav::getActiveNavigationController();
  ASSERT_NE(tab, nullptr);
  auto* profile = dynamic_cast<ZDGameProfileController*>(tab->viewControllers().front().get());
  ASSERT_NE(profile, nullptr) << "the game's tab stands on the game profile";
  EXPECT_EQ(profile->title(), "Hoofball");
  profile->view();
  ASSERT_NE(profile->buttonPanel(), nullptr);
  std::vector<std::string> titles;
  for (const auto& slot : profile->buttonPanel()->buttons()) {
    auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
    auto* button = entry != nullptr ? dynamic_cast<ui::Button*>(entry->button()) : nullptr;
    if (button != nullptr) titles.push_back(button->title());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Leaderboards", "Achievements", "Discussions", "Fan Club",
                                              "Who's Playing"}))
      << "leaderboards and achievements, no challenges, chat enabled";
}

}  // namespace
