// Atomic file replacement: unique temporary file, fsync, rename, fsync of the folder.
#include "platform/plat/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/plat/files/FileMode.h"
#include "platform/plat/files/Folders.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

constexpr const char* kTemporarySuffix = ".tmp-";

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

// The process's umask, read without changing it (umask() would race with other threads creating
// files); 022 when the kernel does not report it.
mode_t processUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

// Flushes the folder's entries, so that a rename in it survives a crash.
bool syncFolder(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  std::string problem;
  if (writeFileAtomically(path, bytes, mode, problem)) return true;
  Log("%s", problem.c_str());
  return false;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                         std::string& problem) {
  return replaceFileAtomically(
      path, mode, [bytes](int descriptor) { return writeAll(descriptor, bytes); }, problem);
}

bool replaceFileAtomically(const std::filesystem::path& path, mode_t mode,
                           const std::function<bool(int descriptor)>& write, std::string& problem) {
  if (std::string folderProblem = makeFolders(path.parent_path()); !folderProblem.empty()) {
    problem = "cannot create folder " + path.parent_path().string() + ": " + folderProblem;
    return false;
  }
  // A name of its own: another writer's temporary file is never touched, let alone published.
  std::string temporary = path.string() + kTemporarySuffix + "XXXXXX";
  int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    problem = "cannot create a temporary file beside " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  bool written =
      setFileMode(descriptor, mode & ~processUmask(), path) && write(descriptor) && ::fsync(descriptor) == 0;
  int writeError = errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    problem = "cannot write " + temporary + ": " + std::strerror(writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = "cannot replace " + path.string() + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new contents are in place; only their survival of a crash is in doubt.
  if (!syncFolder(path.parent_path()))
    Log("cannot flush folder %s after replacing %s: %s", path.parent_path().c_str(), path.filename().c_str(),
        std::strerror(errno));
  return true;
}

int removeInterruptedWrites(const std::filesystem::path& folder,
                            const std::function<bool(const std::string& name)>& written) {
  std::map<std::string, int> removed;  // by the name of the file written
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string name = entry.path().filename().string();
    // "<name>.tmp-" and mkostemp's six characters.
    const std::size_t tail = std::strlen(kTemporarySuffix) + 6;
    if (name.size() <= tail ||
        name.compare(name.size() - tail, std::strlen(kTemporarySuffix), kTemporarySuffix) != 0)
      continue;
    const std::string writtenName = name.substr(0, name.size() - tail);
    if (written(writtenName) && ::unlink(entry.path().c_str()) == 0) ++removed[writtenName];
  }
  int total = 0;
  for (const auto& [name, count] : removed) {
    LogInfo("removed %d temporary file(s) of writes to %s cut short", count, (folder / name).c_str());
    total += count;
  }
  return total;
}

int removeInterruptedWrites(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return removeInterruptedWrites(file.parent_path(),
                                 [&name](const std::string& written) { return written == name; });
}

}  // namespace plat
