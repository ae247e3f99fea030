// Pool items: sizes from the machine's pointer size, reuse of freed items, blocks on demand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "social/foundation/saxparser/xmlpool.h"

namespace saxparser {
namespace {

TEST(XMLPool, ItemSizeIsRoundedToPointerSize) {
  for (const int requested : {1, 4, 5, 8, 9, 128}) {
    XMLPool* pool = XMLPool_Create(requested, 3);
    ASSERT_NE(pool, nullptr);
    EXPECT_GE(pool->itemSize, requested);
    EXPECT_GE(pool->itemSize, static_cast<int>(sizeof(void*)));
    EXPECT_EQ(pool->itemSize % static_cast<int>(sizeof(void*)), 0);
    EXPECT_EQ(pool->blockSize, 3 * pool->itemSize + static_cast<int>(sizeof(void*)));
    XMLPool_FreePool(pool);
  }
  EXPECT_EQ(XMLPool_Create(0, 8), nullptr);
  EXPECT_EQ(XMLPool_Create(8, 0), nullptr);
}

TEST(XMLPool, ItemsAreDistinctAlignedAndReused) {
  XMLPool* pool = XMLPool_Create(12, 4);
  std::set<void*> items;
  for (int i = 0; i < 10; ++i) {
    void* item = XMLPool_Alloc(pool);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(item) % alignof(void*), 0u);
    std::memset(item, 0xAB, static_cast<size_t>(pool->itemSize));  // the whole item is usable
    EXPECT_TRUE(items.insert(item).second);
  }
  EXPECT_EQ(pool->blockCount, 3);
  EXPECT_EQ(pool->totalItems, 12);
  EXPECT_EQ(pool->freeItems, 2);
  void* freed = *items.begin();
  XMLPool_Free(pool, freed);
  EXPECT_EQ(pool->freeItems, 3);
  EXPECT_EQ(XMLPool_Alloc(pool), freed);
  // Returning more items than the pool holds is ignored rather than corrupting the free list.
  for (void* item : items) XMLPool_Free(pool, item);
  EXPECT_EQ(pool->freeItems, pool->totalItems);
  int stray = 0;
  XMLPool_Free(pool, &stray);
  EXPECT_EQ(pool->freeItems, pool->totalItems);
  XMLPool_FreePool(pool);
  XMLPool_FreePool(nullptr);
}

}  // namespace
}  // namespace saxparser
