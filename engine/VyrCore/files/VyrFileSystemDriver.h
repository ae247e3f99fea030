// VyrFileSystemDriver: the abstract driver behind one name space of the engine file system ("fs" for
// the device's files, "zqcmn" for the asset pack). The file system hands a driver the path part of a
// name (the text after "driver:") and forwards every operation on a file the driver opened, together
// with the driver's native handle.
//
// Conventions of every operation: sizes and counts are unsigned 32-bit, offsets signed 32-bit;
// origins are 0 (from the start), 1 (from the current position), 2 (from the end). Read and Write
// follow fread/fwrite and return the number of whole elements transferred. A native handle is a
// pointer-sized value owned by the driver, null for "not open".
//
// VYR_FILE_ATTRIBUTES is what GetFileAttributes fills in.
//
// Threads: a driver guards its own shared state; the file system calls a driver from whatever
// thread opened or uses the file.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCachedFileSystemCache;

// Five 32-bit words: the file size in bytes, then four driver-defined words (the native driver
// stores 0, the modification time in seconds, 0, the modification time in seconds).
struct VYR_FILE_ATTRIBUTES {
  uint32_t size = 0;
  uint32_t driver_defined[4] = {0, 0, 0, 0};
};

class VyrFileSystemDriver {
 public:
  static constexpr int kSeekFromStart = 0;
  static constexpr int kSeekFromCurrent = 1;
  static constexpr int kSeekFromEnd = 2;

  // Block size of the read cache the base CreateCacheInstance makes.
  static constexpr uint32_t kDefaultCacheBlockSize = 65536;

  VyrFileSystemDriver() = default;
  virtual ~VyrFileSystemDriver() = default;
  VyrFileSystemDriver(const VyrFileSystemDriver&) = delete;
  VyrFileSystemDriver& operator=(const VyrFileSystemDriver&) = delete;

  // Base: opens the path with mode "rb" and, when a handle comes back, closes it and answers true.
  virtual bool FileExists(const char* path);
  // Opens the path with an fopen-style mode; the native handle, or null on failure.
  virtual void* OpenFile(const char* path, const char* mode) = 0;
  // Closes a handle from OpenFile. 0 on success; the file system treats any other value as failure.
  virtual int CloseFile(void* handle) = 0;
  virtual uint32_t Read(void* buffer, uint32_t size, uint32_t count, void* handle) = 0;
  // Base: true.
  virtual bool CanRead(void* buffer, uint32_t size, uint32_t count, void* handle);
  virtual uint32_t Write(const void* buffer, uint32_t size, uint32_t count, void* handle) = 0;
  // 0 on success.
  virtual int Flush(void* handle) = 0;
  // The position in bytes, -1 on failure.
  virtual int32_t Tell(void* handle) = 0;
  // 0 on success, non-zero (-1) on failure.
  virtual int Seek(void* handle, int32_t offset, int origin) = 0;
  // Copies up to `size` bytes from `offset` without moving the handle's position; safe from several
  // threads on one handle. The bytes that arrived (fewer at the end of the file), or -1 when the
  // driver has no positioned reads (base), in which case callers seek and read.
  virtual int64_t ReadAt(void* handle, uint64_t offset, void* buffer, uint32_t size);
  virtual bool IsEndOfFile(void* handle) = 0;
  virtual uint32_t GetFileSize(void* handle) = 0;
  // Fills `attributes` for the path; false when the file is missing.
  virtual bool GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) = 0;
  // The handle's error indicator; 0 when there is none.
  virtual int GetErrorNumber(void* handle) = 0;
  // Adds the names of the files in the directory `path` to `list` (what it lists, and whether the
  // list is emptied first, is the driver's). `extension` filters by the text after the last dot;
  // null or "" lists every file. True when the directory could be listed.
  virtual bool GetFilesInDirectory(const char* path, VyrVector<VyrString>& list, const char* extension) = 0;
  // True on success.
  virtual bool EraseFile(const char* path) = 0;
  virtual bool MakeDirectory(const char* path) = 0;
  virtual bool RemoveDirectory(const char* path) = 0;
  // Base: false.
  virtual bool DirectoryExists(const char* path);
  // Base: a new VyrCachedFileSystemCacheSimple over this driver with a kDefaultCacheBlockSize block.
  // The cache reads through this driver, which must outlive it.
  virtual std::unique_ptr<VyrCachedFileSystemCache> CreateCacheInstance(int heap);
  // The path as the platform names it.
  virtual VyrString ConvertToNativePath(const char* path) = 0;
  // Base: does nothing.
  virtual void Precache(const char* path);
};
