// Pool of fixed-size items allocated in blocks, with freed items reused first. The parser keeps short
// names and values in its items. Not thread-safe; every function reports allocation failure by its
// result.
#pragma once

namespace saxparser {

struct XMLPool {
  int itemSize;       // bytes per item: a multiple of the pointer size, at least one pointer
  int itemsPerBlock;  // items allocated together
  int totalItems;     // items in all blocks
  int freeItems;      // items on the free list
  int blockCount;     // blocks allocated
  int blockSize;      // bytes per block: the block link followed by the items
  void* freeList;     // free items, linked through their first pointer
  void* blockList;    // blocks, linked through their first pointer
};

// Creates an empty pool; no block is allocated before the first XMLPool_Alloc. Null when out of memory
// or when a size is not positive.
XMLPool* XMLPool_Create(int itemSize, int itemsPerBlock);

// Takes an item (itemSize bytes, pointer-aligned); allocates a new block when none is free. Null when
// out of memory.
void* XMLPool_Alloc(XMLPool* pool);

// Returns an item taken from this pool. An item beyond the pool's total is ignored.
void XMLPool_Free(XMLPool* pool, void* item);

// Frees every block and the pool; items still in use are gone with it. Null is allowed.
void XMLPool_FreePool(XMLPool* pool);

}  // namespace saxparser
