// The game's own build ended as Linux ends a process: a run killed with SIGTERM in the middle of a
// classic game, once the script's first kick is over, keeps every stored value that a run ending
// normally at that point keeps (statistics, the best and their check strings; the play-time
// statistics, which grow with every frame run, only have to be there), and exits with 0.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/FirstKickScript.h"
#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;

// A capture at every 120th frame, the settled frame among them.
constexpr int kTerminationCaptureEvery = 120;

game_process::Options TerminationRunOptions(const std::string& name, int frames) {
  game_process::Options options;
  options.name = name;
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.script = first_kick_script::Script();
  options.frames = frames;
  options.captureEvery = kTerminationCaptureEvery;
  options.seed = 20261213;
  // Approved, so that the client's failed login stores its values too; one device for both runs.
  options.storedValues = approved_player::StoredValues(
      {{"ZuraDuzavUserOptionDeviceUniqueIdentifier", "5B1D4C1E-7A37-4E0F-9E36-2F0D1C7A9B11"}});
  return options;
}

nlohmann::json StoredValuesOf(const std::filesystem::path& folder) {
  return nlohmann::json::parse(FileText(folder / "documents" / "UserDefaults.json"), nullptr, false);
}

TEST(Termination, ARunEndedBySigtermOrSighupKeepsWhatANormalExitKeeps) {
  const struct {
    int number;
    const char* line;
  } signals[] = {{SIGTERM, "game: Terminated received; ending the run"},
                 {SIGHUP, "game: Hangup received; ending the run"}};
  // The runs go side by side.
  const game_process::Started ending_normally =
      game_process::Start(TerminationRunOptions("termination_normal", first_kick_script::kSettledFrame + 1));
  ASSERT_GT(ending_normally.pid, 0);
  std::vector<game_process::Started> started;
  for (const auto& signal : signals) {
    started.push_back(
        game_process::Start(TerminationRunOptions("termination_" + std::to_string(signal.number), 1000000)));
    ASSERT_GT(started.back().pid, 0);
  }
  for (std::size_t i = 0; i < started.size(); ++i) {
    game_process::WaitForFrame(started[i], first_kick_script::kSettledFrame);
    kill(started[i].pid, signals[i].number);
  }
  const game_process::Run normal = game_process::Finish(ending_normally);
  ASSERT_TRUE(normal.ok) << FileText(normal.folder / "output.txt");
  const nlohmann::json kept = StoredValuesOf(normal.folder);
  ASSERT_TRUE(kept.is_object());
  EXPECT_TRUE(kept.contains("classic_high_score")) << kept.dump(1);
  for (std::size_t i = 0; i < started.size(); ++i) {
    SCOPED_TRACE(signals[i].line);
    const game_process::Run signalled = game_process::Finish(started[i]);
    const std::string output = FileText(signalled.folder / "output.txt");
    ASSERT_TRUE(signalled.ok) << output;
    EXPECT_NE(output.find(signals[i].line), std::string::npos) << output;
    const nlohmann::json after_signal = StoredValuesOf(signalled.folder);
    ASSERT_TRUE(after_signal.is_object()) << "no store was written";
    for (const auto& [key, value] : kept.items()) {
      ASSERT_TRUE(after_signal.contains(key)) << key;
      // Play time: the game's seconds and the client's session length, which counts the wall
      // clock's seconds and so grows when a loaded machine holds the run back.
      if (!key.starts_with("seconds_") && key != "ZuraDuzavUserStatTotalGameSessionsDuration") {
        EXPECT_EQ(after_signal[key], value) << key;
      }
    }
  }
}

}  // namespace
