// ChildProcess: a program the test fixtures start and own. Optionally its standard input and
// output are pipes held by this object (standard error is inherited, so the child's complaints
// reach the test log). The destructor ends a child that still runs by its pid (SIGTERM) and reaps
// it. Not thread-safe; errors throw std::runtime_error.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace standin {

class ChildProcess {
 public:
  enum class Pipes { None, StdinAndStdout };

  // Starts arguments[0], a full path, with the arguments (no shell, no PATH search).
  ChildProcess(std::vector<std::string> const& arguments, Pipes pipes);
  ~ChildProcess();
  ChildProcess(ChildProcess const&) = delete;
  ChildProcess& operator=(ChildProcess const&) = delete;

  pid_t pid() const { return pid_; }

  // Waits for the child to end; its exit code, or 128 + the signal that ended it.
  int wait();

  // The next line of the child's standard output without its "\n"; throws when the output ends
  // or nothing complete arrives within the timeout.
  std::string readLine(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int stdinWrite_ = -1;  // closing it gives the child end of file on its standard input
  int stdoutRead_ = -1;
  std::string pending_;  // output read past the last line returned
};

}  // namespace standin
