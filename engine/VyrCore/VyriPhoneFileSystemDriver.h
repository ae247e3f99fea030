// VyriPhoneFileSystemDriver: the file-system driver over the device's own files (registered as
// "fs"), through standard I/O streams and POSIX file calls. The native handle is the FILE* of the
// opened file.
//
// Relative names are looked for first under the application bundle's root (plat::Paths::bundleRoot,
// taken once at construction) when they are opened for reading or queried for attributes, so that
// the attributes describe the file a read opens; writes, and names that begin with '/', go to the
// path as given (relative to the working directory). Directories are not files: opening one fails,
// and the driver never lists them.
//
// Threads: the driver keeps no state after construction beyond the bundle root; each handle is used
// by one thread at a time.
#pragma once

#include "VyrCore/VyrFileSystemDriver.h"

class VyriPhoneFileSystemDriver : public VyrFileSystemDriver {
 public:
  VyriPhoneFileSystemDriver();

  void* OpenFile(const char* path, const char* mode) override;
  int CloseFile(void* handle) override;
  uint32_t Read(void* buffer, uint32_t size, uint32_t count, void* handle) override;
  uint32_t Write(const void* buffer, uint32_t size, uint32_t count, void* handle) override;
  int Flush(void* handle) override;
  int32_t Tell(void* handle) override;
  int Seek(void* handle, int32_t offset, int origin) override;
  // pread on the stream's descriptor: the stream's position and buffer are left alone.
  int64_t ReadAt(void* handle, uint64_t offset, void* buffer, uint32_t size) override;
  bool IsEndOfFile(void* handle) override;
  // Measured by seeking to the end and back; the position is kept.
  uint32_t GetFileSize(void* handle) override;
  // Size, 0, modification time in seconds, 0, modification time in seconds.
  bool GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) override;
  int GetErrorNumber(void* handle) override;
  // Never lists: empties the list and returns false, whatever the path and extension.
  bool GetFilesInDirectory(const char* path, VyrVector<VyrString>& list, const char* extension) override;
  bool EraseFile(const char* path) override;
  // Creates the directory with permissions 0755 whatever the process's file-creation mask.
  bool MakeDirectory(const char* path) override;
  bool RemoveDirectory(const char* path) override;
  // False for the empty path; else whether the directory (as given) can be opened.
  bool DirectoryExists(const char* path) override;
  VyrString ConvertToNativePath(const char* path) override;

  // The bundle root, ending with '/', every "%20" of the platform's path turned into a space.
  const VyrString& GetBundleRoot() const { return bundle_root_; }

 private:
  // The bundle-root form of a relative path, or "" for an absolute one.
  VyrString InBundle(const char* path) const;

  VyrString bundle_root_;
};
