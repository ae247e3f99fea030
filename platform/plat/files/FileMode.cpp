// Permission bits set where the file system keeps them, and a file system that keeps none said once.
#include "platform/plat/files/FileMode.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// What fchmod says of a file of our own on a file system that keeps no permission bits: FUSE answers
// ENOSYS for a file system without the operation, and EPERM or EOPNOTSUPP where it refuses it.
bool keepsNoModes(int error) { return error == ENOSYS || error == EPERM || error == EOPNOTSUPP; }

// Whether the file system `device` is said for the first time.
bool firstOnDevice(dev_t device) {
  static std::mutex mutex;
  static std::set<dev_t> said;
  const std::lock_guard<std::mutex> lock(mutex);
  return said.insert(device).second;
}

// Whether the failed change of `file`'s bits by `call` (errno `error`; `facts` its file's, when they
// could be had) is one its file system keeps none for; said the first time for each.
bool keptNone(const char* call, int error, const struct stat* facts, const std::filesystem::path& file) {
  if (!keepsNoModes(error)) {
    errno = error;
    return false;
  }
  if (facts == nullptr || firstOnDevice(facts->st_dev))
    Log("the file system of %s keeps no permission bits (%s: %s); the files written there take the ones "
        "it was mounted with",
        (file.has_parent_path() ? file.parent_path() : std::filesystem::path(".")).c_str(), call,
        std::strerror(error));
  return true;
}

}  // namespace

bool setFileMode(int descriptor, mode_t mode, const std::filesystem::path& file) {
  if (::fchmod(descriptor, mode) == 0) return true;
  const int error = errno;
  struct stat facts {};
  return keptNone("fchmod", error, ::fstat(descriptor, &facts) == 0 ? &facts : nullptr, file);
}

bool setFileMode(const std::filesystem::path& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) == 0) return true;
  const int error = errno;
  struct stat facts {};
  return keptNone("chmod", error, ::stat(path.c_str(), &facts) == 0 ? &facts : nullptr, path);
}

}  // namespace plat
