// CxdsFixedPart: byte layout <-> native layout of fixed parts.
#include "engine/VyrXDS/XDSLiteAPI/CxdsFixedPart.h"

#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"

namespace {

// Scalars: the format is little-endian and the library runs on little-endian hosts only, so a
// scalar's native bytes are its file bytes, assembled explicitly all the same.
void UnpackScalar(const uint8_t* bytes, uint8_t* native, uint32_t size) {
  uint64_t value = 0;
  // Runs from the last byte down so that the first ends up lowest: bytes 34 12 (hex) build 12,
  // then 1234. For sizes above 8 the early bytes are shifted out, which does no harm because the
  // default case copies from the input instead.
  for (uint32_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
  switch (size) {
    case 1:
      native[0] = static_cast<uint8_t>(value);
      return;
    case 2: {
      const uint16_t narrow = static_cast<uint16_t>(value);
      // Copying through a local avoids any demand on the alignment of the destination.
      std::memcpy(native, &narrow, 2);
      return;
    }
    case 4: {
      const uint32_t narrow = static_cast<uint32_t>(value);
      std::memcpy(native, &narrow, 4);
      return;
    }
    case 8:
      std::memcpy(native, &value, 8);
      return;
    default:
      std::memcpy(native, bytes, size);  // character arrays
  }
}

void PackScalar(const uint8_t* native, uint8_t* bytes, uint32_t size) {
  uint64_t value = 0;
  switch (size) {
    case 1:
      value = native[0];
      break;
    case 2: {
      uint16_t narrow;
      std::memcpy(&narrow, native, 2);
      value = narrow;
      break;
    }
    case 4: {
      uint32_t narrow;
      std::memcpy(&narrow, native, 4);
      value = narrow;
      break;
    }
    case 8:
      std::memcpy(&value, native, 8);
      break;
    default:
      std::memcpy(bytes, native, size);
      // Returns before the byte loop, which would otherwise overwrite the copied characters from a
      // value still 0, and shift by 64 bits or more beyond the eighth byte.
      return;
  }
  // Emits the lowest byte first, the inverse of UnpackScalar: hex 1234 becomes 34 12.
  for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void cxds::UnpackFixedPart(const CxdsEntry& type_or_element, const uint8_t* bytes, uint8_t* native) {
  const CxdsEntry& type = type_or_element.Resolved();
  // Nothing is written for a pointer slot; it reads as null only because the caller passes zeroed
  // native memory.
  if (type.IsVariable()) return;
  switch (type.ValueKind()) {
    case CxdsValueKind::kStructure:
      for (const CxdsField& field : type.fields) {
        const CxdsEntry& member = *field.type;
        if (member.IsVariable()) continue;
        for (uint32_t i = 0; i < field.count; ++i) {
          // Each side advances by its own size, since an item may be larger natively: a nested
          // structure holding a variable member has 4 bytes for it in the file but a whole pointer
          // here.
          UnpackFixedPart(member, bytes + field.offset + i * member.size,
                          native + field.native_offset + i * member.native_size);
        }
      }
      return;
    case CxdsValueKind::kArray: {
      const CxdsEntry& item = type.ItemType();
      // Leaves every pointer of the array null, again relying on the zeroed destination.
      if (item.IsVariable()) return;
      for (uint32_t i = 0; i < type.fixed_count; ++i) {
        UnpackFixedPart(item, bytes + i * item.size, native + i * item.native_size);
      }
      return;
    }
    default:
      UnpackScalar(bytes, native, type.size);
  }
}

void cxds::PackFixedPart(const CxdsEntry& type_or_element, const uint8_t* native, uint8_t* bytes) {
  const CxdsEntry& type = type_or_element.Resolved();
  // Writes the empty slot for a variable value reached directly or as an array item; the native
  // pointer is never read, so no address gets into the output.
  if (type.IsVariable()) {
    std::memset(bytes, 0, kPointerSlotSize);
    return;
  }
  switch (type.ValueKind()) {
    case CxdsValueKind::kStructure:
      // Must precede the loop: it also zeroes the slots of the variable members skipped below, and
      // keeps leftover memory out of the gaps between fields.
      std::memset(bytes, 0, type.size);  // padding
      for (const CxdsField& field : type.fields) {
        const CxdsEntry& member = *field.type;
        if (member.IsVariable()) continue;
        for (uint32_t i = 0; i < field.count; ++i) {
          PackFixedPart(member, native + field.native_offset + i * member.native_size,
                        bytes + field.offset + i * member.size);
        }
      }
      return;
    case CxdsValueKind::kArray: {
      const CxdsEntry& item = type.ItemType();
      for (uint32_t i = 0; i < type.fixed_count; ++i) {
        // Slot sizes rather than plain sizes, because variable items have no fixed size to step
        // by. With 8-byte pointers, three such items sit at native offsets 0, 8 and 16 and yield
        // zero slots at 0, 4 and 8.
        PackFixedPart(item, native + i * item.NativeSlotSize(), bytes + i * item.SlotSize());
      }
      return;
    }
    default:
      PackScalar(native, bytes, type.size);
  }
}
