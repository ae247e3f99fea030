// TimedRun: fork and exec with the outputs in a file, and a bounded wait.
#include "tests/game/app/TimedRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "tests/game/app/GameProcess.h"

namespace timed_run {

Started Start(const std::string& executable, const std::vector<std::string>& arguments,
              const std::filesystem::path& output) {
  std::vector<std::string> words{executable};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Started started;
  started.output = output;
  started.pid = fork();
  if (started.pid == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(127);
    // The run gets its outputs as 1 and 2 and no other descriptor of the test's (or of its runner's),
    // as when a player starts it.
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return started;
}

Ended WaitWithin(const Started& started, std::chrono::seconds bound) {
  Ended ended;
  if (started.pid <= 0) return ended;
  const auto give_up = std::chrono::steady_clock::now() + bound;
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(started.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waited == 0) {
    kill(started.pid, SIGKILL);
    waitpid(started.pid, &status, 0);
  } else {
    ended.ended = waited == started.pid;
    if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  }
  ended.output = game_process::FileText(started.output);
  return ended;
}

}  // namespace timed_run
