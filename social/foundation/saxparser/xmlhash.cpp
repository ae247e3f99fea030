// Pearson hashing, node blocks and chain operations of XMLHTable.
#include "social/foundation/saxparser/xmlhash.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace saxparser {

namespace {

constexpr int kNodeAlignment = static_cast<int>(sizeof(void*));

// A fixed permutation of the 256 byte values, shuffled once by a linear congruential generator.
constexpr std::array<uint8_t, 256> MakePermutation() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  uint32_t state = 0x2545F491u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
    const uint8_t swapped = table[i];
    table[i] = table[j];
    table[j] = swapped;
  }
  return table;
}

constexpr std::array<uint8_t, 256> kPermutation = MakePermutation();

// The key's hash. Low 16 bits: two Pearson hashes side by side, the high byte alone being the 8-bit
// Pearson hash that tables of fewer than 256 chains use. High 16 bits: a multiplicative hash, so
// tables past 65,535 chains spread further and keys rarely need comparing.
unsigned HashOf(const char* key) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(key);
  if (*bytes == 0) return 0;
  unsigned high = kPermutation[bytes[0]];
  unsigned low = kPermutation[(bytes[0] + 1u) & 0xFFu];
  uint32_t wide = 2166136261u ^ bytes[0];
  for (++bytes; *bytes != 0; ++bytes) {
    high = kPermutation[high ^ *bytes];
    low = kPermutation[low ^ *bytes];
    wide = (wide ^ *bytes) * 16777619u;
  }
  return ((wide ^ (wide >> 16)) << 16) | (high * 256u + low);
}

// Fewer than 256 chains: the 8-bit hash; up to 65,535: the 16-bit one; past that, all 32 bits.
int BucketOf(const XMLHTable* table, unsigned hash) {
  const unsigned count = static_cast<unsigned>(table->bucketCount);
  const unsigned used = count < 256 ? (hash >> 8) & 0xFFu : count <= 65535 ? hash & 0xFFFFu : hash;
  return static_cast<int>(used % count);
}

void* ValueOf(const XMLHTable* table, XMLHTableNode* node) {
  unsigned char* slot = reinterpret_cast<unsigned char*>(node) + table->valueOffset;
  if (table->flags & kHTableValueInNode) return slot;
  void* value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

void StoreValue(const XMLHTable* table, XMLHTableNode* node, void* value) {
  std::memcpy(reinterpret_cast<unsigned char*>(node) + table->valueOffset, &value, sizeof value);
}

// A bound well past any tag's attributes, so that doubling cannot overflow.
constexpr int kMaxBuckets = (1 << 24) - 1;

int RoundedNodeSize(const XMLHTable* table) {
  const int size = table->nodeSize > table->valueOffset ? table->nodeSize : table->valueOffset;
  return (size + kNodeAlignment - 1) / kNodeAlignment * kNodeAlignment;
}

// Takes a node from the free list, allocating a block of nodes when it is empty.
XMLHTableNode* TakeNode(XMLHTable* table) {
  if (table->freeList == nullptr) {
    const int nodeSize = RoundedNodeSize(table);
    const int count = table->nodesPerBlock;
    auto** blocks = static_cast<void**>(
        std::realloc(table->blocks, static_cast<size_t>(table->blockCount + 1) * sizeof(void*)));
    if (blocks == nullptr) return nullptr;
    table->blocks = blocks;
    auto* block = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(nodeSize) * count));
    if (block == nullptr) return nullptr;
    blocks[table->blockCount++] = block;
    // Threaded so that nodes are handed out in address order.
    for (int i = count - 1; i >= 0; --i) {
      auto* node = reinterpret_cast<XMLHTableNode*>(block + static_cast<size_t>(i) * nodeSize);
      node->next = table->freeList;
      table->freeList = node;
    }
  }
  XMLHTableNode* node = table->freeList;
  table->freeList = node->next;
  return node;
}

void FreeKey(const XMLHTable* table, XMLHTableNode* node) {
  if (!(table->flags & kHTableKeysNotCopied)) std::free(node->key);
  node->key = nullptr;
}

// Finds key; *link is set to the pointer that refers to the found node (for unlinking).
XMLHTableNode* Find(XMLHTable* table, const char* key, unsigned hash, XMLHTableNode*** link) {
  XMLHTableNode** at = &table->buckets[BucketOf(table, hash)];
  for (; *at != nullptr; at = &(*at)->next) {
    const char* stored = (*at)->key;
    if (stored != nullptr && (*at)->hash == hash && (stored == key || std::strcmp(stored, key) == 0)) break;
  }
  if (link != nullptr) *link = at;
  return *at;
}

// Puts every node of every block on the free list again, keeping only the first block.
void EmptyForReuse(XMLHTable* table) {
  std::memset(table->buckets, 0, static_cast<size_t>(table->bucketCount) * sizeof(XMLHTableNode*));
  table->entryCount = 0;
  for (int i = 1; i < table->blockCount; ++i) std::free(table->blocks[i]);
  table->freeList = nullptr;
  if (table->blockCount > 0) {
    table->blockCount = 1;
    const int nodeSize = RoundedNodeSize(table);
    auto* block = static_cast<unsigned char*>(table->blocks[0]);
    for (int i = table->nodesPerBlock - 1; i >= 0; --i) {
      auto* node = reinterpret_cast<XMLHTableNode*>(block + static_cast<size_t>(i) * nodeSize);
      node->next = table->freeList;
      table->freeList = node;
    }
  }
}

// Doubles the chains and relinks every node; a failed allocation keeps the table as it was (longer chains).
void Grow(XMLHTable* table) {
  const int count = table->bucketCount > (kMaxBuckets - 1) / 2 ? kMaxBuckets : table->bucketCount * 2 + 1;
  auto* buckets = static_cast<XMLHTableNode**>(std::calloc(static_cast<size_t>(count), sizeof(void*)));
  if (buckets == nullptr) return;
  XMLHTableNode** old = table->buckets;
  const int oldCount = table->bucketCount;
  table->buckets = buckets;
  table->bucketCount = count;
  for (int bucket = 0; bucket < oldCount; ++bucket) {
    for (XMLHTableNode* node = old[bucket]; node != nullptr;) {
      XMLHTableNode* next = node->next;
      XMLHTableNode** head = &buckets[BucketOf(table, node->hash)];
      node->next = *head;
      *head = node;
      node = next;
    }
  }
  std::free(old);
}

}  // namespace

XMLHTable* XMLHTable_Create(int bucketCount) {
  if (bucketCount < 1) bucketCount = 1;
  auto* table = static_cast<XMLHTable*>(std::calloc(1, sizeof(XMLHTable)));
  if (table == nullptr) return nullptr;
  table->buckets = static_cast<XMLHTableNode**>(std::calloc(static_cast<size_t>(bucketCount), sizeof(void*)));
  if (table->buckets == nullptr) {
    std::free(table);
    return nullptr;
  }
  table->bucketCount = bucketCount;
  table->nodesPerBlock = bucketCount / 4 > 0 ? bucketCount / 4 : 1;
  table->valueOffset = static_cast<int>(sizeof(XMLHTableNode));
  table->nodeSize = table->valueOffset + kNodeAlignment;
  return table;
}

void* XMLHTable_Insert(XMLHTable* table, const char* key, void* value) {
  XMLHTableNode** link;
  const unsigned hash = HashOf(key);
  if (XMLHTableNode* present = Find(table, key, hash, &link)) {
    if (table->flags & kHTableValueInNode) return value != nullptr ? value : ValueOf(table, present);
    void* old = ValueOf(table, present);
    StoreValue(table, present, value);
    return old;
  }
  char* storedKey = const_cast<char*>(key);
  if (!(table->flags & kHTableKeysNotCopied)) {
    const size_t length = std::strlen(key) + 1;
    storedKey = static_cast<char*>(std::malloc(length));
    if (storedKey == nullptr) return nullptr;
    std::memcpy(storedKey, key, length);
  }
  XMLHTableNode* node = TakeNode(table);
  if (node == nullptr) {
    if (!(table->flags & kHTableKeysNotCopied)) std::free(storedKey);
    return nullptr;
  }
  if (table->entryCount >= table->bucketCount && table->bucketCount < kMaxBuckets &&
      table->currentNode == nullptr) {
    Grow(table);
  }
  ++table->entryCount;
  node->key = storedKey;
  node->hash = hash;
  const int bucket = BucketOf(table, hash);
  node->next = table->buckets[bucket];
  table->buckets[bucket] = node;
  if (table->flags & kHTableValueInNode) {
    void* slot = ValueOf(table, node);
    std::memset(slot, 0, static_cast<size_t>(RoundedNodeSize(table) - table->valueOffset));
    return slot;
  }
  StoreValue(table, node, value);
  return value;
}

void* XMLHTable_Lookup(XMLHTable* table, const char* key) {
  XMLHTableNode* node = Find(table, key, HashOf(key), nullptr);
  return node != nullptr ? ValueOf(table, node) : nullptr;
}

void* XMLHTable_Remove(XMLHTable* table, const char* key) {
  XMLHTableNode** link;
  XMLHTableNode* node = Find(table, key, HashOf(key), &link);
  if (node == nullptr) return nullptr;
  *link = node->next;
  --table->entryCount;
  FreeKey(table, node);
  node->next = table->freeList;
  table->freeList = node;
  return ValueOf(table, node);
}

int XMLHTable_Enumerate(XMLHTable* table, XMLHTableEnumerator function) {
  for (int bucket = 0; bucket < table->bucketCount; ++bucket) {
    for (XMLHTableNode* node = table->buckets[bucket]; node != nullptr; node = node->next) {
      if (node->key == nullptr) continue;
      table->currentNode = node;
      const int result = function(node->key, ValueOf(table, node), table->enumContext);
      if (result == kHTableFreeKeyAndContinue) {
        FreeKey(table, node);
      } else if (result != 0) {
        table->currentNode = nullptr;
        return result;
      }
    }
  }
  table->currentNode = nullptr;
  return 0;
}

void XMLHTable_Destroy(XMLHTable* table, XMLHTableEnumerator function, int flags) {
  if (table == nullptr) return;
  if (function != nullptr && !(flags & kHTableDestroyNoEntryWork)) {
    if (flags & kHTableDestroyTableAsContext) table->enumContext = table;
    XMLHTable_Enumerate(table, function);
  }
  // Key copies that no function freed go here, whatever the flags, so none can leak.
  if (!(table->flags & kHTableKeysNotCopied)) {
    for (int bucket = 0; bucket < table->bucketCount; ++bucket) {
      for (XMLHTableNode* node = table->buckets[bucket]; node != nullptr; node = node->next)
        FreeKey(table, node);
    }
  }
  if (flags & kHTableDestroyKeepForReuse) {
    EmptyForReuse(table);
    return;
  }
  for (int i = 0; i < table->blockCount; ++i) std::free(table->blocks[i]);
  std::free(table->blocks);
  std::free(table->buckets);
  std::free(table);
}

}  // namespace saxparser
