// Chained hash table: both value layouts, removal and reuse of nodes, enumeration and destruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "social/foundation/saxparser/xmlhash.h"

namespace saxparser {
namespace {

// Drives the chained hash table through its C functions and reads its public fields to check
// bucket counts, block counts and chain lengths. In the plain layout a node holds the caller's
// value pointer; with flags and nodeSize set before the first insert, the node carries the value
// itself and Insert returns the address of that storage. Destroy with the keep flag only empties a
// table, so such a table is used again and then needs a last Destroy without it. The small
// callbacks further down serve enumeration and destruction, and their return values steer the
// walk.
TEST(XMLHTable, PointerValuesAreReplacedAndRemoved) {
  for (const int buckets : {1, 64, 255, 256, 1000}) {
    XMLHTable* table = XMLHTable_Create(buckets);
    ASSERT_NE(table, nullptr);
    int values[300];
    for (int i = 0; i < 300; ++i) {
      const std::string key = "key" + std::to_string(i);
      EXPECT_EQ(XMLHTable_Insert(table, key.c_str(), &values[i]), &values[i]);
    }
    // The empty string is a key like the others. For a new key, Insert returns the value just
    // stored.
    EXPECT_EQ(XMLHTable_Insert(table, "", &values[0]), &values[0]);
    EXPECT_EQ(XMLHTable_Lookup(table, ""), &values[0]);
    int replacement = 0;
    // Inserting a key that is present swaps in the new value and returns the old one, so a caller
    // can take back what it owned.
    EXPECT_EQ(XMLHTable_Insert(table, "key7", &replacement), &values[7]);
    EXPECT_EQ(XMLHTable_Lookup(table, "key7"), &replacement);
    EXPECT_EQ(XMLHTable_Remove(table, "key8"), &values[8]);
    EXPECT_EQ(XMLHTable_Lookup(table, "key8"), nullptr);
    EXPECT_EQ(XMLHTable_Remove(table, "key8"), nullptr);
    EXPECT_EQ(XMLHTable_Lookup(table, "key299"), &values[299]);
    XMLHTable_Destroy(table, nullptr, 0);
  }
}

TEST(XMLHTable, ValueInNodeTellsARepeatedKey) {
  XMLHTable* table = XMLHTable_Create(255);
  table->flags = kHTableKeysNotCopied | kHTableValueInNode;
  // The value starts at valueOffset inside the node, so nodeSize must cover that offset plus the
  // payload. It is set while the table has no entries.
  table->nodeSize = table->valueOffset + static_cast<int>(sizeof(int32_t));
  // Only the address of marker matters: Insert hands it back when the key is already there, which
  // tells a repeated key from a fresh slot.
  int32_t marker = 1;
  const char* name = "attr";
  auto* slot = static_cast<int32_t*>(XMLHTable_Insert(table, name, &marker));
  ASSERT_NE(slot, nullptr);
  EXPECT_NE(slot, &marker);
  // A fresh slot reads 0 and not the marker's 1, so the marker is not copied into the node.
  EXPECT_EQ(*slot, 0);
  *slot = 42;
  EXPECT_EQ(XMLHTable_Insert(table, "attr", &marker), &marker);
  // With a null marker, a repeated key yields its existing slot, which makes the call a
  // find-or-add.
  EXPECT_EQ(XMLHTable_Insert(table, "attr", nullptr), slot);
  EXPECT_EQ(XMLHTable_Lookup(table, "attr"), slot);
  // Keys are not copied: the table holds the caller's pointer.
  const char* storedKey = nullptr;
  // The scan avoids assuming which bucket the key hashes to; with one entry, a single bucket has a
  // head node.
  for (int i = 0; i < table->bucketCount; ++i) {
    if (table->buckets[i] != nullptr) storedKey = table->buckets[i]->key;
  }
  EXPECT_EQ(storedKey, name);
  // The keep flag leaves the table itself alive with one block, which the lookup and insert that
  // follow depend on.
  XMLHTable_Destroy(table, nullptr, kHTableDestroyNoEntryWork | kHTableDestroyKeepForReuse);
  EXPECT_EQ(XMLHTable_Lookup(table, "attr"), nullptr);
  EXPECT_EQ(table->blockCount, 1);
  EXPECT_NE(XMLHTable_Insert(table, "other", &marker), nullptr);
  XMLHTable_Destroy(table, nullptr, 0);
}

TEST(XMLHTable, NodesComeInBlocksAndAreReused) {
  XMLHTable* table = XMLHTable_Create(16);  // four nodes per block
  int value = 0;
  for (const char* key : {"a", "b", "c", "d"}) XMLHTable_Insert(table, key, &value);
  EXPECT_EQ(table->blockCount, 1);
  // The fifth entry does not fit the four nodes of the first block, so a second block is added.
  XMLHTable_Insert(table, "e", &value);
  EXPECT_EQ(table->blockCount, 2);
  XMLHTable_Remove(table, "a");
  // Five entries are live again, which stays within the eight nodes of two blocks.
  XMLHTable_Insert(table, "f", &value);
  EXPECT_EQ(table->blockCount, 2);
  XMLHTable_Destroy(table, nullptr, kHTableDestroyKeepForReuse);
  EXPECT_EQ(table->blockCount, 1);
  for (const char* key : {"a", "b", "c", "d", "e", "f"}) EXPECT_EQ(XMLHTable_Lookup(table, key), nullptr);
  XMLHTable_Destroy(table, nullptr, 0);
}

// Longest chain of the table.
int LongestChain(const XMLHTable* table) {
  int longest = 0;
  for (int bucket = 0; bucket < table->bucketCount; ++bucket) {
    int length = 0;
    for (const XMLHTableNode* node = table->buckets[bucket]; node != nullptr; node = node->next) ++length;
    longest = length > longest ? length : longest;
  }
  return longest;
}

// The parser's attribute-name table is made with a few hundred chains; a tag with many thousand
// attributes must not make every lookup walk a long chain.
TEST(XMLHTable, ChainsStayShortAsEntriesGrow) {
  XMLHTable* table = XMLHTable_Create(255);
  table->flags = kHTableKeysNotCopied | kHTableValueInNode;
  table->nodeSize = table->valueOffset + static_cast<int>(sizeof(int32_t));
  std::vector<std::string> keys;
  // All keys are built before the first insert because the table keeps pointers to their
  // characters. Growing the vector later could move the strings and leave those pointers dangling.
  for (int i = 0; i < 20000; ++i) keys.push_back("a" + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    for (const std::string& key : keys) {
      auto* slot = static_cast<int32_t*>(XMLHTable_Insert(table, key.c_str(), nullptr));
      ASSERT_NE(slot, nullptr);
      *slot = static_cast<int32_t>(key.size());
    }
    // Starting from 255 buckets, the table must have grown: with 16000 buckets, 20000 entries
    // average 1.25 per chain.
    EXPECT_GE(table->bucketCount, 16000);
    // The limit of 12 allows for uneven hashing, yet lies far below the average of about 78 that
    // 20000 entries in 255 buckets would give.
    EXPECT_LE(LongestChain(table), 12);
    int32_t probe = 0;
    // Getting the probe's address back proves each key is still found after the buckets have
    // grown.
    for (const std::string& key : keys) ASSERT_EQ(XMLHTable_Insert(table, key.c_str(), &probe), &probe) << key;
    for (const std::string& key : keys) {
      // Remove returns the address of the value inside the node, so it is read at once, before a
      // later insert can reuse that node.
      auto* slot = static_cast<int32_t*>(XMLHTable_Remove(table, key.c_str()));
      ASSERT_NE(slot, nullptr) << key;
      EXPECT_EQ(*slot, static_cast<int32_t>(key.size()));
    }
    EXPECT_EQ(LongestChain(table), 0);
    // The second round runs on the table emptied for reuse, as the parser's is between documents.
    XMLHTable_Destroy(table, nullptr, kHTableDestroyNoEntryWork | kHTableDestroyKeepForReuse);
  }
  XMLHTable_Destroy(table, nullptr, 0);
}

// Returning 0 lets the enumeration go on to the next entry.
int Collect(const char* key, void* value, void* context) {
  (*static_cast<std::map<std::string, int>*>(context))[key] = *static_cast<int*>(value);
  return 0;
}

// A nonzero result ends the walk and becomes the result of Enumerate, here 77 once the value 2 is
// met.
int StopAtTwo(const char*, void* value, void*) { return *static_cast<int*>(value) == 2 ? 77 : 0; }

// The callback frees the value itself and leaves the key to the table through its return value.
int FreeKeyAndValue(const char*, void* value, void*) {
  std::free(value);
  return kHTableFreeKeyAndContinue;
}

TEST(XMLHTable, EnumerationVisitsEveryEntryAndCanStop) {
  XMLHTable* table = XMLHTable_Create(8);
  int values[] = {1, 2, 3};
  XMLHTable_Insert(table, "one", &values[0]);
  XMLHTable_Insert(table, "two", &values[1]);
  XMLHTable_Insert(table, "three", &values[2]);
  std::map<std::string, int> seen;
  // Enumerate takes no context argument; Collect receives this field and casts it back to the map.
  table->enumContext = &seen;
  EXPECT_EQ(XMLHTable_Enumerate(table, Collect), 0);
  // The map sorts by key, so the check does not depend on bucket order.
  EXPECT_EQ(seen, (std::map<std::string, int>{{"one", 1}, {"three", 3}, {"two", 2}}));
  EXPECT_EQ(XMLHTable_Enumerate(table, StopAtTwo), 77);
  XMLHTable_Destroy(table, nullptr, 0);

  // Destroying through a function that frees what it owns leaves nothing behind (checked by ASan).
  XMLHTable* owning = XMLHTable_Create(4);
  for (const char* key : {"x", "y", "z"}) XMLHTable_Insert(owning, key, std::malloc(8));
  XMLHTable_Destroy(owning, FreeKeyAndValue, kHTableDestroyTableAsContext);
}

}  // namespace
}  // namespace saxparser
