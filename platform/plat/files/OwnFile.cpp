// Own files: a look at the entry, a copy of its own for a file with a second name, an open that
// follows no link (but those to a file a person named) and never waits, then the descriptor's own facts
// checked.
#include "platform/plat/files/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileKind.h"

namespace plat {
namespace {

// How often a file is given a copy of its own before an open gives up: another process may link it
// again between the copy and the open.
constexpr int kMaximumCopies = 3;

// Why a file of these facts cannot be one of the application's; empty when it can.
std::string problemOf(const struct stat& facts) {
  return S_ISREG(facts.st_mode) ? std::string() : describeFileKind(facts.st_mode);
}

// Copies every byte of `source`, from its start, to `destination`. False, with errno, when a read or
// a write fails.
bool copyAll(int source, int destination) {
  char buffer[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t count = ::pread(source, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count == 0;
    for (ssize_t written = 0; written < count;) {
      const ssize_t step = ::write(destination, buffer + written, static_cast<size_t>(count - written));
      if (step < 0 && errno == EINTR) continue;
      if (step < 0) return false;
      written += step;
    }
    at += count;
  }
}

}  // namespace

std::string ownFileProblem(const std::filesystem::path& path, LinkInPlace links) {
  struct stat facts {};
  const int looked =
      links == LinkInPlace::Followed ? ::stat(path.c_str(), &facts) : ::lstat(path.c_str(), &facts);
  // Nothing that can be looked at: the open that follows says why it fails.
  if (looked != 0) return {};
  return problemOf(facts);
}

bool hasAnotherName(const struct stat& facts) { return S_ISREG(facts.st_mode) && facts.st_nlink > 1; }

bool hasAnotherName(const std::filesystem::path& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0 && hasAnotherName(facts);
}

std::string takeOwnCopy(const std::filesystem::path& path, OwnCopyContents contents) {
  struct stat facts {};
  if (::lstat(path.c_str(), &facts) != 0 || !hasAnotherName(facts)) return {};
  int source = -1;
  if (contents == OwnCopyContents::Kept) {
    source = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0)
      return std::string("it has another name (a hard link) and cannot be read: ") + std::strerror(errno);
    // What was opened, whatever the name meant a moment before.
    if (::fstat(source, &facts) != 0 || !hasAnotherName(facts)) {
      ::close(source);
      return {};
    }
  }
  std::string problem;
  const bool copied = replaceFileAtomically(
      path, facts.st_mode & 0777, [source](int copy) { return source < 0 || copyAll(source, copy); },
      problem);
  // Closed only once the name is the copy's: closing a descriptor of the shared file drops the
  // process's record locks on it.
  if (source >= 0) ::close(source);
  if (copied) return {};
  return "it has another name (a hard link) and cannot be given a copy of its own: " + problem;
}

int openOwnFile(const std::filesystem::path& path, int flags, mode_t mode, std::string& problem,
                OtherNames other_names, LinkInPlace links) {
  // A copy of its own would take the place of a link, not of the file it leads to.
  const bool copiedFirst = other_names == OtherNames::CopiedFirst && links == LinkInPlace::Refused;
  const int noFollow = links == LinkInPlace::Refused ? O_NOFOLLOW : 0;
  for (int copies = 0;; ++copies) {
    // A device is refused before it is opened: opening one may already act on its hardware.
    problem = ownFileProblem(path, links);
    if (!problem.empty()) return -1;
    if (copiedFirst) {
      problem = takeOwnCopy(path, (flags & O_TRUNC) != 0 ? OwnCopyContents::Dropped : OwnCopyContents::Kept);
      if (!problem.empty()) return -1;
    }
    // Checked again by the descriptor: the entry may change between the look and the open.
    const int descriptor =
        ::open(path.c_str(), (flags & ~O_TRUNC) | noFollow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (descriptor < 0) {
      const int error = errno;
      // The open's own error (ELOOP, ENXIO, EISDIR) says less than what is there.
      problem = ownFileProblem(path, links);
      if (problem.empty()) problem = std::strerror(error);
      return -1;
    }
    struct stat facts {};
    problem = ::fstat(descriptor, &facts) != 0 ? std::strerror(errno) : problemOf(facts);
    const bool linkedAgain = problem.empty() && copiedFirst && hasAnotherName(facts);
    if (linkedAgain && copies + 1 < kMaximumCopies) {
      ::close(descriptor);
      continue;
    }
    if (linkedAgain) problem = "it has another name (a hard link) again after each copy of its own";
    if (problem.empty() && (flags & O_TRUNC) != 0 && ::ftruncate(descriptor, 0) != 0)
      problem = std::strerror(errno);
    if (problem.empty()) return descriptor;
    ::close(descriptor);
    return -1;
  }
}

}  // namespace plat
