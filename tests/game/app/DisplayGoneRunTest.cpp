// The display server going away under the game's own build (as when a desktop session ends or a
// forwarded display drops): returning players logged in at the loopback stand-in play in windows
// under Xvfb, presence pushes arriving, and the server is ended under them (close_window.py) at
// several moments. Each run ends as a close ends it: the game torn down in order, the social client
// stopped, the stored values and the event log written, one line saying the display went away, and
// status 0. Xlib's own handling of a lost connection once ended the game with exit(1) in the middle
// of a frame, and the exit handlers destroyed the social client under it: SIGSEGV, or SIGABRT with
// presence pushes arriving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/app/AttractScript.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"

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

}  // namespace
