// Setting a damaged file aside: a hard link to the first free kept name, then the old name removed;
// a folder, which takes no hard link, is renamed to it without replacing anything.
#include "platform/plat/files/SetAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace plat {
namespace {

constexpr int kMaximumKeptFiles = 100;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Each existing "<file><suffix>" to "<kept><suffix>".
void moveCompanions(const std::filesystem::path& file, const std::filesystem::path& kept,
                    std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    struct stat facts {};
    if (::lstat(companion.c_str(), &facts) == 0)
      ::rename(companion.c_str(), WithSuffix(kept, suffix).c_str());
  }
}

}  // namespace

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file,
                                                  std::initializer_list<const char*> companion_suffixes) {
  for (int attempt = 0; attempt < kMaximumKeptFiles; ++attempt) {
    const std::filesystem::path kept =
        WithSuffix(file, attempt == 0 ? std::string(".bad") : ".bad." + std::to_string(attempt));
    // A link fails rather than replace a file kept earlier (a symbolic link is linked itself).
    if (::link(file.c_str(), kept.c_str()) != 0) {
      if (errno == EEXIST) continue;
      if (errno != EPERM) return std::nullopt;
      if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) continue;
        return std::nullopt;
      }
      moveCompanions(file, kept, companion_suffixes);
      return kept;
    }
    moveCompanions(file, kept, companion_suffixes);
    if (::unlink(file.c_str()) != 0) return std::nullopt;
    return kept;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace plat
