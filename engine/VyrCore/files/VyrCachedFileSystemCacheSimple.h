// VyrCachedFileSystemCacheSimple: a read cache of one block, shared by every file read through it.
// A read at a position inside the block is served from it; any other read refills the block from
// the reading file at its position (seeking the driver's handle only when it is not already there).
#pragma once

#include "engine/VyrCore/files/VyrCachedFileSystemCache.h"

class VyrCachedFileSystemCacheSimple : public VyrCachedFileSystemCache {
 public:
  // The block's buffer of `block_size` bytes is allocated here. The heap id is a tag only.
  VyrCachedFileSystemCacheSimple(int heap, VyrFileSystemDriver* driver, uint32_t block_size);

  void NotifyFileOpened(VYRCACHEDFILE* file) override;
  void NotifyFileClosed(VYRCACHEDFILE* file) override;
  Block* Hit(VYRCACHEDFILE* file) override;
  Block* FillCache(VYRCACHEDFILE* file) override;

  // Reads served from the block since it was last refilled at a new place, less one for each time
  // another file took the block over. Statistics only.
  int HitCount() const { return block_.hits; }
  uint32_t BlockSize() const { return static_cast<uint32_t>(block_.data.size()); }

 private:
  Block block_;
};
