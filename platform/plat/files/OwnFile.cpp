// Own files: a look at the entry, an open that follows no link and never waits, then the
// descriptor's own facts checked.
#include "platform/plat/files/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat/files/FileKind.h"

namespace plat {
namespace {

// Why a file of these facts cannot be used so; empty when it can.
std::string problemOf(const struct stat& facts, OwnFileUse use) {
  if (!S_ISREG(facts.st_mode)) return describeFileKind(facts.st_mode);
  if (use == OwnFileUse::InPlace && facts.st_nlink > 1) return "it has another name (a hard link)";
  return {};
}

}  // namespace

std::string ownFileProblem(const std::filesystem::path& path, OwnFileUse use) {
  struct stat facts {};
  // Nothing that can be looked at: the open that follows says why it fails.
  if (::lstat(path.c_str(), &facts) != 0) return {};
  return problemOf(facts, use);
}

int openOwnFile(const std::filesystem::path& path, int flags, mode_t mode, std::string& problem) {
  // A device is refused before it is opened: opening one may already act on its hardware.
  problem = ownFileProblem(path, OwnFileUse::InPlace);
  if (!problem.empty()) return -1;
  // Checked again by the descriptor: the entry may change between the look and the open.
  const int descriptor =
      ::open(path.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (descriptor < 0) {
    const int error = errno;
    // The open's own error (ELOOP, ENXIO, EISDIR) says less than what is there.
    problem = ownFileProblem(path, OwnFileUse::InPlace);
    if (problem.empty()) problem = std::strerror(error);
    return -1;
  }
  struct stat facts {};
  if (::fstat(descriptor, &facts) != 0) {
    problem = std::strerror(errno);
  } else {
    problem = problemOf(facts, OwnFileUse::InPlace);
    if (problem.empty() && (flags & O_TRUNC) != 0 && ::ftruncate(descriptor, 0) != 0)
      problem = std::strerror(errno);
  }
  if (problem.empty()) return descriptor;
  ::close(descriptor);
  return -1;
}

}  // namespace plat
