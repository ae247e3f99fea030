// A window given a touch script and no frame count plays on until the window is closed: the game's
// own build under Xvfb, its window closed as a window manager's close button does, or destroyed
// (close_window.py), once frame 60 is written. The run ends there, with status 0. Unmapped instead,
// it plays on to its last frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;

// Closed as a close button does, or destroyed under the game with no close request (Xlib's
// default error handler once ended the game there with status 1 and nothing saved): either way
// the run ends as a close ends it, the event log written, with status 0.
TEST(WindowCloseRun, AScriptedWindowWithoutAFrameCountRunsUntilItIsClosedOrGone) {
  for (const bool destroyed : {false, true}) {
    game_process::Options options;
    options.name = destroyed ? "window_destroyed" : "window_close";
    SCOPED_TRACE(options.name);
    options.executable = BRAMBLEHOOFBALL_PATH;
    options.window = true;
    options.frameExact = false;
    // The title dragged up; the script ends long before the window is closed.
    options.script = "10 began 1 160 420\n12 moved 1 160 300\n14 ended 1 160 120\n";
    options.captureEvery = 30;
    const std::filesystem::path closeAt =
        std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / options.name / "frames" / "frame_00060.png";
    // Generous bounds for a loaded machine: the frame to appear, then the run to end.
    options.launcher = std::string("/usr/bin/python3 -B " TEST_SOURCE_DIR "/tests/game/app/close_window.py ") +
                       (destroyed ? "--destroy " : "") + closeAt.string() + " 600 --";
    const game_process::Run run = game_process::Play(options);
    const std::string output = FileText(run.folder / "output.txt");
    EXPECT_EQ(run.status, 0) << output;
    EXPECT_TRUE(run.ok) << "the event log is written";
    EXPECT_NE(output.find(destroyed ? "close_window: destroying" : "close_window: closing"), std::string::npos)
        << output;
    const std::size_t drawn = output.find("game: ");
    ASSERT_NE(drawn, std::string::npos) << output;
    EXPECT_GE(std::stoi(output.substr(drawn + 6)), 60) << output;
    EXPECT_TRUE(std::filesystem::exists(closeAt));
  }
}

// A window given a touch script plays on while its window is hidden: unmapped at frame 60 (as a
// window manager's iconify does) and left so, it draws every frame it was given, its script's frames
// stepped whole, and ends with status 0. Sent to the background by its window, the game once drew
// nothing more while the script's frames ran out, and the run ended at once with status 0 and no
// word (98 of 600 frames drawn).
TEST(WindowCloseRun, AScriptedWindowPlaysOnWhileItsWindowIsUnmapped) {
  game_process::Options options;
  options.name = "window_unmapped";
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.window = true;
  options.script = "10 began 1 160 420\n12 moved 1 160 300\n14 ended 1 160 120\n";
  options.frames = 240;
  options.captureEvery = 30;
  const std::filesystem::path frames =
      std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / options.name / "frames";
  options.launcher = "/usr/bin/python3 -B " TEST_SOURCE_DIR "/tests/game/app/close_window.py --unmap " +
                     (frames / "frame_00060.png").string() + " 600 --";
  const game_process::Run run = game_process::Play(options);
  const std::string output = FileText(run.folder / "output.txt");
  EXPECT_EQ(run.status, 0) << output;
  EXPECT_NE(output.find("close_window: unmapping 1 window(s)"), std::string::npos) << output;
  EXPECT_NE(output.find("game: 240 frames drawn"), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::exists(frames / "frame_00210.png"));
}

}  // namespace
