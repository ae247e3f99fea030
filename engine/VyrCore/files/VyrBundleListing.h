// VyrBundleListing: which files the application bundle's folders hold, so that looking for a loose
// file costs no failed open. Each folder is listed once, the first time a name in it is asked
// about; later changes to that folder are not seen (the bundle does not change while the
// application runs). Directories are not files: only other entries (files, links to files) count.
//
// Threads: any; the listings are guarded by one lock, never held while a folder other than the
// one asked about is read.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/VyrCore/strings/VyrString.h"

class VyrBundleListing {
 public:
  // `root` is the bundle's folder, ending with '/'.
  explicit VyrBundleListing(VyrString root);

  // Whether root + `path` (a relative name, '/' between folders) is a file of the bundle. A folder
  // that cannot be read holds nothing.
  bool Contains(const char* path);

 private:
  using FileNames = std::unordered_set<std::string>;
  // Lists root + `folder` (empty or ending with '/').
  FileNames ReadFolder(const std::string& folder) const;

  const VyrString root_;
  std::mutex mutex_;
  std::unordered_map<std::string, FileNames> folders_;  // by folder, as asked about
};
