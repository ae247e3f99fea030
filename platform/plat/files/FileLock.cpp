// Exclusive flock on "<file>.lock", opened and locked as one of the application's own lock files.
#include "platform/plat/files/FileLock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat/files/Folders.h"
#include "platform/plat/files/OwnLockFile.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// flock, again after a signal's interruption.
int lockRetried(int descriptor, int operation) {
  int result;
  do {
    result = ::flock(descriptor, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

std::filesystem::path FileLock::lockFileOf(const std::filesystem::path& file) {
  std::filesystem::path lockFile = file;
  lockFile += ".lock";
  return lockFile;
}

FileLock::FileLock(const std::filesystem::path& file) {
  const std::filesystem::path lockFile = lockFileOf(file);
  // A folder that cannot be made leaves a lock file that cannot be made: the holder goes on unlocked.
  makeFolders(file.parent_path());
  bool saidWaiting = false;
  const OwnLockFile lock = openOwnLockFile(lockFile, 0600, [&](int descriptor) {
    int result = lockRetried(descriptor, LOCK_EX | LOCK_NB);
    if (result != 0 && errno == EWOULDBLOCK) {
      if (!saidWaiting) Log("waiting for the lock %s, which another process holds", lockFile.c_str());
      saidWaiting = true;
      result = lockRetried(descriptor, LOCK_EX);
    }
    return result == 0 ? 0 : errno;
  });
  if (lock.descriptor >= 0) {
    descriptor_ = lock.descriptor;
  } else if (lock.lockError != 0) {
    Log("cannot lock %s: %s; going on unlocked", lockFile.c_str(), std::strerror(lock.lockError));
  } else {
    // Only a file that could not be made lets the holder go on; anything else is in the way.
    struct stat facts {};
    if (::lstat(lockFile.c_str(), &facts) == 0)
      refusal_ = "the lock " + lockFile.string() + " cannot be used: " + lock.problem;
  }
}

FileLock::~FileLock() {
  // Closing the only descriptor of the open file releases the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace plat
