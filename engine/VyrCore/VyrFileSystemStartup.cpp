// VyrFileSystemStartup: the file-system part of the application's start-up.
#include "VyrCore/VyrFileSystemStartup.h"

#include <memory>

#include "VyrCore/VyrFilePath.h"
#include "VyrCore/VyrFileSystem.h"
#include "VyrCore/VyrStreamingPackFileDriver.h"
#include "VyrCore/VyrStringList.h"
#include "VyrCore/VyriPhoneFileSystemDriver.h"

// Brings the file system up, then registers the native driver before the pack driver, stopping at
// the first registration that fails. Search paths are a separate, later step because splitting
// them builds strings that need the global pool.
bool VyrFileSystemStartup::Initialise(unsigned long file_path_count) {
  VyrFilePath::ReservePaths(file_path_count, 0);
  VyrFileSystem::Initialise();
  if (!VyrFileSystem::AddDriver(kNativeDriverName, std::make_unique<VyriPhoneFileSystemDriver>()))
    return false;
  return VyrFileSystem::AddDriver(kPackDriverName,
                                  std::make_unique<VyrStreamingPackFileDriver>(kPackFileName, 0, true));
}

void VyrFileSystemStartup::AddSearchPaths(const char* search_paths) {
  VyrVector<VyrString> pieces;
  VyrStringList::ExpandList(pieces, search_paths, ';');
  // Added left to right, so "fs:data/;fs:" adds "fs:data/" first.
  for (const VyrString& piece : pieces) VyrFileSystem::AddSearchPath(piece.c_str());
}
