// CxdsNativeData: the blocks handed out with nodes. Every block comes from the host's allocator,
// zeroed; a structure's dynamic members point at blocks of their own (a terminated copy of a
// string, or the items of an array followed by one zero byte). Release frees a value or a whole
// node with everything hanging from it.
//
// Invariant kept while values are built: a dynamic array's pointer is null, or points at a block
// holding at least as many initialised items as its num_ counter says. Releasing a half-built
// value is therefore always safe.
#pragma once

#include <cstddef>
#include <cstdint>

class CxdsEntry;
class CxdsHost;
struct CxdsField;

namespace cxds {

// A zeroed block of `size` bytes (at least 1), or null when the host could not allocate it.
uint8_t* AllocateZeroed(CxdsHost& host, std::size_t size);
// Grows `block` from `old_size` to `new_size` bytes, zeroing the new bytes. Null (and `block` kept)
// when the host could not allocate.
uint8_t* GrowZeroed(CxdsHost& host, uint8_t* block, std::size_t old_size, std::size_t new_size);

// Frees the blocks hanging from one native value of `type` at `native` (not `native` itself).
void ReleaseValue(CxdsHost& host, const CxdsEntry& type, uint8_t* native);
// Frees `count` native items of `item` at `items`, what hangs from them, and the block itself.
void ReleaseItems(CxdsHost& host, const CxdsEntry& item, uint8_t* items, std::size_t count);
// Frees a node's data as delivered for `entry` (an element or attribute) with `size` native bytes.
void ReleaseNodeData(CxdsHost& host, const CxdsEntry& entry, void* data, int size);

// The count rule of both readers: the num_ counter at `count_slot` of dynamic array `field` must
// equal `held`, the number of items its block holds (0 when it has none). Readers check before they
// store a block, so the invariant above holds even when the check fails. False (reported to the
// host) on a mismatch.
bool CheckArrayCount(CxdsHost& host, const CxdsField& field, const uint8_t* count_slot, std::size_t held);

}  // namespace cxds
