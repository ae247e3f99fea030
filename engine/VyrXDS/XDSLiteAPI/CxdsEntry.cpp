// CxdsEntry: the built-in types and the derived properties of entries.
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"

namespace {

// Both alignments derive from the size: the file layout caps its unit at 4 through
// CxdsAlignmentUnit, the native one does not, so the 8-byte float gets 4 and 8. Size 0 marks the
// variable types, whose slots take pointer size and alignment instead.
CxdsEntry MakeBuiltin(uint16_t id, uint32_t size, bool is_signed, uint8_t size_flag, uint8_t prefix) {
  CxdsEntry entry;
  entry.id = id;
  entry.size = size;
  entry.is_signed = is_signed;
  entry.size_flag = size_flag;
  entry.prefix_width = prefix;
  entry.native_size = size;
  entry.alignment_unit = CxdsAlignmentUnit(size);
  entry.native_alignment = size == 0 ? 1 : size;
  return entry;
}

// Builtin indexes this table by id, so the rows must stay in id order without gaps from
// kFirstBuiltinType to kLastBuiltinType.
const CxdsEntry kBuiltins[] = {
    MakeBuiltin(cxds::kTypeChar, 1, false, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeUInt8, 1, false, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeInt16, 2, true, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeUInt16, 2, false, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeInt32, 4, true, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeUInt32, 4, false, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeBytes8, 0, false, cxds::kSizeVariableBytes, 1),
    MakeBuiltin(cxds::kTypeBytes16, 0, false, cxds::kSizeVariableBytes, 2),
    MakeBuiltin(cxds::kTypeFloat32, 4, true, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeFloat64, 8, true, cxds::kSizeFixed, 0),
    MakeBuiltin(cxds::kTypeUnits16, 0, false, cxds::kSizeVariableCount, 2),
};

}  // namespace

// The range test comes before the subtraction, so an id outside 32 to 42 yields null instead of a
// bad index; id 42 gives index 10, the last row.
const CxdsEntry* CxdsEntry::Builtin(uint16_t id) {
  if (id < cxds::kFirstBuiltinType || id > cxds::kLastBuiltinType) return nullptr;
  return &kBuiltins[id - cxds::kFirstBuiltinType];
}

// Follows base through elements and attributes until a type or a record is reached. An element
// without a base ends the walk and is returned itself, which ValueKind then reports as kNone.
const CxdsEntry& CxdsEntry::Resolved() const {
  const CxdsEntry* entry = this;
  while (entry->IsElementOrAttribute() && entry->base != nullptr) entry = entry->base;
  return *entry;
}

CxdsValueKind CxdsEntry::ValueKind() const {
  const CxdsEntry& type = Resolved();
  if (type.IsRecord() || type.IsElementOrAttribute()) return CxdsValueKind::kNone;
  switch (type.type_class) {
    case cxds::kClassBuiltin:
      // The built-in types share one class, so the two floats are told apart by id and the rest by
      // whether a length prefix is needed.
      if (type.id == cxds::kTypeFloat32 || type.id == cxds::kTypeFloat64) return CxdsValueKind::kFloat;
      return type.IsVariable() ? CxdsValueKind::kBytes : CxdsValueKind::kInteger;
    case cxds::kClassFloat:
      return CxdsValueKind::kFloat;
    case cxds::kClassString:
      return type.IsVariable() ? CxdsValueKind::kBytes : CxdsValueKind::kCharacters;
    case cxds::kClassArray:
      return CxdsValueKind::kArray;
    case cxds::kClassStructure:
      return CxdsValueKind::kStructure;
    case cxds::kClassDynamicArray:
      return CxdsValueKind::kDynamicArray;
    case cxds::kClassDynamicString:
      return CxdsValueKind::kDynamicString;
    default:
      // Integer, enumerated, fixed-point and pointer classes land here, and so would a class added
      // without its own case.
      return CxdsValueKind::kInteger;
  }
}

uint32_t CxdsEntry::SlotSize() const { return IsVariable() ? cxds::kPointerSlotSize : size; }

uint32_t CxdsEntry::SlotAlignment() const { return IsVariable() ? cxds::kPointerSlotSize : alignment_unit; }

uint32_t CxdsEntry::NativeSlotSize() const { return IsVariable() ? sizeof(void*) : native_size; }

uint32_t CxdsEntry::NativeSlotAlignment() const { return IsVariable() ? alignof(void*) : native_alignment; }

// Resolves twice, once to reach the array and once for its item, because either may be declared
// through an element. Getting the resolved entry itself back means there is no separate item type,
// which HoldsBytes relies on.
const CxdsEntry& CxdsEntry::ItemType() const {
  const CxdsEntry& type = Resolved();
  if ((type.type_class == cxds::kClassArray || type.type_class == cxds::kClassDynamicArray) &&
      type.base != nullptr) {
    return type.base->Resolved();
  }
  return type;
}

// A fixed array counts whole: ten 4-byte integers give 40. A variable array of them gives 4, and a
// run of bytes gives 1.
uint32_t CxdsEntry::NativeItemSize() const {
  if (!IsVariable()) return native_size;
  return HoldsBytes() ? 1 : ItemType().NativeSlotSize();
}

// The address comparison finds variable entries without an item type, such as type 42, whose
// prefix counts units of one byte.
bool CxdsEntry::HoldsBytes() const {
  return IsVariable() && (size_flag == cxds::kSizeVariableBytes || &ItemType() == &Resolved());
}

bool CxdsEntry::IsCharacter() const {
  const CxdsEntry& type = Resolved();
  return type.type_class == cxds::kClassBuiltin && type.id == cxds::kTypeChar;
}

// A single character has value kind kInteger, so it needs its own test beside kCharacters. For a
// character array the size already covers all items, so 20 characters give 20.
uint32_t CxdsEntry::CharacterCapacity() const {
  const CxdsEntry& type = Resolved();
  if (type.IsVariable()) return 0;
  if (type.ValueKind() == CxdsValueKind::kCharacters || type.IsCharacter()) return type.size;
  if (type.ValueKind() == CxdsValueKind::kArray && type.ItemType().IsCharacter()) return type.size;
  return 0;
}

uint32_t CxdsAlignmentUnit(uint32_t size) { return size >= 5 ? 4 : size; }

// Adding unit - 1 and clearing the low bits rounds up: offset 5 becomes 6 for unit 2 and 8 for
// unit 4, while 8 stays 8.
uint32_t CxdsAlignOffset(uint32_t offset, uint32_t unit) {
  if (unit == 0 || unit == 1 || unit == 3) return offset;
  if (unit == 2) return (offset + 1) & ~1u;
  return (offset + 3) & ~3u;
}
