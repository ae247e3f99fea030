// VyrHashIndex: the text hash, indexing named entries, lookups and removal by backward shift,
// including runs that wrap past the end of the table and a table without an empty slot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/VyrCore/containers/VyrHashIndex.h"

namespace {

struct NamedEntry {
  const char* name;
};
struct NameOf {
  const char* operator()(const NamedEntry& entry) const { return entry.name; }
};
using NameIndex = VyrHashIndex<NamedEntry, NameOf>;

struct KeyOf {
  int operator()(const int& key) const { return key; }
};
using IntIndex = VyrHashIndex<int, KeyOf, int>;

TEST(VyrHashIndex, TextHashValues) {
  HashFunction<const char*> hash;
  EXPECT_EQ(hash(""), 0u);
  EXPECT_EQ(hash("A"), 65u);
  EXPECT_EQ(hash("AB"), 65u * 16 + 66);
  // Long texts fold their top bits back in without clearing them.
  EXPECT_EQ(hash("ABCDEFGHI"), 0x6789EEA9u);
}

TEST(VyrHashIndex, IndexesOnlyNamedEntries) {
  NamedEntry entries[10] = {{"zero"}, {nullptr}, {"two"},   {"three"}, {nullptr},
                            {"five"}, {"six"},   {nullptr}, {"eight"}, {"nine"}};
  NameIndex index(-1, 0);
  EXPECT_TRUE(index.RebuildIndex(entries, 10, 0));
  EXPECT_EQ(index.SlotCount(), 20u);
  int found = 0;
  for (int i = 0; i < 10; ++i) {
    if (entries[i].name != nullptr) {
      EXPECT_EQ(index.Lookup(entries[i].name), i);
      ++found;
    }
  }
  EXPECT_EQ(found, 7);
  EXPECT_EQ(index.Lookup("one"), -1);

  index.Remove("one");  // absent: nothing changes
  for (int i : {0, 2, 3, 5, 6, 8, 9}) EXPECT_EQ(index.Lookup(entries[i].name), i);
  index.Remove("five");
  EXPECT_EQ(index.Lookup("five"), -1);
  for (int i : {0, 2, 3, 6, 8, 9}) EXPECT_EQ(index.Lookup(entries[i].name), i);
}

// A hasher that fails the test when it is called.
struct NeverCalledHash {
  uint32_t operator()(const char*) const {
    ADD_FAILURE() << "a table without slots hashed a key";
    return 0;
  }
};

TEST(VyrHashIndex, EmptyTableFindsNothingWithoutHashing) {
  VyrHashIndex<NamedEntry, NameOf, const char*, NeverCalledHash> index(-1, 0);
  EXPECT_EQ(index.Lookup("anything"), -1);
  index.Remove("anything");
  EXPECT_FALSE(index.Add(0));
}

TEST(VyrHashIndex, RemovalEndsOnATableWithoutAnEmptySlot) {
  // Four keys in four slots: Add may fill the last free slot, so removal cannot rely on meeting
  // an empty one. Keys 1 and 5 share home slot 1; 2 and 3 are pushed on and 3 wraps to slot 0.
  const int keys[] = {1, 5, 2, 3};
  for (int removed : keys) {
    IntIndex index(-1, 0);
    EXPECT_TRUE(index.RebuildIndex(keys, 4, 4));
    for (std::size_t slot = 0; slot < index.SlotCount(); ++slot) ASSERT_FALSE(index.Slot(slot).IsEmpty());
    index.Remove(removed);
    EXPECT_EQ(index.Lookup(removed), -1) << "removed " << removed;
    for (int i = 0; i < 4; ++i) {
      if (keys[i] != removed) {
        EXPECT_EQ(index.Lookup(keys[i]), i) << "removed " << removed << ", lost " << keys[i];
      }
    }
  }
}

TEST(VyrHashIndex, RemovalKeepsRunsThatWrapPastTheEndReachable) {
  // Eight slots: keys 6, 14 and 22 all hash home to slot 6 and key 7 to slot 7, so the run
  // occupies slots 6, 7, 0 and 1. Removing from it must shift across the wrap.
  const int keys[] = {6, 14, 22, 7, 1};
  for (int removed : keys) {
    IntIndex index(-1, 0);
    EXPECT_TRUE(index.RebuildIndex(keys, 5, 8));
    index.Remove(removed);
    EXPECT_EQ(index.Lookup(removed), -1) << "removed " << removed;
    for (int i = 0; i < 5; ++i) {
      if (keys[i] != removed) {
        EXPECT_EQ(index.Lookup(keys[i]), i) << "removed " << removed << ", lost " << keys[i];
      }
    }
  }
}

TEST(VyrHashIndex, RepeatedRemovalsAgreeWithAReferenceSet) {
  std::vector<int> keys;
  for (int i = 0; i < 40; ++i) keys.push_back(i * 16 + (i % 3));  // heavy collisions in 64 slots
  IntIndex index(-1, 0);
  EXPECT_TRUE(index.RebuildIndex(keys.data(), static_cast<unsigned>(keys.size()), 64));
  std::vector<bool> present(keys.size(), true);
  for (std::size_t step = 0; step < keys.size(); ++step) {
    const std::size_t victim = (step * 7) % keys.size();
    index.Remove(keys[victim]);
    present[victim] = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(index.Lookup(keys[i]), present[i] ? static_cast<int>(i) : -1);
    }
  }
}

TEST(VyrHashIndex, RemoveItemTakesOutThatEntryOfARepeatedKey) {
  NamedEntry entries[4] = {{"same"}, {"other"}, {"same"}, {"same"}};
  NameIndex index(-1, 0);
  EXPECT_TRUE(index.RebuildIndex(entries, 4, 0));
  EXPECT_EQ(index.Lookup("same"), 0);
  index.RemoveItem("same", 1);  // item 1 is not filed under "same": nothing changes
  index.RemoveItem("same", 2);
  EXPECT_EQ(index.Lookup("same"), 0);
  index.Remove("same");
  EXPECT_EQ(index.Lookup("same"), 3);  // item 2 is gone, so the last one is next on the path
  EXPECT_EQ(index.Lookup("other"), 1);
  index.RemoveItem("same", 3);
  EXPECT_EQ(index.Lookup("same"), -1);
  EXPECT_EQ(index.Lookup("other"), 1);
}

}  // namespace
