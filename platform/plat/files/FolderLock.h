// plat::FolderLock: one process at a time in a folder. Two runs of the application on one documents
// folder would write the same stored values, database and files over each other; the second one is
// refused at start instead. The lock is a POSIX record lock on the file "in-use.lock" in the folder,
// so the kernel releases it when the holder ends, however it ends (a kill -9 included), and tells a
// refused process which process holds it. The file stays (removing it could let two processes lock
// two different files); it holds the holder's process id as text, for a person looking. Something
// else in its place (a link, a FIFO, a folder) is never opened through or written: the lock is
// refused; a lock file with a second name is replaced by one of its own once locked
// (plat::openOwnLockFile).
//
// Threads: any; the lock belongs to the whole process (a second FolderLock on the same folder in the
// same process is granted too).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace plat {

class FolderLock {
 public:
  // Takes the folder's lock at once, without waiting; held() tells whether it was had.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // The lock file of `folder`.
  static std::filesystem::path lockFileOf(const std::filesystem::path& folder);

  bool held() const { return descriptor_ >= 0; }
  // When not held: the process holding the lock and its program name (0 and empty when unknown), or
  // else why the lock could not be taken.
  pid_t holder() const { return holder_; }
  const std::string& holderName() const { return holder_name_; }
  const std::string& problem() const { return problem_; }

 private:
  int descriptor_ = -1;
  pid_t holder_ = 0;
  std::string holder_name_;
  std::string problem_;
};

}  // namespace plat
