// plat::FolderLock: an fcntl write lock on "<folder>/in-use.lock", and the holder asked for when refused.
#include "platform/plat/files/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/plat/files/OwnLockFile.h"

namespace plat {
namespace {

constexpr const char* kLockFileName = "in-use.lock";

// The whole file.
struct flock WholeFile(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;
  return range;
}

// The program name of a process, empty when it cannot be read.
std::string ProgramName(pid_t process) {
  std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::filesystem::path FolderLock::lockFileOf(const std::filesystem::path& folder) {
  return folder / kLockFileName;
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = lockFileOf(folder);
  const OwnLockFile lock = openOwnLockFile(file, 0600, [this](int descriptor) {
    struct flock whole = WholeFile(F_WRLCK);
    if (::fcntl(descriptor, F_SETLK, &whole) == 0) return 0;
    const int error = errno;
    struct flock holder = WholeFile(F_WRLCK);
    if (::fcntl(descriptor, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) {
      holder_ = holder.l_pid;
      holder_name_ = ProgramName(holder_);
    }
    return error;
  });
  if (lock.descriptor < 0) {
    problem_ = file.string() + ": " + (lock.problem.empty() ? std::strerror(lock.lockError) : lock.problem);
    return;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(lock.descriptor, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(lock.descriptor, pid.data(), pid.size(), 0);
  }
  descriptor_ = lock.descriptor;
}

FolderLock::~FolderLock() {
  // Closing the descriptor releases the process's record lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace plat
