// VyrFileSystemStartup: the application start-up's file-system steps, in their order: reserve the
// file-path pool, initialise the file system (which starts its read thread), register the native
// driver as "fs" and the indexed pack driver over "fs:zqcmn.pak" as "zqcmn"; and, once the global
// string pool exists, add the configured search paths. The result tells the start-up whether the
// pack can be read: a missing or damaged pack leaves the "zqcmn:" names finding nothing (or only
// what a scan still finds), and an application that needs its pack stops there.
#pragma once

class VyrFileSystemStartup {
 public:
  // The start-up configuration's default search paths, separated by ";".
  static constexpr const char* kDefaultSearchPaths = "fs:data/;fs:iphone/;fs:;zqcmn:";
  static constexpr const char* kNativeDriverName = "fs";
  static constexpr const char* kPackDriverName = "zqcmn";
  static constexpr const char* kPackFileName = "fs:zqcmn.pak";

  enum class Result {
    Ready,           // both drivers registered over a readable pack
    PackMissing,     // no pack file in the bundle, or it cannot be opened
    PackDamaged,     // the pack opens but is no whole archive (cut short, say)
    DriversRefused,  // a driver could not be registered
  };

  VyrFileSystemStartup() = delete;

  // File-path pool of `file_path_count` entries on heap 0, VyrFileSystem::Initialise, the native
  // driver under kNativeDriverName, then the pack driver over kPackFileName (heap 0, indexed) under
  // kPackDriverName.
  static Result Initialise(unsigned long file_path_count);

  // Splits `search_paths` at ";" and adds each piece, in order, as a search path. Needs the global
  // string pool (VyrGlobalStringPool::Initialise).
  static void AddSearchPaths(const char* search_paths);
};
