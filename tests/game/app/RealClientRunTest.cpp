// The game's own build, with the production social client, run headless from its attract script on
// a fresh documents folder whose player has approved the service: the client starts with the
// built-in placeholder endpoints, counts them as no server configured and stays offline (traced:
// no internet socket is ever opened, so nothing is resolved or sent), while the classic game plays
// on, frames are written and the process exits cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

using game_process::FileText;
using game_process::WithoutFrames;

// Past the attract script's first goal and the next kick's set-up; classic starts near frame 412.
constexpr int kFrames = 1000;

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
  options.frames = kFrames;
  options.seed = 20261213;
  options.storedValues =
      "{\"ZuraDuzavUserOptionUserRivezApproval\": \"YES\", \"ZuraDuzavUserOptionDoneWithGetTheMost\": true}";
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

  for (const char* line :
       {"ZuraDuzav: Starting ZDOfflineService", "ZuraDuzav: Starting ZDInviteService",
        "url loading: no server configured (.example host); requests fail offline",
        "ZuraDuzav: Using ZuraDuzav version 11022010 (2.7.5). https://api.zuraduzav.example/",
        "OAuth request POST /bootstrap.xml failed: NSURLErrorDomain (-1009)"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line;
  }
  EXPECT_TRUE(std::filesystem::exists(run.folder / "documents" / "rivez_offline"));
  const std::string sockets = FileText(trace);
  EXPECT_EQ(sockets.find("AF_INET"), std::string::npos) << sockets;

  const std::vector<std::string> events = WithoutFrames(run.events);
  EXPECT_TRUE(HasLineStartingWith(events, "screen 2 quote ")) << testing::PrintToString(events);
  EXPECT_TRUE(HasLineStartingWith(events, "goal")) << testing::PrintToString(events);
  EXPECT_TRUE(HasLineStartingWith(events, "kick ")) << testing::PrintToString(events);
  EXPECT_TRUE(std::filesystem::exists(run.folder / "frames" / "frame_00600.png"));
  EXPECT_NE(output.find("game: " + std::to_string(kFrames) + " frames drawn"), std::string::npos);
}

}  // namespace
