// The game's own build ending while presence pushes keep arriving: four games logged in at loopback
// stand-ins, each with presence up, end (at their last frame, or on SIGTERM) while their stand-in
// pushes a presence message to the session every 200 ms (a rate the game keeps its frames under; a
// flood of pushes is a bound of its own). Each stops the social client, presence thread included,
// once the game has handed over what it holds and before the framework tears down, and exits 0: a
// push in the last milliseconds must find the run loop it is posted to still there. Each game has a
// stand-in of its own, so that what a stand-in recorded is that game's.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <string>
#include <vector>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;

// Past the login (kLoggedInFrame) and presence's connection.
constexpr int kQuitFrame = dashboard_runs::kLoggedInFrame + 120;
constexpr int kGames = 4;

// The game's log lines, in the order they must come: the termination begins, the presence service
// stops, the framework tears the game's view controller (and its timers on the run loop) down.
constexpr const char* kTerminating = "Received: applicationWillTerminate\n";
constexpr const char* kPresenceStopped = "ZuraDuzav: Stopping ZDPresenceService\n";
constexpr const char* kFrameworkTornDown = "Anim timer dealloc\n";

TEST(PresenceQuitRun, GamesEndingUnderAStreamOfPresencePushesStopTheClientAndExitCleanly) {
  std::deque<dashboard_runs::Server> servers(kGames);
  std::deque<dashboard_runs::OnlinePushes> pushes;
  for (dashboard_runs::Server& server : servers) pushes.emplace_back(server);

  // Half end at their last frame, half on SIGTERM once past the same frame.
  std::vector<game_process::Started> games;
  for (int game = 0; game < kGames; ++game) {
    const bool signalled = game % 2 == 1;
    games.push_back(game_process::Start(dashboard_runs::RunOptions(
        "presence_quit_" + std::to_string(game), "", signalled ? 20 * kQuitFrame : kQuitFrame,
        approved_player::StoredValues(), dashboard_runs::ServerArguments(servers[game]) + " --verbose")));
  }
  for (int game = 1; game < kGames; game += 2) {
    if (games[game].pid <= 0) continue;
    game_process::WaitForFrame(games[game], kQuitFrame);
    kill(games[game].pid, SIGTERM);
  }
  std::vector<game_process::Run> runs;
  for (const game_process::Started& game : games) runs.push_back(game_process::Finish(game));
  pushes.clear();

  for (int game = 0; game < kGames; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    int subscriptions = 0;
    for (const standin::RecordedStompFrame& frame : servers[game].stompFrames())
      subscriptions += frame.command == "SUBSCRIBE";
    EXPECT_GE(subscriptions, 1) << "the game had presence up while the pushes came";
    EXPECT_EQ(runs[game].status, 0) << FileText(runs[game].folder / "output.txt");
    const std::string log = FileText(runs[game].folder / "documents" / "log.txt");
    const std::size_t terminating = log.find(kTerminating);
    ASSERT_NE(terminating, std::string::npos) << log;
    const std::size_t stopped = log.find(kPresenceStopped, terminating);
    const std::size_t tornDown = log.find(kFrameworkTornDown, terminating);
    ASSERT_NE(stopped, std::string::npos) << log;
    ASSERT_NE(tornDown, std::string::npos) << log;
    EXPECT_LT(stopped, tornDown) << log;
  }
}

}  // namespace
