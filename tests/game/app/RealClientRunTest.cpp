// The game's own build, with the production social client, run headless from its attract script on
// a fresh documents folder: a new player's first run plays the attract game without a question
// about the service. With a player who has approved the service, the client starts with the
// built-in placeholder endpoints, counts them as no server configured and stays offline (traced:
// no internet socket is ever opened, so nothing is resolved or sent), while the classic game plays
// on, its score finds the leaderboard the bundle's offline configuration defines, frames are
// written and the process exits cleanly. log.txt holds the engine's, the platform's and the
// client's lines; the console shows only warnings and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;
using game_process::WithoutFrames;

// Past the attract script's first goal and the next kick's set-up; classic starts near frame 412.
constexpr int kRealClientFrames = 1000;

bool TracerWorks() { return std::system("strace -qq -o /dev/null true > /dev/null 2>&1") == 0; }

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(start); });
}

TEST(RealClientRun, TheAttractScriptPlaysClassicWhileTheClientStaysOfflineAndTouchesNoNetwork) {
  if (!TracerWorks()) GTEST_SKIP() << "strace cannot trace here";
  game_process::Options options;
  options.name = "real_client_attract";
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.frames = kRealClientFrames;
  options.seed = 20261213;
  // Approved, so that the client tries its login: the placeholder must stop it before any socket.
  options.storedValues = approved_player::StoredValues();
  const std::filesystem::path trace =
      std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / "real_client_attract.sockets";
  // LeakSanitizer cannot run under a tracer: leak checks stay with the in-process client suites.
  options.launcher =
      "env ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" strace -f -qq --seccomp-bpf "
      "-e trace=socket -o " +
      trace.string();
  const game_process::Run run = game_process::Play(options);
  const std::string output = FileText(run.folder / "output.txt");
  ASSERT_TRUE(run.ok) << output;

  const std::string log = FileText(run.folder / "documents" / "log.txt");
  for (const char* line :
       {"GL Extensions:", "plat: hardware = ", "ZuraDuzav: Starting ZDOfflineService",
        "ZuraDuzav: Starting ZDInviteService",
        "plat: url loading: no server configured (.example host); requests fail offline",
        "ZuraDuzav: Using ZuraDuzav version 11022010 (2.7.5). https://api.zuraduzav.example/",
        "ZuraDuzav: OAuth request POST /bootstrap.xml failed: NSURLErrorDomain (-1009)"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
    const bool warning = std::string(line).find("failed") != std::string::npos;
    EXPECT_EQ(output.find(line) != std::string::npos, warning) << line << "\n" << output;
  }
  EXPECT_EQ(output.find("INFO   : "), std::string::npos) << output;
  EXPECT_EQ(log.find("Definition for leaderboard"), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists(run.folder / "documents" / "rivez_offline"));
  const std::string sockets = FileText(trace);
  EXPECT_EQ(sockets.find("AF_INET"), std::string::npos) << sockets;

  const std::vector<std::string> events = WithoutFrames(run.events);
  EXPECT_TRUE(HasLineStartingWith(events, "screen 2 quote ")) << testing::PrintToString(events);
  EXPECT_TRUE(HasLineStartingWith(events, "goal")) << testing::PrintToString(events);
  EXPECT_TRUE(HasLineStartingWith(events, "kick ")) << testing::PrintToString(events);
  EXPECT_TRUE(std::filesystem::exists(run.folder / "frames" / "frame_00600.png"));
  EXPECT_NE(output.find("game: " + std::to_string(kRealClientFrames) + " frames drawn"), std::string::npos);
}

// A new player's first run as `./run --headless` makes it: nothing stored, no script, no server
// configured. The client asks nothing (no page is shown, no decision is stored) and the attract game
// plays: classic, three kicks, then back to the menu; the frames written show it moving.
TEST(RealClientRun, AFreshInstallWithNoServerConfiguredPlaysTheAttractGame) {
  game_process::Options options;
  options.name = "real_client_fresh_install";
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.frames = dashboard_runs::kAttractGameFrames;
  options.captureEvery = 300;
  options.seed = 7;
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");

  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_EQ(log.find("ZuraDuzav: Showing page"), std::string::npos) << log;
  EXPECT_EQ(FileText(run.folder / "documents" / "UserDefaults.json").find("RivezApproval"),
            std::string::npos);

  const std::vector<std::string> events = WithoutFrames(run.events);
  const auto classic = std::find_if(events.begin(), events.end(), [](const std::string& line) {
    return line.starts_with("screen 2 quote ");
  });
  ASSERT_NE(classic, events.end()) << testing::PrintToString(events);
  const auto results = std::count_if(
      classic, events.end(), [](const std::string& line) { return line == "goal" || line == "miss"; });
  EXPECT_EQ(results, 3) << testing::PrintToString(events);
  EXPECT_TRUE(HasLineStartingWith(std::vector<std::string>(classic, events.end()), "screen 1 quote "))
      << testing::PrintToString(events);

  // Frames along the way differ from one another (a page over the game would hold them all still).
  std::set<std::string> pictures;
  for (int frame = 0; frame < options.frames; frame += options.captureEvery) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    pictures.insert(FileText(run.folder / "frames" / name));
  }
  EXPECT_EQ(pictures.size(), 7u);
}

// Offline and headless, the game never loads a URL nor opens a window: the libraries for those (and
// the dozens they bring) stay unloaded, which keeps them out of every such start-up.
TEST(RealClientRun, AHeadlessOfflineRunLoadsNeitherTheURLNorTheWindowLibrary) {
  game_process::Options options;
  options.name = "real_client_libraries";
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.frames = 2;
  const std::filesystem::path loader =
      std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / "real_client_libraries.loader";
  std::filesystem::remove_all(loader);
  std::filesystem::create_directories(loader);
  // The dynamic loader names each library it loads, in a file per process.
  options.launcher = "env LD_DEBUG=files LD_DEBUG_OUTPUT=" + (loader / "trace").string();
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  std::string loaded;
  for (const auto& entry : std::filesystem::directory_iterator(loader)) loaded += FileText(entry.path());
  ASSERT_NE(loaded.find("libEGL"), std::string::npos) << loaded.substr(0, 2000);
  EXPECT_EQ(loaded.find("libcurl"), std::string::npos);
  EXPECT_EQ(loaded.find("libSDL2"), std::string::npos);
}

}  // namespace
