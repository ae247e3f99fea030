// Growable byte buffer that can start in a pool item and moves to the heap when it outgrows it. The
// parser collects names, values and text in these. Bytes are not zero-terminated until
// XMLStringbuf_ToString. Not thread-safe; allocation failure is reported by the result.
#pragma once

#include "social/foundation/saxparser/xmlpool.h"

namespace saxparser {

struct XMLStringbuf {
  int capacity;   // bytes of storage: a multiple of blockSize on the heap, the item size in a pool item
  int blockSize;  // allocation step of heap storage
  int len;        // bytes in use, not counting a terminating zero
  int usePool;    // 1 while the storage is an item of pool
  char* str;      // the storage; null before the first allocation
  XMLPool* pool;  // the pool of the item, or null
};

// Sets up an empty heap buffer and allocates initSize bytes (rounded up) when it is not 0. Returns 1,
// or 0 when out of memory or for a block size below 1.
int XMLStringbuf_Init(XMLStringbuf* buffer, int blockSize, int initSize);

// Like XMLStringbuf_Init, but takes one item of pool when initSize fits the pool's item size.
int XMLStringbuf_InitUsePool(XMLStringbuf* buffer, int blockSize, int initSize, XMLPool* pool);

// Appends count bytes (which may lie in the buffer itself), growing the storage as needed. Returns the
// storage, null when out of memory.
char* XMLStringbuf_Append(XMLStringbuf* buffer, const char* bytes, int count);

// Appends one byte. Returns the storage, null when out of memory.
char* XMLStringbuf_AppendCh(XMLStringbuf* buffer, char byte);

// Writes a terminating zero after the bytes (not counted in len) and returns them; null when out of
// memory.
char* XMLStringbuf_ToString(XMLStringbuf* buffer);

// Sets the length. A pooled buffer accepts up to its item size; a heap buffer also resizes its storage
// to the rounded length (one block for 0). Returns 1, or 0 when out of memory or out of range.
int XMLStringbuf_SetLength(XMLStringbuf* buffer, int length);

// Returns the item to the pool or frees the heap storage; the record may then be initialised again.
void XMLStringbuf_Free(XMLStringbuf* buffer);

}  // namespace saxparser
