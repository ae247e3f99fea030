// VyrCachedFileSystemCacheSimple: hit test and refill of the single block.
#include "engine/VyrCore/files/VyrCachedFileSystemCacheSimple.h"

#include "engine/VyrCore/files/VyrFileSystemDriver.h"

// Keeps one block tagged with its owner, offset and valid count. Hit decides from those tags
// alone, without asking the driver. FillCache therefore clears them before it moves the handle and
// sets them again after the read.
VyrCachedFileSystemCacheSimple::VyrCachedFileSystemCacheSimple(int heap, VyrFileSystemDriver* driver,
                                                               uint32_t block_size)
    : VyrCachedFileSystemCache(driver) {
  block_.data = VyrVector<uint8_t>(block_size, 0, heap);
}

void VyrCachedFileSystemCacheSimple::NotifyFileOpened(VYRCACHEDFILE* /*file*/) {}

void VyrCachedFileSystemCacheSimple::NotifyFileClosed(VYRCACHEDFILE* file) {
  // Owners are compared by address, so a later record at the same address could otherwise be
  // served the closed file's bytes.
  if (block_.owner != file) return;
  block_.owner = nullptr;
  block_.valid = 0;
}

VyrCachedFileSystemCache::Block* VyrCachedFileSystemCacheSimple::Hit(VYRCACHEDFILE* file) {
  if (block_.valid == 0 || block_.owner != file) return nullptr;
  // With offset 100 and valid 50, positions 100 to 149 hit and 150 misses; the first test keeps
  // the unsigned subtraction from wrapping.
  if (file->position < block_.offset || file->position - block_.offset >= block_.valid) return nullptr;
  ++block_.hits;
  return &block_;
}

VyrCachedFileSystemCache::Block* VyrCachedFileSystemCacheSimple::FillCache(VYRCACHEDFILE* file) {
  if (block_.owner != nullptr && block_.owner != file) --block_.hits;
  const int32_t current = driver()->Tell(file->handle);
  const bool already_there =
      block_.owner == file && current >= 0 && static_cast<uint32_t>(current) == file->position;
  if (already_there) {
    block_.offset = static_cast<uint32_t>(current);
  } else {
    // A position the handle cannot reach leaves the block empty rather than filled from elsewhere.
    block_.owner = nullptr;
    block_.valid = 0;
    // Seek takes a signed 32-bit offset, so larger positions are refused before the cast.
    if (file->position > static_cast<uint32_t>(INT32_MAX) ||
        driver()->Seek(file->handle, static_cast<int32_t>(file->position),
                       VyrFileSystemDriver::kSeekFromStart) != 0 ||
        driver()->Tell(file->handle) != static_cast<int32_t>(file->position)) {
      return nullptr;
    }
    block_.offset = file->position;
    block_.hits = 0;
  }
  const uint32_t read = driver()->Read(block_.data.data(), 1, BlockSize(), file->handle);
  block_.valid = read;
  // An empty read still records the owner, but valid 0 makes Hit refuse the block.
  block_.owner = file;
  return read > 0 ? &block_ : nullptr;
}
