// Every dashboard page at rest over the running game, as the game ships (its bundle's art, its
// names and key) against the stand-in's replies, as a table: each row opens its page the way a
// player reaches it (the game's launcher, tabs, buttons and rows tapped by their text), waits until
// it is at rest, runs DashboardPageCheck over the window and compares the window with its golden
// picture in tests/fixtures/dashboard (a small per-pixel tolerance). The rows run in groups, one
// process each. Regenerate after a deliberate change and look at every changed picture:
//   DASHBOARD_GOLDENS_UPDATE=1 build/test/game_bridge_standin_tests --gtest_filter='DashboardPagesAtRest*'
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ClientOverGame.h"
#include "DashboardPageCheck.h"
#include "DashboardPageWalk.h"
#include "core/ZuraDuzav.h"
#include "ns/UserDefaults.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/Compositor.h"

namespace {

using page_walk::showTab;
using page_walk::tap;

struct Row {
  const char* name;
  // Opens the page from the game; false when a step found nothing to tap.
  std::function<bool(RealClientEnvironment&)> open;
  page_check::Options options;
};

bool onTab(int tab) {
  if (page_walk::openDashboard() == nullptr) return false;
  showTab(tab);
  return true;
}

// Opens the tab, then taps each text in turn, letting each page come in first.
std::function<bool(RealClientEnvironment&)> path(int tab, std::vector<std::string> taps) {
  return [tab, taps](RealClientEnvironment&) {
    if (!onTab(tab)) return false;
    for (const std::string& text : taps) {
      page_check::Picture settled;
      page_walk::rest(settled);
      if (!tap(text)) {
        ADD_FAILURE() << "nothing shows \"" << text << "\"";
        return false;
      }
    }
    return true;
  };
}

constexpr int kGameTab = 0;
constexpr int kMyTab = 1;
constexpr int kGamesTab = 2;

// The player saw the forum rules on an earlier run.
bool forumRulesSeenBefore(RealClientEnvironment& environment) {
  ns::UserDefaults::standardUserDefaults().setBool(true, "ZuraDuzavUserOptionHasSeenForumRules");
  return path(kGameTab, {"Discussions"})(environment);
}

std::vector<Row> GameTabRows() {
  return {
      {"game_profile", path(kGameTab, {}), {}},
      {"forum_topics", forumRulesSeenBefore, {}},
      {"leaderboards", path(kGameTab, {"Leaderboards"}), {}},
      {"achievements", path(kGameTab, {"Achievements"}), {}},
      {"fan_club", path(kGameTab, {"Fan Club"}), {}},
      {"whos_playing", path(kGameTab, {"Who's Playing"}), {}},
  };
}

std::vector<Row> MyTabRows() {
  return {
      {"my_page", path(kMyTab, {}), {}},
      {"friends", path(kMyTab, {"My Friends"}), {}},
      {"my_games", path(kMyTab, {"My Games"}), {}},
      {"settings", path(kMyTab, {"Settings"}), {}},
      {"help", path(kMyTab, {"Help"}), {}},
  };
}

std::vector<Row> GamesTabRows() {
  return {
      {"discovery", path(kGamesTab, {}), {}},
  };
}

class DashboardPagesAtRest : public ClientOverGame {
 protected:
  DashboardPagesAtRest() : ClientOverGame(Install::approved, Names::shipped) {}

  void TearDown() override {
    page_walk::close();
    ClientOverGame::TearDown();
  }

  // The bodies of the error replies since the record held `from` requests.
  std::vector<std::string> errorBodies(std::size_t from) {
    std::vector<std::string> bodies;
    const std::vector<standin::RecordedRequest> requests = environment().server().requests();
    for (std::size_t at = from; at < requests.size(); ++at) {
      if (requests[at].replyStatus >= 400) bodies.push_back(requests[at].replyBody);
    }
    return bodies;
  }

  void checkRows(const std::vector<Row>& rows) {
    // No ticker message: its scrolling would never let a page rest.
    script("/tickers.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources></resources>");
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const std::size_t requestsBefore = environment().server().requests().size();
      ASSERT_TRUE(row.open(environment()));
      page_check::Picture picture;
      EXPECT_TRUE(page_walk::rest(picture)) << "the page never came to rest";
      page_check::Options options = row.options;
      // The framed stacks' banner strip waits above the bar on every page that shows none.
      options.parked.insert("ZDBannerFrame");
      for (const std::string& finding :
           page_check::Check(page_walk::window(), picture, errorBodies(requestsBefore), options))
        ADD_FAILURE() << finding;
      ui::Compositor compositor(picture.width, picture.height, 1.0);
      compositor.compose(&page_walk::window());
      const std::optional<ns::Data> png = compositor.pngScreenshot();
      ASSERT_TRUE(png);
      ui_test::expectGoldenPng(*png, std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/dashboard", row.name,
                               "DASHBOARD_GOLDENS_UPDATE");
      page_walk::close();
    }
  }
};

TEST_F(DashboardPagesAtRest, TheGamesTab) { checkRows(GameTabRows()); }
TEST_F(DashboardPagesAtRest, MyTab) { checkRows(MyTabRows()); }
TEST_F(DashboardPagesAtRest, TheGamesDiscoveryTab) { checkRows(GamesTabRows()); }

}  // namespace
