// The game's own build ending while presence pushes keep arriving: four games logged in at the
// loopback stand-in, each with presence up, end (at their last frame, or on SIGTERM) while the
// stand-in pushes a presence message to every session every 200 ms (a rate the game keeps its
// frames under; a flood of pushes is a bound of its own). Each stops the social client,
// presence thread included, before it tears anything down, and exits 0: a push in the last
// milliseconds once reached a run loop already destroyed and the process died of SIGSEGV.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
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

TEST(PresenceQuitRun, GamesEndingUnderAStreamOfPresencePushesStopTheClientAndExitCleanly) {
  dashboard_runs::Server server;
  std::optional<dashboard_runs::OnlinePushes> pushes(std::in_place, server);

  // Half end at their last frame, half on SIGTERM once past the same frame.
  std::vector<game_process::Started> games;
  for (int game = 0; game < kGames; ++game) {
    const bool signalled = game % 2 == 1;
    games.push_back(game_process::Start(dashboard_runs::RunOptions(
        "presence_quit_" + std::to_string(game), "", signalled ? 20 * kQuitFrame : kQuitFrame,
        approved_player::StoredValues(), dashboard_runs::ServerArguments(server) + " --verbose")));
  }
  for (int game = 1; game < kGames; game += 2) {
    if (games[game].pid <= 0) continue;
    game_process::WaitForFrame(games[game], kQuitFrame);
    kill(games[game].pid, SIGTERM);
  }
  std::vector<game_process::Run> runs;
  for (const game_process::Started& game : games) runs.push_back(game_process::Finish(game));
  pushes.reset();

  int subscriptions = 0;
  for (const standin::RecordedStompFrame& frame : server.stompFrames())
    subscriptions += frame.command == "SUBSCRIBE";
  EXPECT_GE(subscriptions, kGames) << "every game had presence up while the pushes came";
  for (int game = 0; game < kGames; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const std::string log = FileText(runs[game].folder / "documents" / "log.txt");
    EXPECT_EQ(runs[game].status, 0) << FileText(runs[game].folder / "output.txt");
    EXPECT_NE(log.find("Stopping ZDPresenceService"), std::string::npos) << log;
  }
}

}  // namespace
