// GameProcess: runs the game's test build (the fake social client linked in) as a process, headless
// or in a window, with a seed, a touch script, a frame count and a fresh documents folder, and reads
// back the event log it wrote. Used by the end-to-end scripts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game_process {

struct Run {
  bool ok = false;  // exited with 0 and wrote its log
  std::vector<std::string> events;
};

// Runs the test build over `script` for `frames` frames with `seed`; `window` opens a window under
// Xvfb (frame-exact), otherwise headless. `name` names the run's work folder.
Run Play(const std::string& name, const std::string& script, int frames, unsigned seed, bool window = false);

// Lines of `events` without their frame prefix.
std::vector<std::string> WithoutFrames(const std::vector<std::string>& events);

}  // namespace game_process
