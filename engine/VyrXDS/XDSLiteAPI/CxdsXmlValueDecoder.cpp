// CxdsXmlValueDecoder: text to native values.
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlValueDecoder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/VyrCore/strings/VyrStringHelper.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFixedPart.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsNativeData.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlNode.h"

namespace {

// Converts element trees and attribute text into native values. DecodeNode picks the form: one
// fixed value, raw bytes or a block of items. DecodeFixed then chooses by type and recurses
// through DecodeStructure and DecodeItems for nested values. Values are written into zeroed
// memory, so whatever the text omits stays zero and unset pointers stay null; this lets a
// half-built value be released like a complete one. Whichever method allocates a block releases it
// on failure, unless its pointer is already stored in the enclosing value.
VyrString Trimmed(const VyrString& text) {
  VyrString trimmed(text);
  VyrStringHelper::StripWhiteSpaceInPlace(trimmed);
  return trimmed;
}

// The index of the field named `name`, or -1.
long FindField(const CxdsEntry& structure, const VyrString& name) {
  for (std::size_t i = 0; i < structure.fields.size(); ++i) {
    if (structure.fields[i].name == name) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace

CxdsXmlValueDecoder::CxdsXmlValueDecoder(CxdsHost& host) : host_(host) {}

bool CxdsXmlValueDecoder::Fail(const VyrString& message) {
  host_.Error(message.c_str());
  return false;
}

VyrString CxdsXmlValueDecoder::DecodeEntities(const VyrString& text) {
  static const struct {
    const char* entity;
    char character;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  VyrString decoded;
  for (std::size_t at = 0; at < text.size();) {
    bool replaced = false;
    if (text[at] == '&') {
      for (const auto& entity : kEntities) {
        const std::size_t length = std::strlen(entity.entity);
        if (text.compare(at, length, entity.entity) == 0) {
          decoded += entity.character;
          at += length;
          replaced = true;
          break;
        }
      }
    }
    // Decoded output is not scanned again: "&amp;lt;" becomes "&lt;", not "<". An unknown entity
    // such as "&quot;" is copied character by character.
    if (!replaced) decoded += text[at++];
  }
  return decoded;
}

bool CxdsXmlValueDecoder::DecodeNode(const CxdsEntry& entry, const CxdsXmlNode* node, const VyrString* text,
                                     uint8_t*& data, std::size_t& size) {
  // Data stays null on every failure, so a caller has nothing to free then.
  data = nullptr;
  size = 0;
  if (!entry.IsVariable()) {
    uint8_t* value = cxds::AllocateZeroed(host_, entry.native_size);
    if (value == nullptr) return Fail("Out of memory reading XML text");
    if (!DecodeFixed(entry, node, *text, value)) {
      // Strings and arrays already stored in the value are freed along with it.
      cxds::ReleaseNodeData(host_, entry, value, static_cast<int>(entry.native_size));
      return false;
    }
    data = value;
    size = entry.native_size;
    return true;
  }
  if (entry.HoldsBytes()) {
    // The extra byte is a terminator outside the reported size: "abc" takes 4 bytes and reports 3.
    data = cxds::AllocateZeroed(host_, text->size() + 1);
    if (data == nullptr) return Fail("Out of memory reading XML text");
    std::memcpy(data, text->data(), text->size());
    size = text->size();
    return true;
  }
  // Items come from child elements, which an attribute cannot have.
  if (node == nullptr) return Fail("Unsupported type in XML conversion");
  const CxdsEntry& item = entry.ItemType();
  std::size_t count = 0;
  data = DecodeItemBlock(item, *node, count);
  size = count * item.NativeSlotSize();
  return data != nullptr;
}

uint8_t* CxdsXmlValueDecoder::DecodeItemBlock(const CxdsEntry& item, const CxdsXmlNode& node,
                                              std::size_t& count) {
  count = node.ChildCount();
  // Three items in 8-byte slots take 25 bytes, of which DecodeNode reports 24. The extra byte also
  // gives an empty list a real block, so null means failure only.
  uint8_t* block = cxds::AllocateZeroed(host_, count * item.NativeSlotSize() + 1);
  if (block == nullptr) {
    Fail("Out of memory reading XML text");
    return nullptr;
  }
  if (!DecodeItems(item, node, block, count)) {
    // The full count can be passed even if decoding stopped early, since the items not reached are
    // still zero.
    cxds::ReleaseItems(host_, item, block, count);
    return nullptr;
  }
  return block;
}

bool CxdsXmlValueDecoder::DecodeItems(const CxdsEntry& item, const CxdsXmlNode& node, uint8_t* items,
                                      std::size_t count) {
  // The caller must ensure that the node has at least this many children and that the memory has
  // room for them.
  for (std::size_t i = 0; i < count; ++i) {
    const CxdsXmlNode& child = node.ChildAt(i);
    if (child.Tag() != cxds::kXmlItemName) {
      return Fail(VyrString(0, "Invalid Element name in XML text: %s", child.Tag().c_str()));
    }
    if (!DecodeFixed(item, &child, child.Text(), items + i * item.NativeSlotSize())) return false;
  }
  return true;
}

bool CxdsXmlValueDecoder::DecodeFixed(const CxdsEntry& type_or_element, const CxdsXmlNode* node,
                                      const VyrString& text, uint8_t* native) {
  const CxdsEntry& type = type_or_element.Resolved();
  if (type.IsVariable()) return true;  // a pointer slot that carries no data
  const uint32_t characters = type.CharacterCapacity();
  // Tested before the switch, so a type with a character capacity is copied as text whatever its
  // value kind.
  if (characters != 0) return DecodeCharacters(text, characters, node, native);
  switch (type.ValueKind()) {
    case CxdsValueKind::kStructure:
      if (node == nullptr) return Fail("Unsupported type in XML conversion");
      return DecodeStructure(type, *node, native);
    case CxdsValueKind::kArray:
      if (node == nullptr) return Fail("Unsupported type in XML conversion");
      // Fewer entries are accepted: 2 entries for an array of 4 leave the last two items zero.
      if (node->ChildCount() > type.fixed_count) {
        return Fail(VyrString(0, "Too many entries in XML text: %s", node->Tag().c_str()));
      }
      return DecodeItems(type.ItemType(), *node, native, node->ChildCount());
    case CxdsValueKind::kInteger:
      return DecodeInteger(type, text, native);
    case CxdsValueKind::kFloat:
      return DecodeFloat(type, text, native);
    default:
      return Fail("Unsupported type in XML conversion");
  }
}

bool CxdsXmlValueDecoder::DecodeCharacters(const VyrString& text, std::size_t capacity,
                                           const CxdsXmlNode* node, uint8_t* native) {
  // Text that fills the capacity exactly is accepted and gets no terminator; shorter text is
  // followed by the zeros already there.
  if (text.size() > capacity) {
    return Fail(
        VyrString(0, "Text too long in XML text: %s", node == nullptr ? text.c_str() : node->Tag().c_str()));
  }
  std::memcpy(native, text.data(), text.size());
  return true;
}

bool CxdsXmlValueDecoder::DecodeInteger(const CxdsEntry& type, const VyrString& text, uint8_t* native) {
  const uint32_t size = type.size;
  if (size != 1 && size != 2 && size != 4) return Fail("Unsupported integer value size with XML");
  const VyrString number = Trimmed(text);
  const VyrString invalid(0, "Invalid number in XML text: %s", number.c_str());
  // Empty text needs its own test: strtoull would stop at the terminator and the check of the end
  // pointer would pass it as 0.
  if (number.empty()) return Fail(invalid);
  char* end = nullptr;
  // The conversions set errno only on failure, so an older value must be cleared first.
  errno = 0;
  const unsigned bits = 8 * size;
  uint64_t stored = 0;
  bool in_range = false;
  // The sign in the text picks the range, not the type. One byte therefore accepts -128 to 255,
  // and both -1 and 255 are stored as 0xFF.
  if (number[0] == '-') {
    const long long value = std::strtoll(number.c_str(), &end, 0);
    in_range = value >= -(1LL << (bits - 1));
    stored = static_cast<uint64_t>(value);
  } else {
    const unsigned long long value = std::strtoull(number.c_str(), &end, 0);
    in_range = value <= (1ULL << bits) - 1;
    stored = value;
  }
  // A lone "-" converts nothing and leaves the end pointer at the start, so it fails here. A
  // number too big for 64 bits also fails here, while 300 for one byte gets the range message
  // below.
  if (*end != '\0' || errno == ERANGE) return Fail(invalid);
  if (!in_range) return Fail(VyrString(0, "Integer out of range in XML text: %s", number.c_str()));
  // The low byte goes first: 0x1234 in two bytes is stored as 0x34, 0x12.
  for (uint32_t i = 0; i < size; ++i) native[i] = static_cast<uint8_t>(stored >> (8 * i));
  return true;
}

bool CxdsXmlValueDecoder::DecodeFloat(const CxdsEntry& type, const VyrString& text, uint8_t* native) {
  if (type.size != 4 && type.size != 8) return Fail("Unsupported floating point type with XML");
  const VyrString number = Trimmed(text);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (number.empty() || *end != '\0')
    return Fail(VyrString(0, "Invalid number in XML text: %s", number.c_str()));
  // The value is parsed as a double and narrowed for 4-byte types; memcpy puts no alignment demand
  // on the slot.
  if (type.size == 4) {
    const float narrow = static_cast<float>(value);
    std::memcpy(native, &narrow, 4);
  } else {
    std::memcpy(native, &value, 8);
  }
  return true;
}

bool CxdsXmlValueDecoder::DecodeStructure(const CxdsEntry& structure, const CxdsXmlNode& node,
                                          uint8_t* native) {
  const auto& fields = structure.fields;
  // A field given twice would be decoded over the first copy (and a counter over its array), so
  // each field is taken once.
  VyrVector<bool> given(fields.size(), false, -1);
  // Dynamic arrays go last, so their num_ counter, wherever it stands, is known when they are.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t c = 0; c < node.ChildCount(); ++c) {
      const CxdsXmlNode& child = node.ChildAt(c);
      const long index = FindField(structure, child.Tag());
      // An unknown name already fails in the first pass, which looks up all children, arrays
      // included.
      if (index < 0) return Fail(VyrString(0, "Invalid Element name in XML text: %s", child.Tag().c_str()));
      const auto field_index = static_cast<std::size_t>(index);
      const CxdsField& field = fields[field_index];
      const CxdsEntry& type = field.type->Resolved();
      const bool is_array = type.ValueKind() == CxdsValueKind::kDynamicArray;
      // Pass 0 takes everything but dynamic arrays and pass 1 takes only those. If an array stands
      // before its counter in the text, the counter is still decoded first.
      if (is_array != (pass == 1)) continue;
      if (given[field_index]) {
        return Fail(
            VyrString(0, "Element %s given twice in XML text: %s", child.Tag().c_str(), node.Tag().c_str()));
      }
      given[field_index] = true;
      // An array field gets the whole structure because it writes two slots, its own and the
      // counter's in the field before it. A dynamic array must therefore never be a structure's
      // first field.
      const bool decoded =
          is_array ? DecodeArrayField(structure, field_index, given[field_index - 1], child, native)
                   : DecodeField(field, type, child, native + field.native_offset);
      if (!decoded) return false;
    }
  }
  // A dynamic array given no entries holds none, so a counter given for it must say so.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type->ValueKind() != CxdsValueKind::kDynamicArray || given[i]) continue;
    // With the array left out, a counter of 2 fails, while a counter of 0 or one left out, still
    // zero, passes.
    if (!cxds::CheckArrayCount(host_, fields[i], native + fields[i - 1].native_offset, 0)) return false;
  }
  return true;
}

bool CxdsXmlValueDecoder::DecodeArrayField(const CxdsEntry& structure, std::size_t index, bool counter_given,
                                           const CxdsXmlNode& child, uint8_t* native) {
  const CxdsField& field = structure.fields[index];
  uint8_t* counter = native + structure.fields[index - 1].native_offset;
  const CxdsEntry& item = field.type->Resolved().ItemType();
  std::size_t count = 0;
  uint8_t* items = DecodeItemBlock(item, child, count);
  // DecodeItemBlock has already reported the failure and released its block.
  if (items == nullptr) return false;
  // The block is stored only once the counter agrees with it.
  if (counter_given && !cxds::CheckArrayCount(host_, field, counter, count)) {
    // The structure does not point at this block yet, so releasing the structure would not reach
    // it.
    cxds::ReleaseItems(host_, item, items, count);
    return false;
  }
  cxds::StorePointer(native + field.native_offset, items);
  // The counter is written even when the text gave none, so pointer and count are set together.
  cxds::StoreCount(counter, static_cast<int32_t>(count));
  return true;
}

bool CxdsXmlValueDecoder::DecodeField(const CxdsField& field, const CxdsEntry& type, const CxdsXmlNode& child,
                                      uint8_t* slot) {
  if (type.ValueKind() == CxdsValueKind::kDynamicString) {
    // An empty element yields a one-byte block holding an empty string, not a null pointer.
    uint8_t* text = cxds::AllocateZeroed(host_, child.Text().size() + 1);
    if (text == nullptr) return Fail("Out of memory reading XML text");
    std::memcpy(text, child.Text().data(), child.Text().size());
    cxds::StorePointer(slot, text);
    return true;
  }
  if (type.IsVariable()) return true;  // a pointer slot that carries no data
  // For a repeated character field the repeat count is the capacity, and the text is copied whole
  // instead of being read from entries.
  if (field.count > 1 && type.IsCharacter()) return DecodeCharacters(child.Text(), field.count, &child, slot);
  if (field.count > 1) {
    // Other repeated fields lie inline in the structure, so more entries than the count would run
    // into the fields behind; missing ones stay zero.
    if (child.ChildCount() > field.count) {
      return Fail(VyrString(0, "Too many entries in XML text: %s", child.Tag().c_str()));
    }
    return DecodeItems(type, child, slot, child.ChildCount());
  }
  return DecodeFixed(type, &child, child.Text(), slot);
}
