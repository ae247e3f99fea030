// The game's boards over the running game with the real client: from the game's tab, Leaderboards
// lists the boards the server sends, a board opens its scores under "Friends" and "Everyone" with
// the three time tabs, and a score opens its scorer's profile with the friends and games lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/text/TextDrawing.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabBarItem.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/context/GoldenImage.h"

namespace {

constexpr const char* kScorePagesXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char* kScorePagesPath = "/client_applications/@me/high_scores.xml";

class ScorePagesOverGame : public ClientOverGame {
 protected:
  // The dashboard is taken down before the base fixture's own clean-up, while what that fixture
  // set up still stands. The check covers a case that ended with no client instance.
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ClientOverGame::TearDown();
  }

  // Whether a loading overlay lies anywhere in the view's tree.
  static bool holdsLoadingOverlay(const ui::View& view) {
    // Depth first, counting the view itself and stopping at the first match. Only presence in the
    // tree matters, so an overlay that is still sliding away counts until it has been removed.
    if (dynamic_cast<const ZDLoadingView*>(&view) != nullptr) return true;
    for (const ns::Ref<ui::View>& subview : view.subviews()) {
      if (holdsLoadingOverlay(*subview)) return true;
    }
    return false;
  }
};

// Walks a single navigation stack: each click opens the next page, topPage fetches it as the
// expected type, and runUntil waits for its data before anything is read from it. Pointers that
// later steps use are checked with ASSERT, so a missing page ends the case there instead of being
// dereferenced.
TEST_F(ScorePagesOverGame, LeaderboardsListsTheBoardsABoardShowsItsScoresAndAScoreItsScorersProfile) {
  // All replies are scripted before the dashboard opens, so they are in place when the pages ask.
  // The order of the two boards here is the order the row check expects.
  script("/client_applications/901/leaderboards.xml",
         std::string(kScorePagesXml) +
             "<resources><leaderboard><id>11</id><name>Free kicks</name><active>true</active>"
             "<visible>true</visible></leaderboard><leaderboard><id>12</id><name>Longest run</name>"
             "<active>true</active><visible>true</visible></leaderboard></resources>");
  // The first load's two halves ask the same path at once: the friends' scores go to the one asking
  // for them, everyone's in sections (the player's own first, unranked here) to the other.
  const std::string ada =
      "<high_score><id>1</id><score>990</score><rank>1</rank><user><id>77</id><name>Ada</name>"
      "</user></high_score>";
  // The last argument ties this reply to the request carrying friends_leaderboard=1. Its scores
  // are a plain list, whereas the other reply for the same path wraps them in sections.
  script(kScorePagesPath, std::string(kScorePagesXml) + "<resources>" + ada + "</resources>",
         {{"friends_leaderboard", "1"}});
  // The "mine" section has neither a name nor scores. It must not turn into a section of its own:
  // the titles checked below are just "Friends" and "Everyone".
  script(kScorePagesPath,
         std::string(kScorePagesXml) +
             "<resource_sections><resource_section><name></name><identifier>mine</identifier>"
             "<resources></resources></resource_section><resource_section><name>Everyone</name>"
             "<identifier>everyone</identifier><resources>" +
             ada + "</resources></resource_section></resource_sections>");
  // The path carries Ada's user id, 77, from the score above. No friends or games are listed; the
  // totals in the pagination headers, 3 and 1, are what the profile's two lines are checked
  // against.
  script("/profiles/77/",
         std::string(kScorePagesXml) +
             "<resource_sections><resource_section><identifier>friends</identifier><resources>"
             "<pagination_header><total_entries>3</total_entries></pagination_header></resources>"
             "</resource_section><resource_section><identifier>games</identifier><resources>"
             "<pagination_header><total_entries>1</total_entries></pagination_header></resources>"
             "</resource_section></resource_sections>");

  VyrZuraDuzav::LaunchDashboardOnAchievements();
  GameTestContext::Get().RunFrames(40);
  ui::NavigationController* tab = ZuraDuzav::getActiveNavigationController();
  ASSERT_NE(tab, nullptr);
  // The dashboard was launched on the achievements, so the game profile is looked for at the
  // bottom of the stack, not at its top.
  auto* profile = dynamic_cast<ZDGameProfileController*>(tab->viewControllers().front().get());
  ASSERT_NE(profile, nullptr) << "the game's tab stands on the game profile";
  // Popping without animation brings the profile to the top at once, so the leaderboards page
  // opens directly above it.
  tab->popToRootViewControllerAnimated(false);
  profile->pressedLeaderboards();

  auto* boards = topPage<ZDLeaderboardController>();
  ASSERT_NE(boards, nullptr);
  // sections() is an empty optional until the boards' reply has been taken in; the cells are read
  // only after that.
  ASSERT_TRUE(runUntil([&] { return boards->sections().has_value(); }));
  std::vector<std::string> boardNames;
  for (int row = 0; row < 2; ++row) {
    // A cell that is missing or of another type becomes "?", so the comparison below fails with a
    // readable list instead of a null dereference.
    auto* board = dynamic_cast<ZDLeaderboard*>(boards->getCellAtIndexPath(ui::IndexPath{0, row}).get());
    boardNames.push_back(board != nullptr ? board->name() : "?");
  }
  EXPECT_EQ(boardNames, (std::vector<std::string>{"Free kicks", "Longest run"}));
  // The Ref keeps the cell alive while the click handler opens the next page.
  ns::Ref<ns::Object> first = boards->getCellAtIndexPath(ui::IndexPath{0, 0});
  boards->onCellWasClicked(first.get(), ui::IndexPath{0, 0});

  auto* scores = topPage<ZDHighScoreController>();
  ASSERT_NE(scores, nullptr);
  // Two replies make up this page, so having sections is not enough: loading must have ended as
  // well before titles and rows are compared.
  ASSERT_TRUE(runUntil([&] { return !scores->loadingInProcess() && scores->sections().has_value(); }));
  EXPECT_EQ(scores->title(), "Free kicks");
  std::vector<std::string> sectionTitles;
  for (const auto& section : *scores->sections()) sectionTitles.push_back(section->title().value_or(""));
  EXPECT_EQ(sectionTitles, (std::vector<std::string>{"Friends", "Everyone"}));
  // Both replies embed the same score, so row 0 of either section must be Ada's. The section
  // number in the messages tells which half went wrong.
  for (int section = 0; section < 2; ++section) {
    auto* score = dynamic_cast<ZDHighScore*>(scores->getCellAtIndexPath(ui::IndexPath{section, 0}).get());
    ASSERT_NE(score, nullptr) << "section " << section;
    EXPECT_EQ(score->user() ? score->user()->name() : "", "Ada") << "section " << section;
  }
  auto* header = dynamic_cast<ZDTabbedPageHeaderController*>(scores->tableHeaderController());
  ASSERT_NE(header, nullptr);
  ASSERT_NE(header->tabBar(), nullptr);
  std::vector<std::string> tabs;
  for (const auto& item : header->tabBar()->items()) tabs.push_back(item->name());
  EXPECT_EQ(tabs, (std::vector<std::string>{"All Time", "Today", "This week"}));
  // Each tab's name lies whole on the visible table, inside its own segment.
  const ui::Rect table = scores->tableView().convertRectToView(scores->tableView().bounds(), nullptr);
  for (const auto& item : header->tabBar()->items()) {
    SCOPED_TRACE(item->name());
    // Label, segment and table are all converted with a null target view, which puts their
    // rectangles into one coordinate space where the edges can be compared.
    const ui::Label& label = *item->nameLabel();
    const ui::Rect name = label.convertRectToView(label.bounds(), nullptr);
    const ui::Rect segment = item->convertRectToView(item->bounds(), nullptr);
    // The name may reach no further right than the nearer of two edges, its segment's or the
    // table's. A segment that itself ran past the table would otherwise let a cut-off name pass.
    EXPECT_LE(name.maxX(), std::min(segment.maxX(), table.maxX()));
    // Measures the text in the font the label settled on after fitting, so a name that was shrunk
    // passes but one still wider than its label does not.
    EXPECT_LE(ui::sizeWithFont(item->name(), label.fittedFont()).width, name.size.width);
  }
  // The loading overlay slides away once the load is in.
  EXPECT_TRUE(runUntil([&] { return !holdsLoadingOverlay(tab->view()); }));
  // Taken one frame after the overlay has left the tree, so the picture shows the scores
  // uncovered. It is not compared with a stored image.
  golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "scores_over_game.png", captureAfter(1));

  // Section 1 is "Everyone", so the profile is opened from the sectioned reply's score, not from
  // the friends' list.
  ns::Ref<ns::Object> score = scores->getCellAtIndexPath(ui::IndexPath{1, 0});
  ASSERT_NE(dynamic_cast<ZDHighScore*>(score.get()), nullptr);
  scores->onCellWasClicked(score.get(), ui::IndexPath{1, 0});

  auto* scorer = topPage<ZDProfileController>();
  ASSERT_NE(scorer, nullptr);
  // friendsInfo stays null until the profile's reply has been read, so the two lines below are
  // checked only after that.
  ASSERT_TRUE(runUntil([&] { return scorer->friendsInfo() != nullptr; }));
  // The totals also exercise the wording: 3 gives the plural "friends", while 1 gives the singular
  // "game" in the next line.
  EXPECT_EQ(scorer->friendsSubtextLabel()->text(), "Ada has 3 friends");
  EXPECT_EQ(scorer->gamesSubtextLabel()->text(), "Ada has played 1 game");
  // The profile has a load of its own, so the overlay is waited for again before the capture; the
  // search covers the whole tab, not just the top page.
  EXPECT_TRUE(runUntil([&] { return !holdsLoadingOverlay(tab->view()); }));
  golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "scorer_profile_over_game.png",
                         captureAfter(1));
}

}  // namespace
