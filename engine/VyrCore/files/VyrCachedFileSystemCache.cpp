// VyrCachedFileSystemCache: the shared read algorithm over a cache's blocks.
#include "engine/VyrCore/files/VyrCachedFileSystemCache.h"

#include <algorithm>
#include <cstring>

// Serves a read by looping over the subclass's blocks: Hit first, FillCache on a miss, then a copy
// that advances the file's position, all between one Wait and one Signal.
VyrCachedFileSystemCache::VyrCachedFileSystemCache(VyrFileSystemDriver* driver)
    : lock_(1, 1), driver_(driver) {}

uint32_t VyrCachedFileSystemCache::Read(void* buffer, uint32_t length, VYRCACHEDFILE* file) {
  if (buffer == nullptr || file == nullptr) return 0;
  lock_.Wait();
  auto* destination = static_cast<uint8_t*>(buffer);
  uint32_t copied = 0;
  while (copied < length) {
    Block* block = Hit(file);
    if (block == nullptr) block = FillCache(file);
    if (block == nullptr || file->position < block->offset) break;
    const uint64_t into_block = file->position - block->offset;
    if (into_block >= block->valid) break;
    const uint32_t available = block->valid - static_cast<uint32_t>(into_block);
    // With 10 bytes wanted and 6 left in the block, this copies 6; the next turn asks for a block
    // at the new position for the other 4.
    const uint32_t chunk = std::min(length - copied, available);
    std::memcpy(destination + copied, block->data.data() + into_block, chunk);
    file->position += chunk;
    copied += chunk;
  }
  lock_.Signal(1);
  return copied;
}
