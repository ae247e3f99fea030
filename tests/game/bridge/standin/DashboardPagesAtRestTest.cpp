// Every dashboard page at rest over the running game, as the game ships (its bundle's art, its
// names and key) against the stand-in's replies, as a table: each row opens its page the way a
// player reaches it (the game's launcher, tabs, buttons and rows tapped by their text), waits until
// it is at rest (counting the frames it took: its slide's and its loading panel's), runs DashboardPageCheck
// over the window and compares the window with its golden
// picture in tests/fixtures/dashboard (a small per-pixel tolerance), and the overlay over the game,
// which redrew only what changed on the way, with a fresh picture. The rows run in groups, one
// process each. Regenerate after a deliberate change and look at every changed picture:
//   DASHBOARD_GOLDENS_UPDATE=1 build/test/game_bridge_standin_tests --gtest_filter='DashboardPagesAtRest*'
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/IPhoneApp/shell/UIWindowOverlay.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "social/pages/achievements/ZDAchievementProgressionList.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/bridge/standin/pagecheck/DashboardPageCheck.h"
#include "tests/game/bridge/standin/DashboardPageWalk.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using page_walk::showTab;
using page_walk::tap;

struct Row {
  const char* name;
  // Opens the page from the game; false when a step found nothing to tap.
  std::function<bool(RealClientEnvironment&)> open;
  page_check::Options options;
  // The next row goes on from this page (a step of one flow) instead of opening the dashboard anew.
  bool flowGoesOn = false;
};

// A reply of the stand-in queued for the path.
void script(RealClientEnvironment& environment, const char* method, const char* path, const std::string& body) {
  standin::ScriptedReply reply;
  reply.method = method;
  reply.path = path;
  reply.headers = {{"Content-Type", "application/xml"}};
  reply.body = body;
  environment.server().scriptReply(reply);
}

// Taps the text once the page before has come to rest.
bool tapWhenAtRest(const std::string& text) {
  page_check::Picture settled;
  page_walk::rest(settled);
  if (tap(text)) return true;
  ADD_FAILURE() << "nothing shows \"" << text << "\"";
  return false;
}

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
      if (!tapWhenAtRest(text)) return false;
    }
    return true;
  };
}

// A page comes to rest once its slide has ended and, when it asked the server, once its loading
// panel has come and gone: the panel shows when the page has appeared and takes 0.25 s to come in
// and 0.5 s to go, which is longer than the slide (frames of 1/60 s; one more for rounding).
constexpr int kMostFramesToRest =
    static_cast<int>((ui::NavigationController::kSlideSeconds + ZDLoadingView::kAppearSeconds +
                      ZDLoadingView::kDisappearSeconds) *
                     60) +
    1;

constexpr int kGameTab = 0;
constexpr int kMyTab = 1;
constexpr int kGamesTab = 2;

// Opens the game's discussions, then taps each text in turn, for a player who saw the forum rules
// on an earlier run: the rules show once per player and would cover whichever page comes first.
std::function<bool(RealClientEnvironment&)> discussions(std::vector<std::string> taps) {
  taps.insert(taps.begin(), "Discussions");
  return [taps](RealClientEnvironment& environment) {
    ns::UserDefaults::standardUserDefaults().setBool(true, "ZuraDuzavUserOptionHasSeenForumRules");
    return path(kGameTab, taps)(environment);
  };
}

// Opens the page the path leads to, then taps its right-hand bar button.
std::function<bool(RealClientEnvironment&)> barButtonAfter(int tab, std::vector<std::string> taps) {
  return [tab, taps](RealClientEnvironment& environment) {
    if (!path(tab, taps)(environment)) return false;
    page_check::Picture settled;
    page_walk::rest(settled);
    if (page_walk::tapRightBarButton()) return true;
    ADD_FAILURE() << "the page shows no right-hand bar button";
    return false;
  };
}

std::vector<Row> GameTabRows() {
  return {
      {"game_profile", path(kGameTab, {}), {}},
      {"leaderboards", path(kGameTab, {"Leaderboards"}), {}},
      {"high_scores", path(kGameTab, {"Leaderboards", "Classic"}), {}},
      {"achievements", path(kGameTab, {"Achievements"}), {}},
      {"whos_playing", path(kGameTab, {"Who's Playing"}), {}},
  };
}

std::vector<Row> ForumRows() {
  return {
      {"forum_topics", discussions({}), {}},
      {"forum_threads", discussions({"General"}), {}},
      {"forum_thread", discussions({"General", "Best curler"}), {}},
      {"forum_new_thread", barButtonAfter(kGameTab, {"Discussions", "General"}), {}},
      {"forum_reply", barButtonAfter(kGameTab, {"Discussions", "General", "Best curler"}), {}},
  };
}

std::vector<Row> ChatRows() {
  return {
      {"chat_rooms", discussions({"Chat"}), {}},
      {"chat_room_instances", discussions({"Chat", "Room 1"}), {}},
      {"chat_room", discussions({"Chat", "Room 1", "Room 41"}), {}},
  };
}

std::vector<Row> FanClubRows() {
  return {
      {"fan_club", path(kGameTab, {"Fan Club"}), {}},
      {"favorite_game", path(kGameTab, {"Fan Club", "Add Game as Favorite"}), {}},
      {"announcements", path(kGameTab, {"Fan Club", "Developer Announcements"}), {}},
      {"announcement", path(kGameTab, {"Fan Club", "Developer Announcements", "Maker news"}), {}},
      {"newsletter", path(kGameTab, {"Fan Club", "Subscribe to Newsletter"}), {}},
  };
}

std::vector<Row> MyTabRows() {
  return {
      {"my_page", path(kMyTab, {}), {}},
      {"profile", path(kMyTab, {"Kicker 1001"}), {}},
      {"friends", path(kMyTab, {"My Friends"}), {}},
      {"friends_pending", path(kMyTab, {"My Friends", "Pending"}), {}},
      {"import_friends", barButtonAfter(kMyTab, {"My Friends"}), {}},
      {"my_games", path(kMyTab, {"My Games"}), {}},
      {"favorite_games", path(kMyTab, {"My Games", "Favorite Games"}), {}},
  };
}

std::vector<Row> InboxAndSettingsRows() {
  return {
      {"inbox", path(kMyTab, {"Inbox"}), {}},
      {"invitations", path(kMyTab, {"Inbox", "Invitations"}), {}},
      {"conversations", path(kMyTab, {"Inbox", "IM Conversations"}), {}},
      {"starred_threads", path(kMyTab, {"Inbox", "Starred Forum Posts"}), {}},
      {"settings", path(kMyTab, {"Settings"}), {}},
      {"switch_user",
       [](RealClientEnvironment& environment) {
         script(
             environment, "GET", "/users/for_device.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources>"
             "<user><id>1001</id><name>Kicker 1001</name><gamer_score>120</gamer_score></user>"
             "<user><id>1003</id><name>Kicker 1003</name><gamer_score>40</gamer_score></user></resources>");
         VyrZuraDuzav::LaunchDashboardOn(SocialClient::DashboardPage::SwitchUser);
         return true;
       },
       {}},
      {"change_name", path(kMyTab, {"Settings", "Change Name"}), {}},
      {"help", path(kMyTab, {"Help"}), {}},
  };
}

std::vector<Row> GamesTabRows() {
  return {
      {"discovery", path(kGamesTab, {}), {}},
      {"discovery_page", path(kGamesTab, {"Sports"}), {}},
      {"discovery_news", path(kGamesTab, {"Sports", "New levels"}), {}},
  };
}

// A row of the game's "Curler" challenge 77 from the challenger to the recipient, with its result
// ("win", "lose" or none yet).
std::string challengeUserXml(const std::string& id, const std::string& challenger, const std::string& recipient,
                             const std::string& result) {
  const auto user = [](const std::string& name) {
    return "<user><id>" + std::string(name == "Kicker 1001" ? "1001" : "9") + "</id><name>" + name + "</name></user>";
  };
  return "<challenges_user><id>" + id + "</id><result_text>%@ scored</result_text><result>" + result +
         "</result><completed_at>" + (result.empty() ? "" : "2026-12-01T10:00:00Z") +
         "</completed_at><viewed>true</viewed><attempts>2</attempts><challenge><id>77</id>"
         "<description>Beat my curler</description><user_message>Bend it round the wall</user_message>"
         "<user_data_url>/empty.blob</user_data_url><challenge_definition><id>5</id><name>Curler</name>"
         "<client_application_id>901</client_application_id><multi_attempt>1</multi_attempt>"
         "</challenge_definition>" +
         user(challenger) + "</challenge>" + user(recipient) + "</challenges_user>";
}

// The game's challenges from the launcher, and a challenge's page with its recipients: the player
// and Rival, who lost.
std::vector<Row> ChallengeRows() {
  return {
      {"challenges",
       [](RealClientEnvironment& environment) {
         script(environment, "GET", "/challenges_users.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources>" +
                    challengeUserXml("1", "Rival", "Kicker 1001", "") + "</resources>");
         VyrZuraDuzav::LaunchDashboardOn(SocialClient::DashboardPage::Challenges);
         return true;
       },
       {},
       true},
      {"challenge",
       [](RealClientEnvironment& environment) {
         script(environment, "GET", "/challenges_users.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources>" +
                    challengeUserXml("1", "Rival", "Kicker 1001", "") +
                    challengeUserXml("2", "Kicker 1001", "Rival", "lose") + "</resources>");
         return tapWhenAtRest("Curler");
       },
       {}},
  };
}

// The service's answers when a fresh install asks for its player's account: none on the device, so
// a new one, "Kicker 1002".
void scriptNewAccount(RealClientEnvironment& environment) {
  script(environment, "GET", "/users/for_device.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources></resources>");
  script(environment, "POST", "/bootstrap.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><bootstrap>"
         "<user><id>1002</id><name>Kicker 1002</name></user>"
         "<logged_in_user_is_new_user>true</logged_in_user_is_new_user>"
         "<access_token>bootstrap-access-token</access_token>"
         "<access_token_secret>bootstrap-access-secret</access_token_secret>"
         "<client_application_id>901</client_application_id></bootstrap></resources>");
}

// The first run of a fresh install: the approval the client asks for as it starts, a new account,
// its name, then the page that links social networks.
std::vector<Row> FirstRunRows() {
  return {
      {"approval", [](RealClientEnvironment&) { return true; }, {}, true},
      {"new_account",
       [](RealClientEnvironment& environment) {
         scriptNewAccount(environment);
         return tapWhenAtRest("Use ZuraDuzav");
       },
       {},
       true},
      {"account_types",
       [](RealClientEnvironment&) { return tapWhenAtRest("I Already Have An Account"); },
       {.parked = {}, .expectedAlert = {}, .headingInPlaceOfTitle = true},
       true},
      {"link_social_networks",
       [](RealClientEnvironment& environment) {
         script(environment, "POST", "/users/update_name.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources/>");
         return tapWhenAtRest("Creating New Account") && tapWhenAtRest("Continue");
       },
       {}},
  };
}

// A fresh install whose player turned the service down, then opened the dashboard.
std::vector<Row> DeclinedRows() {
  return {
      {"enable_in_dashboard",
       [](RealClientEnvironment&) { return tapWhenAtRest("Don't Use ZuraDuzav") && onTab(kGameTab); },
       {}},
  };
}

// A copy with no server configured: the game tab says what the device keeps and leads to its
// boards, a board's scores and the achievements.
std::vector<Row> NoServerRows() {
  return {
      {"no_server_game_tab", path(kGameTab, {}), {}},
      {"no_server_leaderboards", path(kGameTab, {"Leaderboards"}), {}},
      {"no_server_high_scores", path(kGameTab, {"Leaderboards", "Classic"}), {}},
      {"no_server_achievements", path(kGameTab, {"Achievements"}), {}},
  };
}

class DashboardPagesAtRest : public ClientOverGame {
 protected:
  explicit DashboardPagesAtRest(Install install = Install::approved) : ClientOverGame(install, Names::shipped) {}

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
    environment().server().setLeaderboards({{{"id", "340083"}, {"name", "Classic"}},
                                            {{"id", "340093"}, {"name", "Time attack"}},
                                            {{"id", "398873"}, {"name", "Target practice"}},
                                            {{"id", "654594"}, {"name", "Skill shot"}}});
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const std::size_t requestsBefore = environment().server().requests().size();
      ASSERT_TRUE(row.open(environment()));
      const int frames = page_walk::framesToRest();
      EXPECT_GE(frames, 0) << "the page never came to rest";
      EXPECT_LE(frames, kMostFramesToRest) << "frames until the page came to rest";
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
      // On the way here the overlay over the game redrew only what changed: it shows the same.
      GameTestContext::Get().RunFrames(1);
      const ui::Compositor& overlay = GameTestContext::Get().controller().windowOverlay()->compositor();
      ui::Compositor afresh(overlay.width(), overlay.height(), overlay.scale());
      afresh.compose(&page_walk::window());
      EXPECT_TRUE(overlay.pixels() == afresh.pixels()) << "the overlay over the game shows a stale area";
      if (!row.flowGoesOn) page_walk::close();
    }
  }
};

class DashboardPagesAtRestFromAFreshInstall : public DashboardPagesAtRest {
 protected:
  DashboardPagesAtRestFromAFreshInstall() : DashboardPagesAtRest(Install::fresh) {}
};

// Nothing is stored but what the classic game under way records: a goal with the first kick (the
// achievement it unlocks), then the miss that ends it (its score).
class DashboardPagesAtRestWithNoServer : public DashboardPagesAtRest {
 protected:
  DashboardPagesAtRestWithNoServer() : DashboardPagesAtRest(Install::noServer) {}

  void SetUp() override {
    DashboardPagesAtRest::SetUp();
    ASSERT_TRUE(KickExample(0));
    ASSERT_TRUE(KickWide());
    ASSERT_TRUE(mode_->HasGameEnded());
    // The game's notice of its new score goes before the first page opens.
    page_check::Picture settled;
    ASSERT_TRUE(page_walk::rest(settled));
  }
};

// The table on top of the window's views.
ui::TableView* topTable(ui::View& view) {
  ui::TableView* found = dynamic_cast<ui::TableView*>(&view);
  for (const ns::Ref<ui::View>& subview : view.subviews()) {
    if (subview->isHidden()) continue;
    if (ui::TableView* inside = topTable(*subview)) found = inside;
  }
  return found;
}

TEST_F(DashboardPagesAtRest, TheGamesTab) { checkRows(GameTabRows()); }
TEST_F(DashboardPagesAtRest, TheGamesForums) { checkRows(ForumRows()); }
TEST_F(DashboardPagesAtRest, TheGamesChatRooms) { checkRows(ChatRows()); }
TEST_F(DashboardPagesAtRest, TheGamesFanClub) { checkRows(FanClubRows()); }
TEST_F(DashboardPagesAtRest, MyTab) { checkRows(MyTabRows()); }
TEST_F(DashboardPagesAtRest, MyInboxAndSettings) { checkRows(InboxAndSettingsRows()); }
TEST_F(DashboardPagesAtRest, TheGamesDiscoveryTab) { checkRows(GamesTabRows()); }
TEST_F(DashboardPagesAtRest, TheGamesChallenges) { checkRows(ChallengeRows()); }
TEST_F(DashboardPagesAtRestFromAFreshInstall, TheFirstRun) { checkRows(FirstRunRows()); }
TEST_F(DashboardPagesAtRestFromAFreshInstall, TheDashboardOfAPlayerWhoSaidNo) { checkRows(DeclinedRows()); }
TEST_F(DashboardPagesAtRestWithNoServer, WhatThePlayerReaches) { checkRows(NoServerRows()); }

// Opened straight from the game, the achievements page is in place before its cell is chosen
// unless the cell comes first: each row is an achievement's row, as high as that cell.
TEST_F(DashboardPagesAtRestWithNoServer, ALaunchersAchievementsRowsTakeTheAchievementCellsHeight) {
  const ns::Ref<ui::TableViewCell> cell = ZDControllerLoader::loadCell("AchievementProgressionList");
  ASSERT_TRUE(cell);
  VyrZuraDuzav::LaunchDashboardOnAchievements();
  page_check::Picture settled;
  ASSERT_TRUE(page_walk::rest(settled));
  ui::TableView* table = topTable(page_walk::window());
  ASSERT_NE(table, nullptr);
  const std::vector<ui::IndexPath> rows = table->indexPathsForVisibleRows();
  ASSERT_GE(rows.size(), 2u);
  for (const ui::IndexPath& row : rows) {
    SCOPED_TRACE(row.row);
    EXPECT_NE(dynamic_cast<ZDAchievementProgressionList*>(table->cellForRowAtIndexPath(row)), nullptr);
    EXPECT_EQ(table->rectForRowAtIndexPath(row).size.height, cell->frame().size.height);
  }
}

}  // namespace
