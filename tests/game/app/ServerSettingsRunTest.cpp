// The game's own build pointed at a server at run time: headless from a touch script (the attract
// script's way into classic and its first kick, a goal, then a kick wide that ends the game), with
// --server-url, --presence-host, --presence-port and --ca-file naming the loopback stand-in over
// HTTPS and STOMP. The client logs in there, opens presence, and the classic game's score reaches
// the stand-in in a batch. The login's reply carries no leaderboard list, so the
// board's definition comes from the bundle's offline configuration. A server named again in another
// spelling of its address is the same server, with the same account.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/app/AttractScript.h"
#include "game/app/config.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/context/SwipeScript.h"
#include "tests/standin/StandinServer.h"

namespace {

using game_process::FileText;

// The wide kick's frame, after the goal of the attract script's first kick; the game ends near
// frame 1150.
constexpr int kWideKick = 1020;
constexpr int kSettingsRunFrames = 1500;
// Up and to the left from the ball, in the game's input space.
constexpr VyrVector2 kSettingsWideLeft[] = {{160, 43}, {148, 58},  {136, 73},
                                            {124, 88}, {112, 103}, {104, 113}};

std::string ClassicToAMiss() {
  std::istringstream attract(kAttractScript);
  std::string script;
  for (std::string line; std::getline(attract, line) && std::stoi(line) < kWideKick;) script += line + "\n";
  return script + SwipeScript::Swipe(kSettingsWideLeft, 11, kWideKick);
}

// The login reply of the stand-in suites, with presence and without the server's offline lists.
std::string BootstrapWithoutOfflineLists() {
  std::string body = FileText(std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/replies/session_bootstrap.xml");
  const std::string marker = "@PRESENCE@";
  body.replace(body.find(marker), marker.size(), "true");
  const std::size_t offline = body.find("<offline>");
  body.erase(offline, body.find("</offline>") + std::string("</offline>").size() - offline);
  return body;
}

TEST(ServerSettingsRun, TheGamesOwnBuildSendsItsClassicScoreToTheServerNamedOnItsCommandLine) {
  standin::StandinServer server(standin::StandinServer::Transport::Https);
  server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
  server.addToken("bootstrap-access-token", "bootstrap-access-secret");
  server.setHighScorePlayer("1001", "Kicker 1001");
  standin::ScriptedReply login;
  login.method = "POST";
  login.path = "/bootstrap.xml";
  login.headers = {{"Content-Type", "application/xml"}};
  login.body = BootstrapWithoutOfflineLists();
  server.scriptReply(login);

  game_process::Options options;
  options.name = "server_settings_run";
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.script = ClassicToAMiss();
  options.frames = kSettingsRunFrames;
  options.seed = 20261213;
  // A player who has answered the approval page and, once for all, the share page (the stand-in's
  // linked networks would bring it up over the game at the goal's unlock and hold the script's kick).
  options.storedValues =
      approved_player::StoredValues({{"ZuraDuzavUserOptionUserHasRememberedChoiceForNotifications", true},
                                     {"ZuraDuzavUserOptionUserAllowsNotifications", false}});
  options.extraArguments = "--server-url " + server.baseUrl() + " --presence-host 127.0.0.1 --presence-port " +
                           std::to_string(server.stompPort()) + " --ca-file " + server.caFile();
  const game_process::Run run = game_process::Play(options);
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");

  EXPECT_NE(log.find("ZuraDuzav: Using ZuraDuzav version 11022010 (2.7.5). " + server.baseUrl()), std::string::npos)
      << log;
  int logins = 0;
  for (const standin::RecordedRequest& request : server.requests()) logins += request.path == "/bootstrap.xml";
  EXPECT_EQ(logins, 1);
  // The announcements the game asks for at start go before the login ends: not a failed login.
  EXPECT_EQ(log.find("Unable to login"), std::string::npos) << log;
  int connects = 0;
  for (const standin::RecordedStompFrame& frame : server.stompFrames()) connects += frame.command == "CONNECT";
  EXPECT_GE(connects, 1);
  const auto batches = server.highScoreBatches();
  ASSERT_EQ(batches.size(), 1u) << log;
  ASSERT_EQ(batches[0].size(), 1u);
  EXPECT_EQ(batches[0][0].at("leaderboard_id"), "340083");
  EXPECT_GT(std::stoi(batches[0][0].at("score")), 0);
  EXPECT_EQ(log.find("Definition for leaderboard"), std::string::npos) << log;
}

// The server named again in another spelling of its address (as a player retypes it) is the same
// server: the stored account, the player's approval among it, stays the player's, so no first-run
// page asks again and nothing is put aside as another server's; the setting is kept as the client
// names the server.
TEST(ServerSettingsRun, AServerNamedInAnotherSpellingKeepsItsPlayersAccount) {
  const dashboard_runs::Server server;
  const std::string url = server.baseUrl();
  const std::string origin = url.substr(0, url.size() - 1);
  std::string respelt = url;
  respelt.replace(respelt.find("127.0.0.1"), 9, "0x7f.1");
  const std::string arguments = "--server-url " + respelt + " --presence-host 0x7f.0.0.1 --presence-port " +
                                std::to_string(server.stompPort()) + " --ca-file " + server.caFile();
  const game_process::Run run = game_process::Play(dashboard_runs::RunOptions(
      "respelt_server_run", "", 30,
      approved_player::StoredValues({{"ZuraDuzavUserOptionAccountServer", origin}}), arguments));
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_NE(log.find("ZuraDuzav: Using ZuraDuzav version 11022010 (2.7.5). " + url), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Showing page ZDUserRivezApprovalController"), std::string::npos) << log;
  const nlohmann::json stored =
      nlohmann::json::parse(FileText(run.folder / "documents" / "UserDefaults.json"));
  EXPECT_EQ(stored.value("ZuraDuzavUserOptionAccountServer", ""), origin);
  EXPECT_EQ(stored.value("ZuraDuzavUserOptionUserRivezApproval", ""), "YES");
  EXPECT_FALSE(stored.contains("ZuraDuzavUserOptionAccountsOfOtherServers")) << stored.dump();
}

}  // namespace
