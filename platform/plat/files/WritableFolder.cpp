// Making a folder to write into.
#include "platform/plat/files/WritableFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat/files/Folders.h"

namespace plat {

std::string MakeWritableFolder(const std::filesystem::path& folder) {
  if (std::string problem = makeFolders(folder); !problem.empty()) return "cannot be made: " + problem;
  // Permission bits do not tell about read-only mounts, immutable folders or root: ask the kernel.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return std::string("is read-only (") + std::strerror(errno) + ")";
  return {};
}

}  // namespace plat
