// Atomic file replacement: temporary file, fsync, rename.
#include "plat/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "plat/Log.h"

namespace plat {
namespace {

// Writes the new contents to a sibling temporary file and renames it over the target only after
// the write, fsync and close have all succeeded, so the target keeps its old contents if any of
// them fails. The write loop drops the bytes each ::write accepted and goes on with the rest,
// since one call may take fewer than asked; a call interrupted by a signal is repeated.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // For a bare file name no folder is created and error is still clear.
  if (error) {
    Log("cannot create folder %s: %s", path.parent_path().c_str(), error.message().c_str());
    return false;
  }
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  // A temporary file left by an earlier run would keep its old permission bits: start a new one.
  ::unlink(temporary.c_str());
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor < 0) {
    Log("cannot create %s: %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  // Saved now because close and Log may change errno; the && chain stops at the first failure, so
  // this is that step's error.
  int writeError = errno;
  // Close can report a delayed write error, but it must not replace an earlier one.
  if (::close(descriptor) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    Log("cannot write %s: %s", temporary.c_str(), std::strerror(writeError));
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Log("cannot replace %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
