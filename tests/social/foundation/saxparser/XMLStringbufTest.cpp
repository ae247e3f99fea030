// Byte buffers: block rounding, the move from a pool item to the heap, termination and lengths.
#include <gtest/gtest.h>

#include <string>

#include "social/foundation/saxparser/xmlsbuf.h"

namespace saxparser {
namespace {

// Checks a byte buffer that grows in whole blocks and can start out in an item borrowed from an
// XMLPool. When the text outgrows the item, the buffer moves to the heap, clears usePool and gives
// the item back, which shows in the pool's freeItems. Each buffer is freed before its pool, since
// it may still hold an item of it.
TEST(XMLStringbuf, HeapBufferGrowsInBlocks) {
  XMLStringbuf buffer;
  ASSERT_EQ(XMLStringbuf_Init(&buffer, 16, 0), 1);
  EXPECT_EQ(buffer.str, nullptr);
  const std::string text(40, 'x');
  ASSERT_NE(XMLStringbuf_Append(&buffer, text.data(), 40), nullptr);
  EXPECT_EQ(buffer.capacity % 16, 0);
  EXPECT_GE(buffer.capacity, 40);
  ASSERT_NE(XMLStringbuf_AppendCh(&buffer, 'y'), nullptr);
  EXPECT_EQ(std::string(XMLStringbuf_ToString(&buffer)), text + "y");
  EXPECT_EQ(buffer.len, 41);
  // Length 0 shrinks the buffer to one block of 16 instead of releasing it, and the text stays
  // terminated.
  EXPECT_EQ(XMLStringbuf_SetLength(&buffer, 0), 1);
  EXPECT_EQ(buffer.capacity, 16);
  EXPECT_EQ(std::string(XMLStringbuf_ToString(&buffer)), "");
  XMLStringbuf_Free(&buffer);
  EXPECT_EQ(buffer.str, nullptr);
}

TEST(XMLStringbuf, PooledBufferMovesToTheHeapAndReturnsItsItem) {
  XMLPool* pool = XMLPool_Create(16, 2);
  XMLStringbuf buffer;
  ASSERT_EQ(XMLStringbuf_InitUsePool(&buffer, 8, 16, pool), 1);
  EXPECT_EQ(buffer.usePool, 1);
  EXPECT_EQ(pool->freeItems, 1);
  // A length of 17 is beyond the 16-byte item and is refused; in this test it is Append that moves
  // the buffer.
  EXPECT_EQ(XMLStringbuf_SetLength(&buffer, 17), 0);
  XMLStringbuf_Append(&buffer, "0123456789", 10);
  // 10 + 10 = 20 bytes no longer fit the item of 16, so this append causes the move.
  ASSERT_NE(XMLStringbuf_Append(&buffer, "abcdefghij", 10), nullptr);
  EXPECT_EQ(buffer.usePool, 0);
  EXPECT_EQ(pool->freeItems, 2);
  EXPECT_EQ(buffer.capacity % 8, 0);
  EXPECT_EQ(std::string(XMLStringbuf_ToString(&buffer)), "0123456789abcdefghij");
  XMLStringbuf_Free(&buffer);
  // An initial size beyond the item size starts on the heap.
  ASSERT_EQ(XMLStringbuf_InitUsePool(&buffer, 8, 100, pool), 1);
  EXPECT_EQ(buffer.usePool, 0);
  XMLStringbuf_Free(&buffer);
  XMLPool_FreePool(pool);
}

TEST(XMLStringbuf, AppendingItsOwnBytesSurvivesTheMoveToTheHeap) {
  XMLPool* pool = XMLPool_Create(16, 1);
  XMLStringbuf buffer;
  ASSERT_EQ(XMLStringbuf_InitUsePool(&buffer, 8, 16, pool), 1);
  XMLStringbuf_Append(&buffer, "prefix:local", 12);
  // The source lies in the buffer's own pool item. 12 + 7 = 19 bytes force the move, so the old
  // bytes must still be readable while they are copied, before the item can be given to someone
  // else.
  ASSERT_NE(XMLStringbuf_Append(&buffer, buffer.str, 7), nullptr);
  EXPECT_EQ(buffer.usePool, 0);
  EXPECT_EQ(std::string(XMLStringbuf_ToString(&buffer)), "prefix:localprefix:");
  XMLStringbuf_Free(&buffer);
  XMLPool_FreePool(pool);
}

}  // namespace
}  // namespace saxparser
