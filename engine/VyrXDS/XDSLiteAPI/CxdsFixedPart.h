// CxdsFixedPart: converts the fixed part of one value between the byte layout of the files and the
// native layout handed to node handlers, member by member: scalars little-endian, structures field
// by field at their offsets in each layout, fixed arrays item by item. Variable members (pointer
// slots) are not converted: they read as null and are written as four zero bytes; their data
// travels in the item's dynamic part.
#pragma once

#include <cstdint>
#include <cstring>

class CxdsEntry;

namespace cxds {

// `bytes` holds type.SlotSize() bytes, `native` type.NativeSlotSize() zeroed bytes.
void UnpackFixedPart(const CxdsEntry& type, const uint8_t* bytes, uint8_t* native);
// `native` holds type.NativeSlotSize() bytes; `bytes` receives type.SlotSize() bytes.
void PackFixedPart(const CxdsEntry& type, const uint8_t* native, uint8_t* bytes);

// Pointer and counter slots of native values.
inline void* LoadPointer(const uint8_t* slot) {
  void* pointer;
  std::memcpy(&pointer, slot, sizeof pointer);
  return pointer;
}
inline void StorePointer(uint8_t* slot, const void* pointer) { std::memcpy(slot, &pointer, sizeof pointer); }
inline int32_t LoadCount(const uint8_t* slot) {
  int32_t count;
  std::memcpy(&count, slot, sizeof count);
  return count;
}
inline void StoreCount(uint8_t* slot, int32_t count) { std::memcpy(slot, &count, sizeof count); }

}  // namespace cxds
