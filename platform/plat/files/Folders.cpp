// Making folders: each missing one from the top down, a link that leads nowhere or round in a loop
// named as the cause.
#include "platform/plat/files/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace plat {
namespace {

constexpr mode_t kFolderMode = 0700;

// Why the link at `link`, whose target cannot be found, is in the way.
std::string danglingLinkProblem(const std::filesystem::path& link) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(link, error);
  return link.string() + " is a symbolic link to " + target.string() + ", which leads nowhere";
}

// The first link on the way to `path` that leads round in a loop; empty when none does.
std::filesystem::path loopingLink(const std::filesystem::path& path) {
  std::filesystem::path reached;
  for (const std::filesystem::path& part : path) {
    reached /= part;
    struct stat facts {};
    if (::lstat(reached.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode) &&
        ::stat(reached.c_str(), &facts) != 0 && errno == ELOOP)
      return reached;
  }
  return {};
}

// Why `path` cannot be looked at (errno `error`), naming the link to blame where one is.
std::string problemReaching(const std::filesystem::path& path, int error) {
  struct stat facts {};
  if (error == ENOENT && ::lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode))
    return danglingLinkProblem(path);
  if (error == ELOOP) {
    if (const std::filesystem::path link = loopingLink(path); !link.empty())
      return link.string() + " is a symbolic link that leads round in a loop";
  }
  return std::strerror(error);
}

}  // namespace

std::string folderProblem(const std::filesystem::path& folder) {
  struct stat facts {};
  if (::stat(folder.c_str(), &facts) == 0) return S_ISDIR(facts.st_mode) ? "" : std::strerror(ENOTDIR);
  const int error = errno;
  struct stat entry {};
  if (error != ENOENT || ::lstat(folder.c_str(), &entry) == 0) return problemReaching(folder, error);
  // Missing: so is every folder above it up to one that is there, which must be no obstacle either.
  const std::filesystem::path above = folder.parent_path();
  return above.empty() || above == folder ? "" : folderProblem(above);
}

std::string makeFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  if (std::string problem = folderProblem(folder); !problem.empty()) return problem;
  struct stat facts {};
  if (::stat(folder.c_str(), &facts) == 0) return {};
  const std::filesystem::path above = folder.parent_path();
  if (above != folder) {
    if (std::string problem = makeFolders(above); !problem.empty()) return problem;
  }
  if (::mkdir(folder.c_str(), kFolderMode) == 0) return {};
  if (errno != EEXIST) return problemReaching(folder, errno);
  // Made meanwhile by another thread or process, or spelt with a trailing slash; or a link that
  // leads nowhere, which stat does not follow to a folder.
  if (::stat(folder.c_str(), &facts) != 0) return problemReaching(folder, errno);
  return S_ISDIR(facts.st_mode) ? "" : std::strerror(ENOTDIR);
}

}  // namespace plat
