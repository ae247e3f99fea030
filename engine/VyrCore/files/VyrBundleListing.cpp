// VyrBundleListing: one directory read per bundle folder.
#include "engine/VyrCore/files/VyrBundleListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <utility>

// Answers whether a file exists under the root from cached folder listings, so repeated queries
// for one folder need no further directory reads. The mutex guards the cache but is released
// during the read.
VyrBundleListing::VyrBundleListing(VyrString root) : root_(std::move(root)) {}

bool VyrBundleListing::Contains(const char* path) {
  if (path == nullptr) return false;
  const char* slash = std::strrchr(path, '/');
  // The folder keeps its slash: "a/b.txt" splits into "a/" and "b.txt", and a path without a slash
  // uses the empty folder, the root itself.
  const std::string folder(path, slash != nullptr ? static_cast<std::size_t>(slash - path + 1) : 0);
  const char* name = path + folder.size();
  if (name[0] == '\0') return false;
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = folders_.find(folder);
  if (found == folders_.end()) {
    // Read without the lock: another thread may list the same folder meanwhile; either listing serves.
    lock.unlock();
    FileNames names = ReadFolder(folder);
    lock.lock();
    // If another thread stored this folder first, its listing is kept.
    found = folders_.try_emplace(folder, std::move(names)).first;
  }
  return found->second.count(name) != 0;
}

VyrBundleListing::FileNames VyrBundleListing::ReadFolder(const std::string& folder) const {
  FileNames names;
  const std::string path = std::string(root_.c_str()) + folder;
  DIR* directory = opendir(path.empty() ? "." : path.c_str());
  // A folder that cannot be opened is cached as empty too.
  if (directory == nullptr) return names;
  while (const dirent* entry = readdir(directory)) {
    bool is_directory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      // Links are followed; an entry whose target cannot be examined counts as a file.
      is_directory = fstatat(dirfd(directory), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
    }
    if (!is_directory) names.emplace(entry->d_name);
  }
  closedir(directory);
  return names;
}
