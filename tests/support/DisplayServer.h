// Test support: an Xvfb of the test's own, on a display number the server picks and names once it
// accepts connections (-displayfd), so that tests running side by side never share one, and that
// the test can end (as a desktop session's end does) or freeze at the moment it chooses. The server
// is the creating process's child; its output goes nowhere.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace test_support {

class DisplayServer {
 public:
  // Starts the server on a screen of that size ("320x480x24") and waits until it accepts connections.
  explicit DisplayServer(const char* screen = "640x960x24") {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string descriptor = std::to_string(ready[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen, "-nolisten",
            "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    for (char digit = 0; pid_ > 0 && read(ready[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~DisplayServer() { End(); }
  DisplayServer(const DisplayServer&) = delete;
  DisplayServer& operator=(const DisplayServer&) = delete;

  // ":N"; empty when the server did not start.
  const std::string& name() const { return name_; }

  // Freezes the server: it reads nothing more until it is ended.
  void Freeze() const {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }

  // Ends the server (frozen or not) and returns once it is gone, its connections closed.
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace test_support
