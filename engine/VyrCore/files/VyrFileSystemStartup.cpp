// VyrFileSystemStartup: the file-system part of the application's start-up.
#include "engine/VyrCore/files/VyrFileSystemStartup.h"

#include <memory>

#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/strings/VyrStringList.h"

// Registers two drivers, the second reading its archive through the first, and turns the pack's
// state into the start-up's result. A missing or damaged pack is reported only after its driver is
// registered. Search paths come in a separate call.
VyrFileSystemStartup::Result VyrFileSystemStartup::Initialise(unsigned long file_path_count) {
  VyrFilePath::ReservePaths(file_path_count, 0);
  VyrFileSystem::Initialise();
  if (!VyrFileSystem::AddDriver(kNativeDriverName, std::make_unique<VyriPhoneFileSystemDriver>()))
    return Result::DriversRefused;
  // The constructor opens the pack by its "fs:" name, so the native driver must already be
  // registered.
  auto pack = std::make_unique<VyrStreamingPackFileDriver>(kPackFileName, 0, true);
  // Read now, because after the move below pack is null and a refused driver is deleted.
  const VyrStreamingPackFileDriver::PackState state = pack->GetPackState();
  if (!VyrFileSystem::AddDriver(kPackDriverName, std::move(pack))) return Result::DriversRefused;
  switch (state) {
    case VyrStreamingPackFileDriver::PackState::Missing:
      return Result::PackMissing;
    case VyrStreamingPackFileDriver::PackState::Damaged:
      return Result::PackDamaged;
    case VyrStreamingPackFileDriver::PackState::Scanning:
    case VyrStreamingPackFileDriver::PackState::Indexed:
      break;
  }
  return Result::Ready;
}

void VyrFileSystemStartup::AddSearchPaths(const char* search_paths) {
  VyrVector<VyrString> pieces;
  VyrStringList::ExpandList(pieces, search_paths, ';');
  for (const VyrString& piece : pieces) VyrFileSystem::AddSearchPath(piece.c_str());
}
