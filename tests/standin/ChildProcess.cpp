// Starting, reading and ending a child process with posix_spawn and pipes.
#include "tests/standin/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// Runs a program as a child and, when asked, exchanges data with it over two pipes. The
// constructor spawns the child and keeps the parent's pipe ends, readLine() cuts the output into
// lines, and wait() reaps the child. A pid or descriptor of -1 means there is none, which lets the
// destructor run after an earlier wait() without signalling a pid that is no longer ours.
extern char** environ;

namespace standin {

namespace {

// The text comes from errno, so callers holding an error code elsewhere put it into errno first.
std::runtime_error systemError(std::string const& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> const& arguments, Pipes pipes) {
  std::vector<char*> argv;
  // The pointers borrow the caller's strings, which therefore have to stay unchanged until
  // posix_spawn returns.
  for (auto const& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Both pipes are close-on-exec, so no other child started meanwhile inherits them; dup2 in
  // the child clears the flag on its standard input and output.
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (pipes == Pipes::StdinAndStdout) {
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
      int saved = errno;
      // When the second pipe fails the first is already open, and the -1 entries mark what was
      // never opened. errno is saved because close may overwrite it.
      for (int fd : {input[0], input[1], output[0], output[1]}) {
        if (fd >= 0) close(fd);
      }
      posix_spawn_file_actions_destroy(&actions);
      errno = saved;
      throw systemError("pipe for " + arguments.front());
    }
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  }
  int status = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipes == Pipes::StdinAndStdout) {
    // The parent drops the child's ends. Had it kept output[1], its own copy would stop readLine()
    // from ever seeing the end of the output.
    close(input[0]);
    close(output[1]);
    stdinWrite_ = input[1];
    stdoutRead_ = output[0];
  }
  // posix_spawn returns its error code instead of setting errno. The destructor does not run when
  // a constructor throws, so the pipes are closed here.
  if (status != 0) {
    pid_ = -1;
    closeIfOpen(stdinWrite_);
    closeIfOpen(stdoutRead_);
    errno = status;
    throw systemError("cannot start " + arguments.front());
  }
}

ChildProcess::~ChildProcess() {
  closeIfOpen(stdinWrite_);
  closeIfOpen(stdoutRead_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    wait();
  }
}

int ChildProcess::wait() {
  if (pid_ <= 0) throw std::runtime_error("no child to wait for");
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) throw systemError("waitpid");
  }
  pid_ = -1;
  // A child ended by SIGTERM, signal 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// One read may bring several lines: after "a\nb\nc" this returns a, the next call returns b
// without reading, and c waits in pending_ for its newline.
std::string ChildProcess::readLine(std::chrono::milliseconds timeout) {
  if (stdoutRead_ < 0) throw std::runtime_error("the child's output is not a pipe");
  auto const deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Buffered lines are looked at first, so a complete one is returned even when no time is left.
    if (left.count() <= 0) throw std::runtime_error("no line from the child within the timeout");
    pollfd waiting{stdoutRead_, POLLIN, 0};
    int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) throw systemError("poll");
    // A time-out or an interrupted poll goes round again, and the deadline check above decides
    // whether to give up.
    if (ready <= 0) continue;
    char buffer[4096];
    ssize_t count = read(stdoutRead_, buffer, sizeof buffer);
    if (count < 0 && errno != EINTR) throw systemError("read");
    if (count == 0) throw std::runtime_error("the child's output ended before a full line");
    if (count > 0) pending_.append(buffer, static_cast<size_t>(count));
  }
}

}  // namespace standin
