// CxdsNativeData: allocation and release of node data.
#include "engine/VyrXDS/XDSLiteAPI/CxdsNativeData.h"

#include <cstring>

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFixedPart.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"

// Creates, grows and frees the host-allocated blocks that hold native values. ReleaseNodeData
// starts from a delivered node; ReleaseItems and ReleaseValue then call each other down through
// nested arrays and structures, freeing what hangs from a value before the block that holds it.
// Requests for 0 bytes are raised to 1, so the host is never asked for an empty block.
uint8_t* cxds::AllocateZeroed(CxdsHost& host, std::size_t size) {
  if (size == 0) size = 1;
  auto* block = static_cast<uint8_t*>(host.Allocate(nullptr, size));
  if (block != nullptr) std::memset(block, 0, size);
  return block;
}

uint8_t* cxds::GrowZeroed(CxdsHost& host, uint8_t* block, std::size_t old_size, std::size_t new_size) {
  auto* grown = static_cast<uint8_t*>(host.Allocate(block, new_size == 0 ? 1 : new_size));
  // Growing 8 bytes to 12 clears only bytes 8 to 11; shrinking clears nothing.
  if (grown != nullptr && new_size > old_size) std::memset(grown + old_size, 0, new_size - old_size);
  return grown;
}

void cxds::ReleaseValue(CxdsHost& host, const CxdsEntry& type_or_element, uint8_t* native) {
  const CxdsEntry& type = type_or_element.Resolved();
  if (type.IsVariable() || !type.has_dynamic_members) return;
  if (type.ValueKind() == CxdsValueKind::kArray) {
    const CxdsEntry& item = type.ItemType();
    for (uint32_t i = 0; i < type.fixed_count; ++i) ReleaseValue(host, item, native + i * item.native_size);
    return;
  }
  for (const CxdsDynamicMember& member : type.dynamic_members) {
    uint8_t* pointer = static_cast<uint8_t*>(LoadPointer(native + member.native_offset));
    if (pointer == nullptr) continue;
    if (member.type->ValueKind() == CxdsValueKind::kDynamicArray) {
      // A negative counter is taken as 0 items: the block is still freed, but nothing in it is
      // walked.
      const int32_t count = LoadCount(native + member.native_count_offset);
      ReleaseItems(host, member.type->ItemType(), pointer, count < 0 ? 0 : static_cast<std::size_t>(count));
    } else {
      host.Free(pointer);
    }
    // The cleared slot keeps a second release of the same value from freeing the block again.
    StorePointer(native + member.native_offset, nullptr);
  }
}

void cxds::ReleaseItems(CxdsHost& host, const CxdsEntry& item, uint8_t* items, std::size_t count) {
  if (items == nullptr) return;
  if (!item.IsVariable() && item.has_dynamic_members) {
    for (std::size_t i = 0; i < count; ++i) ReleaseValue(host, item, items + i * item.native_size);
  }
  host.Free(items);
}

void cxds::ReleaseNodeData(CxdsHost& host, const CxdsEntry& entry, void* data, int size) {
  if (data == nullptr) return;
  auto* bytes = static_cast<uint8_t*>(data);
  if (!entry.IsVariable()) {
    ReleaseValue(host, entry, bytes);
    host.Free(bytes);
    return;
  }
  const uint32_t item_size = entry.NativeItemSize();
  // A partial item at the end is not counted: 20 bytes of 8-byte items give 2. With a count of 0,
  // ReleaseItems still frees the block.
  const std::size_t count = size < 0 || item_size == 0 ? 0 : static_cast<std::size_t>(size) / item_size;
  ReleaseItems(host, entry.ItemType(), bytes, count);
}

bool cxds::CheckArrayCount(CxdsHost& host, const CxdsField& field, const uint8_t* count_slot,
                           std::size_t held) {
  const int32_t counter = LoadCount(count_slot);
  // The sign is tested first, as the cast would turn -1 into a huge count.
  if (counter >= 0 && static_cast<std::size_t>(counter) == held) return true;
  host.Error(VyrString(0, "Dynamic Array %s count does not match its size variable 'num_%s'",
                       field.name.c_str(), field.name.c_str())
                 .c_str());
  return false;
}
