// Block allocation and free list of XMLPool.
#include "social/foundation/saxparser/xmlpool.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace saxparser {

namespace {

constexpr int kLinkSize = static_cast<int>(sizeof(void*));

// Links are kept in the first bytes of an item or block; memcpy keeps the access free of aliasing
// assumptions.
void* ReadLink(const void* at) {
  void* link;
  std::memcpy(&link, at, sizeof link);
  return link;
}

void WriteLink(void* at, void* link) { std::memcpy(at, &link, sizeof link); }

}  // namespace

XMLPool* XMLPool_Create(int itemSize, int itemsPerBlock) {
  if (itemSize <= 0 || itemsPerBlock <= 0 || itemSize > INT_MAX / 2) return nullptr;
  const int roundedItem = (itemSize + kLinkSize - 1) / kLinkSize * kLinkSize;
  if (itemsPerBlock > (INT_MAX - kLinkSize) / roundedItem) return nullptr;
  auto* pool = static_cast<XMLPool*>(std::calloc(1, sizeof(XMLPool)));
  if (pool == nullptr) return nullptr;
  pool->itemSize = roundedItem;
  pool->itemsPerBlock = itemsPerBlock;
  pool->blockSize = itemsPerBlock * roundedItem + kLinkSize;
  return pool;
}

void* XMLPool_Alloc(XMLPool* pool) {
  if (pool->freeList == nullptr) {
    auto* block = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(pool->blockSize)));
    if (block == nullptr) return nullptr;
    WriteLink(block, pool->blockList);
    pool->blockList = block;
    ++pool->blockCount;
    // Items go on the free list in address order, so consecutive allocations are adjacent.
    unsigned char* items = block + kLinkSize;
    for (int i = pool->itemsPerBlock - 1; i >= 0; --i) {
      unsigned char* item = items + static_cast<size_t>(i) * static_cast<size_t>(pool->itemSize);
      WriteLink(item, pool->freeList);
      pool->freeList = item;
    }
    pool->totalItems += pool->itemsPerBlock;
    pool->freeItems += pool->itemsPerBlock;
  }
  void* item = pool->freeList;
  pool->freeList = ReadLink(item);
  --pool->freeItems;
  return item;
}

void XMLPool_Free(XMLPool* pool, void* item) {
  if (item == nullptr || pool->freeItems >= pool->totalItems) return;
  WriteLink(item, pool->freeList);
  pool->freeList = item;
  ++pool->freeItems;
}

void XMLPool_FreePool(XMLPool* pool) {
  if (pool == nullptr) return;
  void* block = pool->blockList;
  while (block != nullptr) {
    void* next = ReadLink(block);
    std::free(block);
    block = next;
  }
  std::free(pool);
}

}  // namespace saxparser
