// TimedRun: a build of the game started as a process of the test's own (no shell between), its
// standard output and error in a file, and waited for within a bound: a run that outlives the bound
// is killed and reported as not ended, so that a start that hangs fails the test instead of the
// suite.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace timed_run {

struct Started {
  pid_t pid = -1;
  std::filesystem::path output;
};

struct Ended {
  bool ended = false;  // within the bound
  int status = -1;     // the exit status; -1 when killed by a signal
  int signal = 0;      // the signal that ended it; 0 when it exited
  std::string output;  // standard output and error
};

// Starts `executable` with the arguments, writing both its outputs to `output`.
Started Start(const std::string& executable, const std::vector<std::string>& arguments,
              const std::filesystem::path& output);

// Waits for the run to end, at most `bound` (then it is killed with SIGKILL).
Ended WaitWithin(const Started& started, std::chrono::seconds bound);

}  // namespace timed_run
