// CxdsBinaryWriter: the binary form of records, values and dynamic parts.
#include "engine/VyrXDS/XDSLiteAPI/CxdsBinaryWriter.h"

#include <cstring>

#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFixedPart.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"

namespace {

// Widths of 8 or more are answered first because shifting a 64-bit value by 64 is undefined. For
// width 2 the limit is 65536, so 65535 fits and 65536 does not.
bool FitsWidth(uint64_t value, unsigned width) { return width >= 8 || value < (uint64_t{1} << (8 * width)); }

}  // namespace

CxdsBinaryWriter::CxdsBinaryWriter(CxdsHost& host, CxdsBuffer& out, const CxdsDefinitions& definitions)
    : host_(host), out_(out), definitions_(definitions) {}

bool CxdsBinaryWriter::Fail(const char* message) {
  host_.Error(message);
  return false;
}

bool CxdsBinaryWriter::Check(bool written) { return written || Fail("Write failed in output stream"); }

// The range check must come before the write: WriteValue keeps only the low bytes, so 300 in one
// byte would be stored as 44 without an error.
bool CxdsBinaryWriter::WriteCount(uint64_t value, unsigned width) {
  if (!FitsWidth(value, width)) return Fail("Value too large for its length prefix in output stream");
  return Check(out_.WriteValue(value, width));
}

bool CxdsBinaryWriter::WriteHeader() {
  const VyrString& name = definitions_.StreamName();
  // The name node's length is size + 1 because WriteTag puts its own length byte before the text:
  // "abc" is announced as 4 bytes, then written as 3, a, b, c.
  return Check(out_.Write(cxds::kMagic, 4) && out_.Write(cxds::kVersion, 4) &&
               out_.WriteValue(cxds::kConfigurationWord, 4) &&
               out_.WriteValue(definitions_.DefinitionCrc(), 4) &&
               out_.WriteValue(cxds::kNodeStreamName, 2) && out_.WriteValue(name.size() + 1, 2) &&
               out_.WriteTag(name.c_str()));
}

// Writes the id and a zero as placeholder for the length, which EndRecord overwrites once the
// children are written. Only one record can be open at a time, since a single position and width
// are remembered.
bool CxdsBinaryWriter::StartRecord(uint16_t id) {
  if (record_open_) return Fail("Record already open in output stream");
  // An anonymous record has no definition to look up, so its length width is a constant; other
  // records take theirs from their entry.
  unsigned width = cxds::kAnonymousRecordPrefix;
  if (id != cxds::kNodeAnonymousRecord) {
    const CxdsEntry* record = definitions_.FindById(id);
    if (record == nullptr || !record->IsRecord()) return Fail("Invalid record ID in output stream");
    width = record->prefix_width;
  }
  if (!Check(out_.WriteValue(id, 2))) return false;
  // Taken after the id and before the placeholder, so it is the offset of the length field itself.
  length_position_ = out_.Written();
  length_width_ = width;
  record_open_ = true;
  return Check(out_.WriteValue(0, width));
}

bool CxdsBinaryWriter::EndRecord() {
  if (!record_open_) return Fail("No record open in output stream");
  // Cleared before the checks, so the record counts as closed even when its length cannot be
  // stored.
  record_open_ = false;
  // The length covers the children only, not the id or the length field. With the field at offset
  // 40, width 2 and 52 bytes written, it is 52 - 40 - 2 = 10.
  const uint64_t length = out_.Written() - length_position_ - length_width_;
  if (!FitsWidth(length, length_width_))
    return Fail("Value too large for its length prefix in output stream");
  return Check(out_.WriteValueAt(length_position_, length, length_width_));
}

bool CxdsBinaryWriter::EndStream() {
  if (record_open_ && !EndRecord()) return false;
  // The flush hands over what the buffer still holds; without it the tail of the stream would stay
  // in memory.
  return Check(out_.WriteValue(cxds::kNodeEnd, 2) && out_.Flush());
}

// Writes the id, then the value. For a variable entry `count` is the number of bytes or items and
// goes before the data; for any other entry it is ignored and the definition alone decides the
// size.
bool CxdsBinaryWriter::WriteNode(uint16_t id, const void* data, std::size_t count) {
  const CxdsEntry* entry = definitions_.FindById(id);
  if (entry == nullptr || !entry->IsElementOrAttribute()) return Fail("Invalid element ID in output stream");
  if (!record_open_) return Fail("Element outside a record in output stream");
  const auto* native = static_cast<const uint8_t*>(data);
  const CxdsEntry& type = entry->Resolved();
  if (!Check(out_.WriteValue(id, 2))) return false;
  if (!entry->IsVariable()) {
    if (type.ValueKind() == CxdsValueKind::kArray)
      return WriteItems(type.ItemType(), native, type.fixed_count, false);
    return WriteFixed(type, native) && (!type.IsStructure() || WriteDynamicPart(type, native));
  }
  if (!WriteCount(count, entry->prefix_width)) return false;
  const CxdsEntry& item = entry->ItemType();
  // Byte data needs no packing, so it is copied to the output as it stands.
  if (entry->HoldsBytes()) return Check(out_.Write(native, count));
  return WriteItems(item, native, count, false);
}

// Packs the native value into a temporary block of SlotSize bytes, the size it takes in the
// stream, which is kept apart from its native slot size.
bool CxdsBinaryWriter::WriteFixed(const CxdsEntry& type, const uint8_t* native) {
  VyrVector<uint8_t> bytes(-1);
  bytes.resize(type.SlotSize());
  cxds::PackFixedPart(type, native, bytes.data());
  return Check(out_.Write(bytes.data(), bytes.size()));
}

// For structures A and B the order is fixed A, fixed B, dynamic A, dynamic B, or, when
// interleaved, fixed A, dynamic A, fixed B, dynamic B. Items that are not structures have no
// dynamic part, but interleaved ones still carry the marker for none. With a count of 0, `items`
// is not touched and may be null.
bool CxdsBinaryWriter::WriteItems(const CxdsEntry& item, const uint8_t* items, std::size_t count,
                                  bool interleaved) {
  const std::size_t native_item = item.NativeSlotSize();
  const bool is_structure = item.IsStructure();
  for (std::size_t i = 0; i < count; ++i) {
    if (!WriteFixed(item, items + i * native_item)) return false;
    if (interleaved) {
      const bool trailer = is_structure ? WriteDynamicPart(item, items + i * native_item)
                                        : Check(out_.WriteValue(cxds::kNoDynamicPart, 2));
      if (!trailer) return false;
    }
  }
  if (!interleaved && is_structure) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!WriteDynamicPart(item, items + i * native_item)) return false;
    }
  }
  return true;
}

// Each dynamic member is written as type class, prefix width, count and data, between a start and
// an end marker. Array items go back through WriteItems, which calls this method again for
// structures, so nested dynamic data is written depth first.
bool CxdsBinaryWriter::WriteDynamicPart(const CxdsEntry& structure, const uint8_t* native) {
  if (!structure.has_dynamic_members) return Check(out_.WriteValue(cxds::kNoDynamicPart, 2));
  if (!Check(out_.WriteValue(cxds::kDynamicPartStart, 2))) return false;
  for (const CxdsDynamicMember& member : structure.dynamic_members) {
    const auto* pointer = static_cast<const uint8_t*>(cxds::LoadPointer(native + member.native_offset));
    const unsigned width = member.type->prefix_width;
    if (!Check(out_.WriteValue(member.type->type_class, 2) && out_.WriteValue(width, 2))) return false;
    if (member.type->ValueKind() == CxdsValueKind::kDynamicString) {
      // A null string is written as an empty one. The length leaves out the terminating zero, and
      // Write returns before using the pointer when the length is 0.
      const std::size_t length = pointer == nullptr ? 0 : std::strlen(reinterpret_cast<const char*>(pointer));
      if (!WriteCount(length, width) || !Check(out_.Write(pointer, length))) return false;
      continue;
    }
    const int32_t count = cxds::LoadCount(native + member.native_count_offset);
    // Checked before the casts below, where a negative count would turn into a huge unsigned one.
    // A null array is accepted only with a count of 0.
    if (count < 0 || (count > 0 && pointer == nullptr)) {
      return Fail(VyrString(0, "Dynamic Array %s does not hold the %d items of 'num_%s'",
                            member.field->name.c_str(), count, member.field->name.c_str())
                      .c_str());
    }
    if (!WriteCount(static_cast<uint64_t>(count), width) ||
        !WriteItems(member.type->ItemType(), pointer, static_cast<std::size_t>(count), true)) {
      return false;
    }
  }
  return Check(out_.WriteValue(cxds::kDynamicPartEnd, 2));
}
