// A touch script acts on the same frames however slowly the machine runs: the game's own build, in a
// window under Xvfb and given no --frame-exact, plays the attract script's title drag, PLAY and
// CLASSIC twice with one seed; the second run is stopped and continued over and over (SIGSTOP and
// SIGCONT to its process group) as a loaded machine would hold it. Both runs must log the same
// events and write the same frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/app/AttractScript.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;

// The title dragged up (frames 160 to 172), PLAY and CLASSIC tapped; classic starts near frame 412.
constexpr int kTimingFrames = 450;
constexpr int kLastScriptFrame = 400;

std::string TitleToClassic() {
  std::istringstream attract(kAttractScript);
  std::string script;
  for (std::string line; std::getline(attract, line) && std::stoi(line) < kLastScriptFrame;)
    script += line + "\n";
  return script;
}

game_process::Options WindowRun(const std::string& name) {
  game_process::Options options;
  options.name = name;
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.window = true;
  options.frameExact = false;
  options.script = TitleToClassic();
  options.frames = kTimingFrames;
  options.captureEvery = 50;
  options.seed = 20261215;
  // Declined: the client starts and logs in nowhere. A login's notice comes when its reply does, at a
  // frame that depends on how fast the machine got there, and would tell the two runs apart.
  options.storedValues = approved_player::StoredValues({{"ZuraDuzavUserOptionUserRivezApproval", "NO"}});
  return options;
}

std::vector<std::string> FramesOf(const game_process::Run& run) {
  std::vector<std::string> frames;
  for (int frame = 0; frame < kTimingFrames; frame += 50) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    frames.push_back(FileText(run.folder / "frames" / name));
  }
  return frames;
}

TEST(ScriptTiming, AScriptedWindowRunGivesTheSameFramesWhenTheMachineHoldsItBack) {
  // The steady run plays beside the held one: paced by the wall clock rather than by the processor, it
  // needs no more than the time the held run stands stopped. Its display is up (its first frame
  // captured) before the held run asks for one, as two displays asked for at once may clash.
  const game_process::Started playing = game_process::Start(WindowRun("script_timing_steady"));
  ASSERT_GT(playing.pid, 0);
  game_process::WaitForFrame(playing, 0);

  const game_process::Started held = game_process::Start(WindowRun("script_timing_held"));
  ASSERT_GT(held.pid, 0);
  // Held for 0.3 s in every 0.45 s until it ends (looked at without reaping it: Finish does).
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(held.pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        ended.si_pid != 0)
      break;
    kill(-held.pid, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(-held.pid, SIGCONT);
  }
  const game_process::Run slowed = game_process::Finish(held);
  const game_process::Run steady = game_process::Finish(playing);
  ASSERT_TRUE(steady.ok) << FileText(steady.folder / "output.txt");
  ASSERT_TRUE(slowed.ok) << FileText(slowed.folder / "output.txt");

  EXPECT_NE(
      std::find_if(steady.events.begin(), steady.events.end(),
                   [](const std::string& line) { return line.find("screen 2 quote") != std::string::npos; }),
      steady.events.end())
      << "the script reaches classic";
  EXPECT_EQ(slowed.events, steady.events);
  const std::vector<std::string> steady_frames = FramesOf(steady), slowed_frames = FramesOf(slowed);
  for (std::size_t i = 0; i < steady_frames.size(); ++i) {
    EXPECT_FALSE(steady_frames[i].empty()) << i * 50;
    EXPECT_TRUE(steady_frames[i] == slowed_frames[i]) << "frame " << i * 50 << " differs";
  }
}

}  // namespace
