// VyrFileSystemDriver: the behaviour every driver gets unless it overrides it.
#include "engine/VyrCore/files/VyrFileSystemDriver.h"

#include "engine/VyrCore/files/VyrCachedFileSystemCacheSimple.h"

bool VyrFileSystemDriver::FileExists(const char* path) {
  void* handle = OpenFile(path, "rb");
  if (handle == nullptr) return false;
  CloseFile(handle);
  return true;
}

bool VyrFileSystemDriver::CanRead(void* /*buffer*/, uint32_t /*size*/, uint32_t /*count*/, void* /*handle*/) {
  return true;
}

int64_t VyrFileSystemDriver::ReadAt(void* /*handle*/, uint64_t /*offset*/, void* /*buffer*/,
                                    uint32_t /*size*/) {
  return -1;
}

bool VyrFileSystemDriver::DirectoryExists(const char* /*path*/) { return false; }

std::unique_ptr<VyrCachedFileSystemCache> VyrFileSystemDriver::CreateCacheInstance(int heap) {
  return std::make_unique<VyrCachedFileSystemCacheSimple>(heap, this, kDefaultCacheBlockSize);
}

void VyrFileSystemDriver::Precache(const char* /*path*/) {}
