// Test support: runs a piece of work in a child process (fork) that is killed the moment it first
// writes a file's contents: the file-size limit is 0 and SIGXFSZ keeps its default action, which ends
// the process. An atomic write so dies right after it made its temporary file, as a kill at that
// moment would, deterministically. The child leaves no core file and runs none of the parent's
// destructors or test hooks.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

// True when the child ran `work` until its first file write and was killed by it there.
inline bool killedAtFirstWrite(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none);
    ::signal(SIGXFSZ, SIG_DFL);
    work();
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

}  // namespace test_support
