// Test support: runs a piece of work in several child processes at once (fork), as several processes
// of the client would, and checks that each child reported success. The children start together
// (a pipe releases them) and leave with _exit, running no destructors or test hooks of the parent.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace test_support {

// work(index) runs in child index (0 to count - 1) and returns true on success.
inline void runForkedWriters(int count, const std::function<bool(int)>& work) {
  int startPipe[2];
  ASSERT_EQ(::pipe(startPipe), 0);
  std::vector<pid_t> children;
  for (int index = 0; index < count; ++index) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(startPipe[1]);
      char go;
      bool started = ::read(startPipe[0], &go, 1) == 0;  // the parent's close is the signal
      ::_exit(started && work(index) ? 0 : 1);
    }
    children.push_back(child);
  }
  ::close(startPipe[0]);
  ::close(startPipe[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child << " failed";
  }
}

}  // namespace test_support
