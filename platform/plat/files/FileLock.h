// plat::FileLock: an exclusive lock, across threads and processes, on a file that is replaced by
// rename (plat::writeFileAtomically). The lock is taken on a companion file "<file>.lock" in the same
// folder, which outlives the renames (a lock on the file itself would stay with the replaced copy).
// Held from construction to destruction; a read-modify-write cycle runs inside one lock so that no
// other writer's change is lost between the read and the write.
//
// Blocks until the lock is free. When the lock file cannot be made (a read-only folder), the holder
// goes on unlocked without a log line: the write that follows reports its own failure.
#pragma once

#include <filesystem>

namespace plat {

class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Whether the lock is held (false when the holder goes on unlocked).
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace plat
