// No dashboard page the player cannot leave or use, in the game's own build against the loopback
// stand-in: back from an error page goes to the page before the one that failed, "Suggest a Feature"
// never asks for a forum without an id, a player whose login failed reaches the game's offline
// leaderboards, and "Go Offline" stays offline.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/ScriptedReply.h"
#include "tests/support/ClosedPort.h"

namespace {

using game_process::Occurrences;
using game_process::WaitForFrame;

using game_process::FileText;

// Where the pages put what the scripts tap.
constexpr ui::Point kBack{45, 46};
constexpr ui::Point kFanClub{236, 258};
constexpr ui::Point kFourthRow{160, 250};
constexpr ui::Point kLeaderboards{80, 140};
constexpr ui::Point kGoOffline{160, 404};

constexpr const char* kErrorPage = "ZuraDuzav: Showing page ZDDeadEndErrorController\n";

std::string Shown(const char* page) { return std::string("ZuraDuzav: Showing page ") + page + "\n"; }

// The fan club's fourth row: "Suggest a Feature" when a suggestions forum is known.
std::string SuggestAFeatureScript() {
  return std::to_string(dashboard_runs::kLoggedInFrame) + " dashboard start\n" +
         dashboard_runs::Tap(400, kFanClub) + dashboard_runs::Tap(460, kFourthRow) +
         dashboard_runs::Tap(580, kBack);
}

TEST(DashboardDeadEnds, WithoutASuggestionsForumNoRequestNamesAnEmptyForum) {
  dashboard_runs::Server server;
  const game_process::Run run = dashboard_runs::Play(server, "dead_ends_no_forum", SuggestAFeatureScript(),
                                                     660, approved_player::StoredValues());
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  ASSERT_NE(log.find(Shown("ZDFanClubController")), std::string::npos) << log;
  EXPECT_EQ(log.find(Shown("ZDForumThreadListController")), std::string::npos) << "no suggestions to open\n"
                                                                               << log;
  EXPECT_EQ(log.find(kErrorPage), std::string::npos) << log;
  for (const standin::RecordedRequest& request : server.requests())
    EXPECT_EQ(request.path.find("//"), std::string::npos) << request.path;
}

// The login names the forum, whose list fails (the server has no such topic): back from the error
// page goes to the fan club, and the failed list is not asked for again.
TEST(DashboardDeadEnds, BackFromAnErrorPageGoesToThePageBeforeTheOneThatFailed) {
  dashboard_runs::Server server("<topic_app_suggestions_id>610</topic_app_suggestions_id>");
  standin::ScriptedReply missing = standin::unsignedGetReply("/topics/610/discussions.xml", 404, {}, "");
  missing.repeat = true;
  server.scriptReply(missing);
  const game_process::Run run = dashboard_runs::Play(server, "dead_ends_back", SuggestAFeatureScript(), 660,
                                                     approved_player::StoredValues());
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  const std::size_t error = log.find(kErrorPage, log.find(Shown("ZDForumThreadListController")));
  ASSERT_NE(error, std::string::npos) << log;
  EXPECT_NE(log.find(Shown("ZDFanClubController"), error), std::string::npos) << "back to the fan club\n"
                                                                              << log;
  EXPECT_EQ(Occurrences(log, kErrorPage), 1) << log;
  int asked = 0;
  for (const standin::RecordedRequest& request : server.requests())
    asked += request.path == "/topics/610/discussions.xml";
  EXPECT_EQ(asked, 1);
}

// A player whose login fails (no server answers) and who never logged in: the offline game page
// offers the leaderboards the game ships, which open from the device's data.
TEST(DashboardDeadEnds, APlayerWhoNeverLoggedInReachesTheOfflineLeaderboards) {
  dashboard_runs::Server server;
  std::string arguments = dashboard_runs::ServerArguments(server);
  arguments.replace(arguments.find(server.baseUrl()), server.baseUrl().size(),
                    "https://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/");
  const game_process::Run run = game_process::Play(
      dashboard_runs::RunOptions("dead_ends_never_logged_in",
                                 std::to_string(dashboard_runs::kLoggedInFrame) + " dashboard start\n" +
                                     dashboard_runs::Tap(400, kLeaderboards),
                                 520, approved_player::StoredValues(), arguments + " --verbose"));
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  const std::size_t offline = log.find(Shown("ZDGameProfileController"));
  ASSERT_NE(offline, std::string::npos) << log;
  EXPECT_NE(log.find(Shown("ZDLeaderboardController"), offline), std::string::npos) << log;
  EXPECT_EQ(log.find(kErrorPage), std::string::npos) << log;
}

// Logged in, then the server stops: the leaderboards' request fails and its error page offers "Go
// Offline"; offline, the leaderboards come from the device and the server is not asked again.
TEST(DashboardDeadEnds, GoOfflineStaysOffline) {
  auto server = std::make_unique<dashboard_runs::Server>();
  // The wait below looks for kLoggedInFrame among the captured frames (every 30th).
  const game_process::Started started = game_process::Start(dashboard_runs::RunOptions(
      "dead_ends_go_offline",
      "400 dashboard start\n" + dashboard_runs::Tap(460, kLeaderboards) +
          dashboard_runs::Tap(600, kGoOffline) + dashboard_runs::Tap(700, kLeaderboards),
      800, approved_player::StoredValues(), dashboard_runs::ServerArguments(*server) + " --verbose"));
  ASSERT_GT(started.pid, 0);
  WaitForFrame(started, dashboard_runs::kLoggedInFrame);
  server.reset();
  const game_process::Run run = game_process::Finish(started);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  const std::size_t error = log.find(kErrorPage);
  ASSERT_NE(error, std::string::npos) << "the stopped server brought the error page\n" << log;
  const std::size_t leaderboards = log.find(Shown("ZDLeaderboardController"), error);
  ASSERT_NE(leaderboards, std::string::npos) << log;
  EXPECT_EQ(log.find("leaderboards.xml", leaderboards), std::string::npos) << "no server asked\n" << log;
  EXPECT_EQ(log.find(kErrorPage, leaderboards), std::string::npos) << log;
}

}  // namespace
