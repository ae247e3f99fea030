// Own lock files: opened as own files, locked, and given a fresh file of their own under the lock
// when shared with another name.
#include "platform/plat/files/OwnLockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/plat/files/OwnFile.h"

namespace plat {
namespace {

// How often the lock is taken again after its file was replaced (by this process or another) before
// the lock is given up.
constexpr int kMaximumAttempts = 5;

// Whether `path` still names the file open on `descriptor`; its facts in `held`.
bool stillNamed(const std::filesystem::path& path, int descriptor, struct stat& held) {
  struct stat named {};
  return ::fstat(descriptor, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

}  // namespace

OwnLockFile openOwnLockFile(const std::filesystem::path& path, mode_t mode,
                            const std::function<int(int descriptor)>& lock) {
  OwnLockFile result;
  for (int attempt = 0; attempt < kMaximumAttempts; ++attempt) {
    const int descriptor = openOwnFile(path, O_RDWR | O_CREAT, mode, result.problem, OtherNames::Kept);
    if (descriptor < 0) return result;
    result.lockError = lock(descriptor);
    if (result.lockError != 0) {
      ::close(descriptor);
      return result;
    }
    struct stat held {};
    const bool named = stillNamed(path, descriptor, held);
    if (named && !hasAnotherName(held)) {
      result.descriptor = descriptor;
      return result;
    }
    // Held, the shared file can be replaced: nobody holds it through this name.
    if (named) result.problem = takeOwnCopy(path, OwnCopyContents::Dropped);
    ::close(descriptor);
    if (!result.problem.empty()) return result;
  }
  result.problem = "it was replaced or given another name again after each lock";
  return result;
}

}  // namespace plat
