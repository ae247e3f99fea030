// VyrFileSystemStartup: the application start-up's file-system steps, in their order: reserve the
// file-path pool, initialise the file system (which starts its read thread), register the native
// driver as "fs"; and, once the global string pool exists, add the configured search paths.
#pragma once

class VyrFileSystemStartup {
 public:
  // The start-up configuration's default search paths, separated by ";".
  static constexpr const char* kDefaultSearchPaths = "fs:data/;fs:iphone/;fs:;zqcmn:";
  static constexpr const char* kNativeDriverName = "fs";

  VyrFileSystemStartup() = delete;

  // File-path pool of `file_path_count` entries on heap 0, VyrFileSystem::Initialise, and the
  // native driver under kNativeDriverName. Returns false when the driver could not be registered.
  static bool Initialise(unsigned long file_path_count);

  // Splits `search_paths` at ";" and adds each piece, in order, as a search path. Needs the global
  // string pool (VyrGlobalStringPool::Initialise).
  static void AddSearchPaths(const char* search_paths);
};
