// The display server going away under the game's own build (as when a desktop session ends or a
// forwarded display drops): returning players logged in at the loopback stand-in play in windows
// under Xvfb, presence pushes arriving, and the server is ended under them (close_window.py) at
// several moments. Each run ends as a close ends it: the game torn down in order, the social client
// stopped, the stored values and the event log written, one line saying the display went away, and
// status 0. Xlib's own handling of a lost connection once ended the game with exit(1) in the middle
// of a frame, and the exit handlers destroyed the social client under it: SIGSEGV, or SIGABRT with
// presence pushes arriving.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/app/AttractScript.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/support/DisplayServer.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using game_process::FileText;

struct DisplayLossMoment {
  const char* name;
  // The frame whose capture ends the server (every 30th frame is captured).
  int frame;
  // A script steps whole frames of the manual clock (the window's events pumped once a frame);
  // without one the game runs on the display's own time, the run loop pumping them.
  std::string script;
};

// The attract script up to its first swipe: classic on screen, waiting for the kick.
std::string IntoClassic() {
  const std::string script = kAttractScript;
  return script.substr(0, script.find("660 began"));
}

// A window run of the test build on the server, held where `pause` (--pause-at-launch or
// --pause-at-end) says: returns once it is held there (or has ended); removing `held` lets it go on.
struct HeldRun {
  game_process::Started started;
  std::filesystem::path held;
};

HeldRun StartHeld(const test_support::DisplayServer& server, const std::string& name,
                  const std::string& pause, int frames) {
  game_process::Options options;
  options.name = name;
  options.window = true;
  options.display = server.name();
  options.frames = frames;
  HeldRun run;
  run.held = std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / (name + ".held");
  std::filesystem::remove(run.held);
  options.extraArguments = pause + " " + run.held.string();
  run.started = game_process::Start(options);
  const auto give_up = std::chrono::steady_clock::now() + game_process::kRunBound;
  while (!std::filesystem::exists(run.held) && game_process::Running(run.started) &&
         std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return run;
}

TEST(DisplayGoneRun, TheDisplayGoingAwayEndsAWindowGameAsACloseDoes) {
  dashboard_runs::Server server;
  std::optional<dashboard_runs::OnlinePushes> pushes(std::in_place, server);

  // Soon after the start, the login perhaps still on its way; and in a classic game, presence up
  // and pushing.
  const DisplayLossMoment moments[] = {
      {"display_gone_early", 30, ""},
      {"display_gone_in_game", dashboard_runs::kLoggedInFrame + 180, IntoClassic()}};
  std::vector<game_process::Started> games;
  for (const DisplayLossMoment& moment : moments) {
    game_process::Options options =
        dashboard_runs::RunOptions(moment.name, moment.script, 0, approved_player::StoredValues(),
                                   dashboard_runs::ServerArguments(server) + " --verbose");
    options.window = true;
    options.frameExact = false;
    char frame[32];
    std::snprintf(frame, sizeof frame, "frame_%05d.png", moment.frame);
    const std::filesystem::path endAt =
        std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / moment.name / "frames" / frame;
    // Generous bounds for a loaded machine: the frame to appear, then the run to end.
    options.launcher = "/usr/bin/python3 -B " TEST_SOURCE_DIR
                       "/tests/game/app/close_window.py --end-server " +
                       endAt.string() + " 600 --";
    games.push_back(game_process::Start(options));
  }
  std::vector<game_process::Run> runs;
  for (const game_process::Started& game : games) runs.push_back(game_process::Finish(game));
  pushes.reset();

  int subscriptions = 0;
  for (const standin::RecordedStompFrame& frame : server.stompFrames())
    subscriptions += frame.command == "SUBSCRIBE";
  EXPECT_GE(subscriptions, 1) << "presence was up while the pushes came";

  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(moments[i].name);
    const std::string output = FileText(runs[i].folder / "output.txt");
    const std::string log = FileText(runs[i].folder / "documents" / "log.txt");
    // xvfb-run fails to end the server it started, so the launcher's line tells the game's status.
    ASSERT_NE(output.find("close_window: ended the display server"), std::string::npos) << output;
    EXPECT_NE(output.find("close_window: the program exited with status 0"), std::string::npos) << output;
    EXPECT_EQ(game_process::Occurrences(log, "the display is gone"), 1) << log;
    EXPECT_NE(log.find("Stopping ZDPresenceService"), std::string::npos) << log;
    // The game's screens were built: the event log, written at the end, holds them.
    if (!moments[i].script.empty()) {
      EXPECT_FALSE(runs[i].events.empty()) << "no event log written";
    }
    // The client's session length is stored as it stops.
    const nlohmann::json stored =
        nlohmann::json::parse(FileText(runs[i].folder / "documents" / "UserDefaults.json"), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored.contains("ZuraDuzavUserStatTotalGameSessionsDuration")) << stored.dump(1);
  }
}

// A window game of the game's own build (no server configured) whose display server is ended at
// a moment of its own: at the title as a player runs it (on the display's own time), at a frame's
// capture (made just before its swap), and with a dashboard page open (a script, whole frames), as
// the page opens (its first frame still to be drawn) and once it shows. Each run ends within a few
// seconds of the server's end, its records kept. A frame drawn once the server was gone once held
// the game for half a minute and more inside its swap (Mesa's software path).
TEST(DisplayGoneRun, TheDisplayGoingAwayEndsAWindowGameWithinSeconds) {
  // Generous for a loaded machine (the ending itself takes about a second under the sanitizers),
  // and below the swap's half minute.
  constexpr auto kEndBound = std::chrono::seconds(15);
  const std::string dashboard = "30 dashboard leaderboards\n";
  const struct {
    const char* name;
    std::string script;
    // The moment: the frame whose capture begins (every 30th is captured), or a line in log.txt.
    int frame;
    const char* logLine;
  } moments[] = {{"gone_at_the_title_30", "", 30, nullptr},
                 {"gone_at_the_title_90", "", 90, nullptr},
                 {"gone_as_a_dashboard_page_opens", dashboard, 0, "Showing page ZDLeaderboardController"},
                 {"gone_on_a_dashboard_page_90", dashboard, 90, nullptr}};
  struct Game {
    std::unique_ptr<test_support::DisplayServer> server = std::make_unique<test_support::DisplayServer>();
    game_process::Started started;
    std::chrono::steady_clock::time_point serverEnded;
    bool serverRunning = true;
    bool momentCame = false;
  };
  std::vector<Game> games(std::size(moments));
  for (std::size_t i = 0; i < games.size(); ++i) {
    ASSERT_FALSE(games[i].server->name().empty()) << "no Xvfb";
    game_process::Options options;
    options.name = moments[i].name;
    options.executable = BRAMBLEHOOFBALL_PATH;
    options.script = moments[i].script;
    options.captureEvery = 30;
    options.window = true;
    options.frameExact = false;
    options.display = games[i].server->name();
    games[i].started = game_process::Start(options);
  }
  auto came = [&](std::size_t i) {
    const std::filesystem::path folder = games[i].started.folder;
    if (moments[i].logLine != nullptr)
      return FileText(folder / "documents" / "log.txt").find(moments[i].logLine) != std::string::npos;
    char frame[32];
    std::snprintf(frame, sizeof frame, "frame_%05d.png", moments[i].frame);
    return std::filesystem::exists(folder / "frames" / frame);
  };
  // Each server is ended as soon as its moment comes.
  const auto give_up = std::chrono::steady_clock::now() + game_process::kRunBound;
  for (std::size_t left = games.size(); left > 0 && std::chrono::steady_clock::now() < give_up;) {
    for (std::size_t i = 0; i < games.size(); ++i) {
      Game& game = games[i];
      if (!game.serverRunning) continue;
      game.momentCame = came(i);
      if (game.momentCame || !game_process::Running(game.started)) {
        game.server->End();
        game.serverEnded = std::chrono::steady_clock::now();
        game.serverRunning = false;
        --left;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(moments[i].name);
    const auto spent = std::chrono::steady_clock::now() - games[i].serverEnded;
    const game_process::Ended ended =
        game_process::Wait(games[i].started, std::chrono::ceil<std::chrono::seconds>(std::max(
                                                 kEndBound - spent, std::chrono::steady_clock::duration{})));
    const std::string log = FileText(games[i].started.folder / "documents" / "log.txt");
    EXPECT_TRUE(games[i].momentCame) << "ended before its moment\n" << ended.output;
    EXPECT_TRUE(ended.ended) << "still running " << kEndBound.count() << " s after its display went\n" << log;
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_EQ(game_process::Occurrences(log, "the display is gone"), 1) << log;
    EXPECT_NE(log.find("Stopping ZDPresenceService"), std::string::npos) << log;
    const nlohmann::json stored = nlohmann::json::parse(
        FileText(games[i].started.folder / "documents" / "UserDefaults.json"), nullptr, false);
    EXPECT_TRUE(stored.is_object() && stored.contains("ZuraDuzavUserStatTotalGameSessionsDuration"))
        << stored.dump(1);
  }
}

// The display server ended as the test build's launch begins (the display chosen, the window not yet
// made): the start stops with status 2 and the game's one line saying so, as a display that cannot
// be opened does. It once stopped with status 1 and "no GL ES context could be made current".
TEST(DisplayGoneRun, TheDisplayGoneDuringTheStartStopsItWithStatusTwoAndALineSayingSo) {
  test_support::DisplayServer server;
  ASSERT_FALSE(server.name().empty()) << "no Xvfb";
  const HeldRun run = StartHeld(server, "gone_during_the_start", "--pause-at-launch", 0);
  server.End();
  std::filesystem::remove(run.held);
  const game_process::Ended ended = game_process::Wait(run.started);
  EXPECT_EQ(ended.status, 2) << ended.output;
  EXPECT_NE(ended.output.find("game: the display (DISPLAY=" + server.name() +
                              ") went away during the start; --headless runs without one"),
            std::string::npos)
      << ended.output;
  EXPECT_EQ(game_process::Occurrences(ended.output, "game: "), 1) << ended.output;
}

// The display server ended just as a run's ending begins, with the stored values no longer
// writable: the ending goes on to its end (the game torn down, the client stopped, the game's lines
// written) and the process ends with the status it decided, 3.
TEST(DisplayGoneRun, TheDisplayGoneAsTheRunEndsLeavesTheStatusTheEndingDecided) {
  test_support::DisplayServer server;
  ASSERT_FALSE(server.name().empty()) << "no Xvfb";
  const HeldRun held = StartHeld(server, "gone_as_the_run_ends", "--pause-at-end", 30);
  std::optional<test_support::ReadOnlyFolder> read_only(std::in_place, held.started.folder / "documents");
  EXPECT_TRUE(read_only->applied());
  server.End();
  std::filesystem::remove(held.held);
  const game_process::Run run = game_process::Finish(held.started);
  read_only.reset();
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_EQ(game_process::Occurrences(run.output, "user defaults: could not write"), 1) << run.output;
  EXPECT_NE(run.output.find("game: 30 frames drawn"), std::string::npos) << run.output;
  // The teardown went through to the framework's (after the social client's stop).
  EXPECT_NE(log.find("Anim timer dealloc"), std::string::npos) << log;
}

}  // namespace
