// plat::FileLock: an exclusive lock, across threads and processes, on a file that is replaced by
// rename (plat::writeFileAtomically). The lock is taken on a companion file "<file>.lock" in the same
// folder, which outlives the renames (a lock on the file itself would stay with the replaced copy).
// Held from construction to destruction; a read-modify-write cycle runs inside one lock so that no
// other writer's change is lost between the read and the write.
//
// Waits until the lock is free; when another process holds it, says so first in one log line. When
// the lock file cannot be made (a read-only folder), the holder goes on unlocked without a log line:
// the write that follows reports its own failure. Something other than a regular file in its place (a
// link, a FIFO, a folder) is never opened through: the lock is refused, and the holder must not write
// the file (refusal() says why, for the holder's report). A lock file with a second name is replaced
// by one of its own once locked (plat::openOwnLockFile).
#pragma once

#include <filesystem>
#include <string>

namespace plat {

class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The companion lock file of `file`.
  static std::filesystem::path lockFileOf(const std::filesystem::path& file);

  // Whether the lock is held (false when the holder goes on unlocked or is refused).
  bool held() const { return descriptor_ >= 0; }
  // Empty unless the lock was refused; then "the lock <lock file> cannot be used: <why>".
  const std::string& refusal() const { return refusal_; }

 private:
  int descriptor_ = -1;
  std::string refusal_;
};

}  // namespace plat
