// CxdsEntry: one entry of a stream definition (a record, a type, an element or an attribute) or
// one of the built-in types, with everything its readers and writers need: size and prefix, type
// class and parameters, structure fields, and the two layouts of its values.
//
// Two layouts: the byte layout of the files (variable members are 4-byte pointer slots, offsets
// aligned by the format's own rule) and the native layout of the structures handed to node
// handlers (variable members are real pointers, C alignment), so handlers can declare plain C++
// structures for the records they read.
//
// Entries are immutable once defined and refer only to entries defined before them.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

class CxdsEntry;

// One member of a structure.
struct CxdsField {
  VyrString name;
  const CxdsEntry* type = nullptr;  // as declared: a type, a built-in type, an element or an attribute
  uint16_t count = 1;               // array count; a declared 0 counts as 1
  uint32_t offset = 0;              // in the byte layout
  uint32_t native_offset = 0;
};

// A dynamic array or dynamic string member of a structure, found through nested structures and
// fixed arrays of them, in field order: the members whose blocks make up an item's dynamic part.
struct CxdsDynamicMember {
  const CxdsEntry* type = nullptr;   // resolved: a dynamic array or a dynamic string
  const CxdsField* field = nullptr;  // the member's own field, for messages
  uint32_t native_offset = 0;        // of the pointer
  uint32_t native_count_offset = 0;  // dynamic arrays: of the num_ counter (a 32-bit integer)
};

// One name of an enumerated type.
struct CxdsEnumValue {
  VyrString name;
  int64_t value = 0;
};

// How values of a type are held, once elements and attributes are resolved to their types.
enum class CxdsValueKind : uint8_t {
  kInteger,        // built-ins 32 to 37, integer, enumerated, fixed-point and pointer types
  kFloat,          // built-ins 40 and 41, float types
  kBytes,          // built-ins 38, 39, 42 and prefixed strings: a byte count and the bytes
  kCharacters,     // strings with a fixed maximum: a character array
  kArray,          // fixed count (a fixed entry) or prefixed count (a variable entry)
  kStructure,      //
  kDynamicArray,   // a pointer member paired with a num_ counter
  kDynamicString,  // a pointer member to a terminated copy
  kNone,           // records
};

class CxdsEntry {
 public:
  uint16_t kind = cxds::kNodeTypeDefinition;  // record, type, element or attribute definition
  uint16_t id = 0;
  VyrString name;

  uint16_t type_class = cxds::kClassBuiltin;  // types only
  uint8_t size_flag = cxds::kSizeFixed;
  uint8_t prefix_width = 0;  // records: width of the content length; variable entries: of the prefix
  uint32_t size = 0;         // fixed entries: bytes in the byte layout (all items of an array)

  const CxdsEntry* base = nullptr;  // elements and attributes: base entry; arrays, pointers: item type
  uint16_t record_id = 0;           // elements and attributes
  bool is_signed = false;           // integers
  uint32_t fixed_count = 0;         // arrays with a fixed count; strings with a fixed maximum
  uint8_t parameters[4] = {0, 0, 0, 0};
  VyrVector<CxdsEnumValue> enum_values;
  VyrVector<CxdsField> fields;

  uint32_t alignment_unit = 1;  // byte layout, by the format's rule
  uint32_t native_size = 0;     // fixed entries: bytes of the native value (all items of an array)
  uint32_t native_alignment = 1;
  int nesting = 0;  // depth of the types this one is built from
  // Structures: the dynamic members, and whether there are any; fixed arrays of structures: whether
  // their items have any.
  VyrVector<CxdsDynamicMember> dynamic_members;
  bool has_dynamic_members = false;

  bool IsRecord() const { return kind == cxds::kNodeRecordDefinition; }
  bool IsElementOrAttribute() const {
    return kind == cxds::kNodeElementDefinition || kind == cxds::kNodeAttributeDefinition;
  }
  bool IsVariable() const { return size_flag != cxds::kSizeFixed; }

  // The type behind an element or attribute (itself for types).
  const CxdsEntry& Resolved() const;
  CxdsValueKind ValueKind() const;
  bool IsStructure() const { return ValueKind() == CxdsValueKind::kStructure; }

  // Bytes and alignment as a member of a structure or an item of an array: a variable entry is a
  // pointer slot (4 bytes in the byte layout, a pointer natively).
  uint32_t SlotSize() const;
  uint32_t SlotAlignment() const;
  uint32_t NativeSlotSize() const;
  uint32_t NativeSlotAlignment() const;

  // Native bytes of one item of a node's value: a variable entry's counted item (1 for a byte
  // count), or the whole value of a fixed entry.
  uint32_t NativeItemSize() const;
  // The type of one item of an array (itself for anything else).
  const CxdsEntry& ItemType() const;
  // Whether node-level data of this variable entry is a plain run of bytes (a count of bytes, or
  // items of one byte that are not an array).
  bool HoldsBytes() const;

  // The built-in character type (the base of strings and character arrays).
  bool IsCharacter() const;
  // For fixed values held as text (fixed strings, characters, fixed arrays of characters): the
  // number of bytes; 0 for anything else.
  uint32_t CharacterCapacity() const;

  // The built-in type with this id, or null.
  static const CxdsEntry* Builtin(uint16_t id);
};

// The byte-layout alignment unit of a fixed value that is not a structure (a scalar, a fixed
// string, a fixed array): its size, with 5 bytes or more counting as 4. A structure's unit is the
// largest unit among its fields.
uint32_t CxdsAlignmentUnit(uint32_t size);
// Rounds `offset` up by a byte-layout alignment unit: 0, 1 and 3 leave it, 2 makes it even, any
// other unit makes it a multiple of 4.
uint32_t CxdsAlignOffset(uint32_t offset, uint32_t unit);
