// VyrCachedFileSystemCache: a block read cache that a driver can create for itself
// (VyrFileSystemDriver::CreateCacheInstance). A cached file is a VYRCACHEDFILE: the driver's native
// handle and the caller's read position; the cache reads through the driver into its block and
// serves later reads of the same file from it. Implementations supply the block policy (Hit,
// FillCache and the open/close notices); Read is the shared algorithm over them.
//
// Threads: every Read runs under the cache's lock, so several threads may read through one cache.
// The driver must outlive the cache.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/threads/VyrSemaphore.h"

class VyrFileSystemDriver;

// A file as a cache sees it. The position is where the next Read of this file starts; Read advances
// it. Files are told apart by the address of their record.
struct VYRCACHEDFILE {
  void* handle = nullptr;
  uint32_t position = 0;
};

class VyrCachedFileSystemCache {
 public:
  // One block of cached bytes: `valid` bytes of `data` taken from the owner's file at `offset`.
  struct Block {
    const VYRCACHEDFILE* owner = nullptr;
    uint32_t offset = 0;
    uint32_t valid = 0;
    VyrVector<uint8_t> data;
    int hits = 0;
  };

  explicit VyrCachedFileSystemCache(VyrFileSystemDriver* driver);
  virtual ~VyrCachedFileSystemCache() = default;
  VyrCachedFileSystemCache(const VyrCachedFileSystemCache&) = delete;
  VyrCachedFileSystemCache& operator=(const VyrCachedFileSystemCache&) = delete;

  // Copies up to `length` bytes of the file from its position on into `buffer`, advancing the
  // position; returns the number copied (short at the end of the file, 0 past it).
  virtual uint32_t Read(void* buffer, uint32_t length, VYRCACHEDFILE* file);
  virtual void NotifyFileOpened(VYRCACHEDFILE* file) = 0;
  // The file is closing: the cache forgets whatever it holds of it.
  virtual void NotifyFileClosed(VYRCACHEDFILE* file) = 0;
  // A block holding the byte at the file's position, or null.
  virtual Block* Hit(VYRCACHEDFILE* file) = 0;
  // Reads the file from its position into a block; null when nothing could be read.
  virtual Block* FillCache(VYRCACHEDFILE* file) = 0;

 protected:
  VyrFileSystemDriver* driver() const { return driver_; }

 private:
  VyrSemaphore lock_;
  VyrFileSystemDriver* driver_;
};
