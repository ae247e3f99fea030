// Setting a damaged file aside: a hard link to the first free kept name, then the old name removed.
#include "platform/plat/files/SetAside.h"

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

}  // namespace

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file,
                                                  std::initializer_list<const char*> companion_suffixes) {
  for (int attempt = 0; attempt < kMaximumKeptFiles; ++attempt) {
    const std::filesystem::path kept =
        WithSuffix(file, attempt == 0 ? std::string(".bad") : ".bad." + std::to_string(attempt));
    // A link fails rather than replace a file kept earlier.
    if (::link(file.c_str(), kept.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    for (const char* suffix : companion_suffixes) {
      const std::filesystem::path companion = WithSuffix(file, suffix);
      if (::access(companion.c_str(), F_OK) == 0)
        ::rename(companion.c_str(), WithSuffix(kept, suffix).c_str());
    }
    if (::unlink(file.c_str()) != 0) return std::nullopt;
    return kept;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace plat
