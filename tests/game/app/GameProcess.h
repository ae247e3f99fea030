// GameProcess: runs the game's test build (the fake social client linked in) as a process, headless
// or in a window, with a seed, a touch script, a frame count and a fresh documents folder, and reads
// back the event log it wrote. Used by the end-to-end scripts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game_process {

struct Options {
  std::string name;  // of the run's work folder
  std::string script;
  int frames = 0;
  unsigned seed = 0;
  // Opens a window under Xvfb (frame-exact); otherwise headless.
  bool window = false;
  // Stored values the run starts with, as the store's JSON; empty: none.
  std::string storedValues;
  // Further options of the test build (its fake's), appended to the command line.
  std::string extraArguments;
};

struct Run {
  bool ok = false;  // exited with 0 and wrote its log
  std::vector<std::string> events;
  std::filesystem::path folder;  // the run's work folder
};

// Runs the test build as `options` say and reads its event log back.
Run Play(const Options& options);

// Lines of `events` without their frame prefix.
std::vector<std::string> WithoutFrames(const std::vector<std::string>& events);

}  // namespace game_process
