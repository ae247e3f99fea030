// Test support: while alive, writing file contents fails in this whole process (EFBIG, as a full disk
// would), while creating, renaming and removing files still work: the file-size limit is 0 and the
// signal such a write raises (SIGXFSZ) is ignored. Works for root, whom permissions do not stop.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FailingFileWrites {
 public:
  FailingFileWrites() {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
    rlimit none = previousLimit_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FailingFileWrites() {
    ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FailingFileWrites(const FailingFileWrites&) = delete;
  FailingFileWrites& operator=(const FailingFileWrites&) = delete;

 private:
  rlimit previousLimit_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace test_support
