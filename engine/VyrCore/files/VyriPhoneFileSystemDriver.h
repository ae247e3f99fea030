// VyriPhoneFileSystemDriver: the file-system driver over the device's own files (registered as
// "fs"), through standard I/O streams and POSIX file calls. The native handle is the FILE* of the
// opened file.
//
// Relative names opened for reading, tested for existence or queried for attributes are the
// bundle's: looked for under the application bundle's root (plat::Paths::bundleRoot, taken once
// at construction) and answered from a listing of each bundle folder read once (VyrBundleListing),
// so a name the bundle lacks costs no failed open; they are never tried relative to the working
// directory (a search path that names a folder absolutely reaches it). Writes and updates ("w",
// "a", "r+") of a name the bundle lacks, and names that begin with '/', go to the path as given,
// and only into a regular file with one name: never through a link, into a FIFO or a device.
// Directories are not files: opening one fails, and the driver never lists them.
//
// Threads: the driver keeps the bundle root and its listing (which guards itself); each handle is
// used by one thread at a time.
#pragma once

#include <memory>

#include "engine/VyrCore/files/VyrBundleListing.h"
#include "engine/VyrCore/files/VyrFileSystemDriver.h"

class VyriPhoneFileSystemDriver : public VyrFileSystemDriver {
 public:
  VyriPhoneFileSystemDriver();

  // A relative name: whether the bundle lists it; otherwise the base behaviour.
  bool FileExists(const char* path) override;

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
  // Size, 0, modification time in seconds, 0, modification time in seconds; a relative name's from
  // the bundle only.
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
  std::unique_ptr<VyrBundleListing> bundle_listing_;
};
