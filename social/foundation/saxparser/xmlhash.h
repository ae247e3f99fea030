// Chained hash table keyed by zero-terminated strings, with nodes allocated in blocks and reused from a
// free list. The parser keeps its namespace bindings and the names of the attributes of one tag in these.
// The bucket array grows with the entries (a tag can carry any number of attributes), so chains stay short.
// Not thread-safe; allocation failure is reported by a null result.
#pragma once

namespace saxparser {

// Table flags.
enum XMLHTableFlags : int {
  kHTableKeysNotCopied = 0x1,  // keys are used as given; the caller keeps them alive
  kHTableValueInNode = 0x2,    // the value lives inside the node (set nodeSize); operations give its address
};

// Flags of XMLHTable_Destroy.
enum XMLHTableDestroyFlags : int {
  kHTableDestroyTableAsContext = 0x1,  // the enumeration context becomes the table itself
  kHTableDestroyNoEntryWork = 0x2,     // no function is called per entry
  kHTableDestroyKeepForReuse = 0x4,    // empty the table but keep it (and its first node block)
};

// A value that an enumeration function returns to free the current node's key copy and go on.
constexpr int kHTableFreeKeyAndContinue = 3333;

struct XMLHTableNode {
  char* key;            // the key (a copy unless kHTableKeysNotCopied); null once freed by an enumeration
  XMLHTableNode* next;  // next node of the bucket's chain, or the free list
  unsigned hash;        // the key's hash, so chains are walked and rehashed without reading keys
  // The value follows at the table's valueOffset.
};

struct XMLHTable {
  int bucketCount;
  int valueOffset;  // offset of the value inside a node
  int nodeSize;     // bytes per node; a caller of a kHTableValueInNode table sets it before inserting
  int flags;        // XMLHTableFlags
  int blockCount;   // node blocks allocated
  void** blocks;    // the node blocks, in allocation order
  XMLHTableNode** buckets;
  void* enumContext;           // handed to enumeration functions
  XMLHTableNode* currentNode;  // node being visited by an enumeration
  XMLHTableNode* freeList;     // nodes ready for reuse
  int entryCount;              // keys linked in the buckets
  int nodesPerBlock;           // fixed at creation, so the kept first block is always the same size
};

// Receives each entry of an enumeration: key, value (or its address) and the table's enumContext.
using XMLHTableEnumerator = int (*)(const char* key, void* value, void* context);

// Creates an empty table with bucketCount chains (at least 1), pointer values and copied keys. Once the
// entries outnumber the chains the bucket array is doubled and rehashed (not during an enumeration).
XMLHTable* XMLHTable_Create(int bucketCount);

// Inserts key. For a present key: a kHTableValueInNode table returns value when it is not null (so a
// caller can tell a repeated key) and the value's address otherwise; other tables replace the value and
// return the old one. For a new key: stores value and returns it, or for kHTableValueInNode returns the
// (zeroed) value's address. Null when out of memory.
void* XMLHTable_Insert(XMLHTable* table, const char* key, void* value);

// The value (or its address) stored under key, null when absent.
void* XMLHTable_Lookup(XMLHTable* table, const char* key);

// Unlinks key and returns its value (or its address, valid until the next insert), null when absent.
void* XMLHTable_Remove(XMLHTable* table, const char* key);

// Calls function for every entry, buckets in order and each chain from its head. A non-zero result
// stops the walk and is returned, except kHTableFreeKeyAndContinue. Returns 0 after a full walk.
int XMLHTable_Enumerate(XMLHTable* table, XMLHTableEnumerator function);

// Destroys the table (XMLHTableDestroyFlags): every entry goes through function when one is given and
// kHTableDestroyNoEntryWork is clear; then the key copies still held are freed. With
// kHTableDestroyKeepForReuse the table is emptied and kept. Null is allowed.
void XMLHTable_Destroy(XMLHTable* table, XMLHTableEnumerator function, int flags);

}  // namespace saxparser
