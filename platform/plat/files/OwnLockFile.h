// plat::openOwnLockFile: opens one of the application's lock files (made when absent, never through a
// link, as plat::openOwnFile) and takes its lock, so that the lock held is the one on the file the
// name names, a file of its own. A lock file that has another name too (a backup made with `cp -al`)
// is replaced by a fresh one, but only while its lock is held: a process that holds it through this
// name is never passed by, and one that took the lock on a file the name no longer names lets it go
// and opens the name again.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace plat {

// What openOwnLockFile had.
struct OwnLockFile {
  int descriptor = -1;  // holding the lock (the caller closes it to let go); -1 when not held
  std::string problem;  // why the file cannot be used as the lock (it was then not tried)
  int lockError = 0;    // the errno of a lock that was not had, on a file that could be used
};

// Opens the lock file at `path` (made with `mode`, narrowed by the umask) and takes its lock with
// `lock`, which locks the descriptor, waiting or not as the caller wants, and returns 0 or the errno
// of its failure. The descriptor is closed on every failure.
OwnLockFile openOwnLockFile(const std::filesystem::path& path, mode_t mode,
                            const std::function<int(int descriptor)>& lock);

}  // namespace plat
