// Making a folder to write into.
#include "platform/plat/files/WritableFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace plat {

std::string MakeWritableFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(folder, error)) return error ? error.message() : "Not a directory";
  // Permission bits do not tell about read-only mounts or root: ask the kernel.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace plat
