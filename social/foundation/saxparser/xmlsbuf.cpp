// Storage management of XMLStringbuf.
#include "social/foundation/saxparser/xmlsbuf.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace saxparser {

namespace {

// Smallest multiple of the block size at or above size, at least one block; 0 when too large.
int RoundToBlock(const XMLStringbuf* buffer, long long size) {
  if (size < buffer->blockSize) return buffer->blockSize;
  // The sum is taken in 64 bits, so it cannot overflow before the limit check. With blocks of 16,
  // a size of 17 gives (17 + 15) / 16 * 16 = 32.
  const long long rounded = (size + buffer->blockSize - 1) / buffer->blockSize * buffer->blockSize;
  return rounded > INT_MAX ? 0 : static_cast<int>(rounded);
}

// Makes room for at least `needed` bytes. Heap storage grows geometrically so that long texts are not
// copied on every block.
bool ReserveText(XMLStringbuf* buffer, long long needed) {
  // A null str goes on even when needed is 0, so appending nothing to an empty buffer still yields
  // storage instead of null.
  if (needed <= buffer->capacity && buffer->str != nullptr) return true;
  const long long doubled = static_cast<long long>(buffer->capacity) * 2;
  // With blocks of 16 and a capacity of 32, a need of 33 gives 64, while a need of 100 gives 112.
  const int capacity = RoundToBlock(buffer, needed > doubled ? needed : doubled);
  if (capacity == 0 || capacity < needed) return false;
  if (buffer->usePool) {
    auto* heap = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
    if (heap == nullptr) return false;
    // A pool item cannot be passed to realloc, so the bytes are copied by hand. The copy comes
    // before XMLPool_Free, which overwrites the start of the item with its free-list link.
    std::memcpy(heap, buffer->str, static_cast<size_t>(buffer->len));
    XMLPool_Free(buffer->pool, buffer->str);
    buffer->str = heap;
    buffer->usePool = 0;
  } else {
    // realloc acts as malloc for a null str; on failure the old block, its bytes and the recorded
    // capacity stay valid.
    auto* grown = static_cast<char*>(std::realloc(buffer->str, static_cast<size_t>(capacity)));
    if (grown == nullptr) return false;
    buffer->str = grown;
  }
  buffer->capacity = capacity;
  return true;
}

}  // namespace

int XMLStringbuf_Init(XMLStringbuf* buffer, int blockSize, int initSize) {
  // Cleared before the checks, so a failed call leaves a record that XMLStringbuf_Free accepts.
  std::memset(buffer, 0, sizeof *buffer);
  if (blockSize < 1 || initSize < 0) return 0;
  buffer->blockSize = blockSize;
  if (initSize == 0) return 1;
  const int capacity = RoundToBlock(buffer, initSize);
  if (capacity == 0) return 0;
  buffer->str = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
  if (buffer->str == nullptr) return 0;
  buffer->capacity = capacity;
  return 1;
}

int XMLStringbuf_InitUsePool(XMLStringbuf* buffer, int blockSize, int initSize, XMLPool* pool) {
  if (pool == nullptr || initSize > pool->itemSize) return XMLStringbuf_Init(buffer, blockSize, initSize);
  std::memset(buffer, 0, sizeof *buffer);
  if (blockSize < 1) return 0;
  buffer->blockSize = blockSize;
  buffer->str = static_cast<char*>(XMLPool_Alloc(pool));
  if (buffer->str == nullptr) return 0;
  // The whole item counts as capacity, whatever initSize was; blockSize matters only once the text
  // moves to the heap.
  buffer->capacity = pool->itemSize;
  buffer->usePool = 1;
  buffer->pool = pool;
  return 1;
}

char* XMLStringbuf_Append(XMLStringbuf* buffer, const char* bytes, int count) {
  if (count < 0) return nullptr;
  // Bytes of the buffer itself may be appended: growing moves them, so they are found again by offset.
  const auto address = reinterpret_cast<uintptr_t>(bytes);
  const auto start = reinterpret_cast<uintptr_t>(buffer->str);
  // Addresses are compared as integers because the ordering of pointers into unrelated storage is
  // unspecified.
  const bool fromSelf = buffer->str != nullptr && address >= start && address < start + buffer->len;
  const ptrdiff_t selfOffset = fromSelf ? static_cast<ptrdiff_t>(address - start) : 0;
  if (!ReserveText(buffer, static_cast<long long>(buffer->len) + count)) return nullptr;
  if (fromSelf) bytes = buffer->str + selfOffset;
  if (count > 0) std::memmove(buffer->str + buffer->len, bytes, static_cast<size_t>(count));
  buffer->len += count;
  return buffer->str;
}

char* XMLStringbuf_AppendCh(XMLStringbuf* buffer, char byte) {
  if (buffer->len >= buffer->capacity && !ReserveText(buffer, static_cast<long long>(buffer->len) + 1)) {
    return nullptr;
  }
  buffer->str[buffer->len++] = byte;
  return buffer->str;
}

char* XMLStringbuf_ToString(XMLStringbuf* buffer) {
  if (!ReserveText(buffer, static_cast<long long>(buffer->len) + 1)) return nullptr;
  // The zero lies beyond len, so the next append overwrites it.
  buffer->str[buffer->len] = '\0';
  return buffer->str;
}

int XMLStringbuf_SetLength(XMLStringbuf* buffer, int length) {
  if (length < 0) return 0;
  if (buffer->usePool) {
    if (length > buffer->capacity) return 0;
    buffer->len = length;
    return 1;
  }
  if (buffer->str == nullptr || length == buffer->len) return 1;
  // Shrinking gives storage back: with blocks of 16, a capacity of 64 and a new length of 20 leave
  // 32 bytes. Bytes gained by lengthening are not initialised.
  const int capacity = RoundToBlock(buffer, length);
  if (capacity == 0) return 0;
  if (capacity != buffer->capacity) {
    auto* resized = static_cast<char*>(std::realloc(buffer->str, static_cast<size_t>(capacity)));
    if (resized == nullptr) return 0;
    buffer->str = resized;
    buffer->capacity = capacity;
  }
  buffer->len = length;
  return 1;
}

void XMLStringbuf_Free(XMLStringbuf* buffer) {
  if (buffer->usePool) {
    XMLPool_Free(buffer->pool, buffer->str);
  } else {
    std::free(buffer->str);
  }
  // With the fields cleared, a second call frees nothing, and blockSize remains for a later append
  // to allocate from the heap.
  buffer->str = nullptr;
  buffer->capacity = 0;
  buffer->len = 0;
  buffer->usePool = 0;
}

}  // namespace saxparser
