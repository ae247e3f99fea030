// A display server that stops answering without closing its end, under the game's own build: a
// classic game played in a window from an empty documents folder, its first kick over, when the
// server is stopped (SIGSTOP, as a frozen X server) or the relay the game reaches it through stops
// relaying and keeps both ends open (a forwarded display whose network dropped). SIGTERM then ends
// the run within seconds as the signals section of RUNNING.md says: the ending's saves made (the
// kick's best, the client's session), status 0; and with no signal the display is given up after its
// bound, as one that closed. The game once waited on such a display for good, in the swap's wait or
// in a current-context switch on the drawing thread, and SIGTERM was not honoured at all.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/app/FirstKickScript.h"
#include "tests/game/app/GameProcess.h"
#include "tests/support/DisplayRelay.h"
#include "tests/support/DisplayServer.h"

namespace {

using game_process::FileText;

// Generous for a loaded machine: the bound the game gives an unanswered call (4 s) or a call past
// the signal (2 s), its ending under the sanitizers (a second or two), and far below "never".
constexpr std::chrono::seconds kEndBound{20};

TEST(DisplayUnansweredRun, AStoppedOrStalledDisplayNeitherHoldsTheRunNorTheSignal) {
  const struct {
    const char* name;
    bool throughRelay;  // stalled relay; otherwise the server itself stopped
    bool signalled;
    const char* reason;  // in the log's line saying the display is gone
  } cases[] = {
      {"display_stopped_sigterm", false, true, "the display is gone ("},
      {"display_relay_stalled_sigterm", true, true, "the display is gone ("},
      {"display_relay_stalled", true, false,
       "the display is gone (its server took and answered nothing for 4 s)"},
  };
  struct Game {
    std::unique_ptr<test_support::DisplayServer> server = std::make_unique<test_support::DisplayServer>();
    std::unique_ptr<test_support::DisplayRelay> relay;
    game_process::Started started;
  };
  std::vector<Game> games(std::size(cases));
  for (std::size_t i = 0; i < games.size(); ++i) {
    ASSERT_FALSE(games[i].server->name().empty()) << "no Xvfb";
    game_process::Options options;
    options.name = cases[i].name;
    options.executable = BRAMBLEHOOFBALL_PATH;
    options.script = first_kick_script::Script();
    options.frames = 1000000;
    options.captureEvery = 120;
    options.seed = 20261213;
    options.window = true;
    options.display = games[i].server->name();
    if (cases[i].throughRelay) {
      games[i].relay = std::make_unique<test_support::DisplayRelay>(games[i].server->name());
      ASSERT_FALSE(games[i].relay->name().empty()) << "no port for the relay";
      options.display = games[i].relay->name();
    }
    games[i].started = game_process::Start(options);
    ASSERT_GT(games[i].started.pid, 0);
  }
  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Game& game = games[i];
    game_process::WaitForFrame(game.started, first_kick_script::kSettledFrame);
    ASSERT_TRUE(game_process::Running(game.started)) << FileText(game.started.output);
    if (game.relay) {
      game.relay->Stall();
    } else {
      game.server->Freeze();
    }
    if (cases[i].signalled) kill(game.started.pid, SIGTERM);
    const game_process::Ended ended = game_process::Wait(game.started, kEndBound);
    const std::filesystem::path documents = game.started.folder / "documents";
    const std::string log = FileText(documents / "log.txt");
    EXPECT_TRUE(ended.ended) << "still running " << kEndBound.count() << " s on\n" << log;
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_EQ(ended.output.find("game: Terminated received; ending the run") != std::string::npos,
              cases[i].signalled)
        << ended.output;
    EXPECT_EQ(game_process::Occurrences(log, "the display is gone"), 1) << log;
    EXPECT_NE(log.find(cases[i].reason), std::string::npos) << log;
    EXPECT_NE(log.find("Stopping ZDPresenceService"), std::string::npos) << log;
    // The ending's saves: the game in play's best, and the client's session as it stopped.
    const nlohmann::json stored =
        nlohmann::json::parse(FileText(documents / "UserDefaults.json"), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << "no store was written";
    EXPECT_TRUE(stored.contains("classic_high_score")) << stored.dump(1);
    EXPECT_TRUE(stored.contains("ZuraDuzavUserStatTotalGameSessionsDuration")) << stored.dump(1);
  }
}

}  // namespace
