// VyrHandleManager: control-word bit fields and handle release onto the free list.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/VyrCore/containers/VyrHandleManager.h"

namespace {

TEST(VyrHandleManager, SetBitRangeReplacesOnlyTheRange) {
  struct Case {
    uint32_t word;
    uint32_t value;
    unsigned from;
    unsigned to;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFFFFFFu, 0x5, 4, 8, 0xFFFFFF5Fu},
      {0x00000000u, 0xF, 0, 4, 0x0000000Fu},
      {0x12345678u, 0x0, 8, 16, 0x12340078u},
      {0x00000000u, 0x1FF, 0, 8, 0x000000FFu},  // bits beyond the range are dropped
      {0x0000FFFFu, 0xFFFFFFFFu, 0, 32, 0xFFFFFFFFu},
      {0x80000000u, 0x0, 31, 32, 0x00000000u},
      {0xABCDu, 0x7, 32, 32, 0xABCDu},  // an empty range changes nothing
  };
  for (const Case& c : cases) {
    uint32_t word = c.word;
    VyrHandleManager::SetBitRange(word, c.value, c.from, c.to);
    EXPECT_EQ(word, c.expected) << std::hex << c.word << " " << c.value << " " << std::dec << c.from;
  }
}

class HandleTable : public ::testing::Test {
 protected:
  // 8 index bits, 8 counter bits: the active bit is bit 16.
  VyrHandleManager manager{256, 8, 8, -1};

  void Activate(unsigned index, uint32_t counter) {
    VyrHandleManager::HandleEntry& entry = manager.Entry(index);
    VyrHandleManager::SetBitRange(entry.control, index, 0, 8);
    VyrHandleManager::SetBitRange(entry.control, counter, 8, 16);
    manager.SetActive(entry, 1);
  }
};

TEST_F(HandleTable, SetActiveWritesTheBitAboveTheCounter) {
  VyrHandleManager::HandleEntry& entry = manager.Entry(3);
  manager.SetActive(entry, 1);
  EXPECT_EQ(entry.control, 1u << 16);
  EXPECT_TRUE(manager.IsActive(entry));
  manager.SetActive(entry, 0);
  EXPECT_EQ(entry.control, 0u);
}

TEST_F(HandleTable, RemovePushesTheEntryOntoTheFreeListAndKeepsItsCounter) {
  Activate(5, 0x21);
  Activate(9, 0x42);
  const int live = manager.LiveCount();

  // The handle's bits above the index are not looked at.
  manager.Remove(VyrHandle(0xABCD0000u | 5));
  EXPECT_EQ(manager.FreeListHead(), 5u);
  EXPECT_EQ(manager.Entry(5).control, 0x2100u);  // link to the old head 0, counter kept, inactive
  EXPECT_EQ(manager.LiveCount(), live - 1);

  manager.Remove(VyrHandle(9));
  EXPECT_EQ(manager.FreeListHead(), 9u);
  EXPECT_EQ(manager.Entry(9).control, 0x4205u);  // links to entry 5
  EXPECT_EQ(manager.LiveCount(), live - 2);
}

TEST_F(HandleTable, RemovingTwiceOrOutsideTheTableChangesNothing) {
  Activate(7, 1);
  manager.Remove(VyrHandle(7));
  const uint32_t control = manager.Entry(7).control;
  const int live = manager.LiveCount();
  manager.Remove(VyrHandle(7));  // a second release would make the entry its own free-list link
  EXPECT_EQ(manager.Entry(7).control, control);
  EXPECT_EQ(manager.FreeListHead(), 7u);
  EXPECT_EQ(manager.LiveCount(), live);

  VyrHandleManager small(4, 8, 8, -1);
  small.Remove(VyrHandle(200));  // index beyond the 4 entries
  EXPECT_EQ(small.FreeListHead(), 0u);
  EXPECT_EQ(small.LiveCount(), 0);
}

}  // namespace
