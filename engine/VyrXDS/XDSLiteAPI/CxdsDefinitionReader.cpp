// CxdsDefinitionReader: parsing, checking and laying out stream definitions.
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/VyrCore/streams/VyrEndian.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"

namespace {

// Input from a block of memory; everything else goes to the real host.
class MemorySource : public CxdsHost {
 public:
  // The data is borrowed, not copied, so it must outlive this source.
  MemorySource(CxdsHost& host, const uint8_t* data, std::size_t length)
      : host_(host), data_(data), length_(length) {}
  long Read(void* buffer, std::size_t size) override {
    // position_ never passes length_, so the subtraction cannot wrap. A request for 100 bytes with
    // 30 left yields 30, and the next one yields kEndOfData.
    const std::size_t take = std::min(size, length_ - position_);
    if (take == 0) return kEndOfData;
    std::memcpy(buffer, data_ + position_, take);
    position_ += take;
    return static_cast<long>(take);
  }
  std::size_t Write(const void*, std::size_t) override { return 0; }
  bool WriteAt(std::size_t, const void*, std::size_t) override { return false; }
  bool ProcessNode(uint16_t, void*, int) override { return false; }
  // Messages and memory still go through the real host, so a load from memory reports and
  // allocates just as one from a file does.
  void Error(const char* message) override { host_.Error(message); }
  void* Allocate(void* block, std::size_t size) override { return host_.Allocate(block, size); }
  void Free(void* block) override { host_.Free(block); }

 private:
  CxdsHost& host_;
  const uint8_t* data_;
  std::size_t length_;
  std::size_t position_ = 0;
};

bool IsFieldWidth(int width) { return width == 1 || width == 2 || width == 4; }

bool IsScalarSize(int size) { return size == 1 || size == 2 || size == 4 || size == 8; }

// Rounds up to a multiple of the alignment: offset 13 at alignment 8 gives 20 / 8 * 8 = 16. An
// alignment of 0 or 1 returns the offset as it is, which also keeps the division from seeing zero.
uint32_t AlignNative(uint32_t offset, uint32_t alignment) {
  return alignment <= 1 ? offset : (offset + alignment - 1) / alignment * alignment;
}

// A fixed scalar of `size` bytes.
void SetScalar(CxdsEntry& entry, uint32_t size, bool is_signed) {
  entry.size_flag = cxds::kSizeFixed;
  entry.size = size;
  entry.native_size = size;
  entry.is_signed = is_signed;
  entry.alignment_unit = CxdsAlignmentUnit(size);
  // Right for sizes 1, 2, 4 and 8. The fixed string case in ReadType passes any length and so must
  // put this back to 1 afterwards.
  entry.native_alignment = size;
}

// The size stays 0 because the length is only known from the prefix in the data. Inside a
// structure such a value takes one pointer slot, hence the pointer alignment in both layouts.
void SetVariable(CxdsEntry& entry, uint8_t size_flag, uint8_t prefix) {
  entry.size_flag = size_flag;
  entry.prefix_width = prefix;
  entry.size = 0;
  entry.native_size = 0;
  entry.alignment_unit = cxds::kPointerSlotSize;
  entry.native_alignment = alignof(void*);
}

// Copies what an element or attribute takes from its base.
void TakeLayoutFrom(CxdsEntry& entry, const CxdsEntry& base) {
  // Only layout is copied. Signedness, fixed count, fields and the list of dynamic members stay on
  // the base and have to be reached through it.
  entry.size_flag = base.size_flag;
  entry.prefix_width = base.prefix_width;
  entry.size = base.size;
  entry.native_size = base.native_size;
  entry.alignment_unit = base.alignment_unit;
  entry.native_alignment = base.native_alignment;
  entry.nesting = base.nesting;
  entry.has_dynamic_members = base.has_dynamic_members;
}

}  // namespace

CxdsDefinitionReader::CxdsDefinitionReader(CxdsHost& host, CxdsDefinitions& definitions)
    : host_(host), definitions_(definitions) {}

// The result is false in every case, so a caller can report and leave in one statement.
bool CxdsDefinitionReader::Fail(const char* message) {
  host_.Error(message);
  return false;
}

std::size_t CxdsDefinitionReader::MeasureDefinition(const uint8_t* definition, std::size_t limit) {
  // The header is stepped over without being checked; only the chain of kinds and lengths decides
  // the result.
  std::size_t position = cxds::kDefinitionHeaderSize;
  // A body length that runs past the limit ends the loop here, so the result is 0 and nothing
  // beyond the limit is read.
  while (position + 2 <= limit) {
    const uint16_t kind = VyrEndian::LoadLittle16(definition + position);
    position += 2;
    if (kind == cxds::kNodeEnd) return position;
    if (kind == cxds::kNodeOpaque) {
      if (position + 4 > limit) return 0;
      // Opaque nodes carry a 32-bit length where the other kinds carry 16 bits. Reading the wrong
      // width would put every later kind out of step.
      position += 4 + static_cast<std::size_t>(VyrEndian::LoadLittle32(definition + position));
    } else {
      if (position + 2 > limit) return 0;
      position += 2 + VyrEndian::LoadLittle16(definition + position);
    }
  }
  return 0;
}

uint32_t CxdsDefinitionReader::DefinitionCrc(const uint8_t* definition, std::size_t limit) {
  const std::size_t length = MeasureDefinition(definition, limit);
  // The sum covers the header, the definitions and the end kind, the same bytes LoadDefinition
  // sums.
  return length == 0 ? 0 : static_cast<uint32_t>(crc32(0L, definition, static_cast<uInt>(length)));
}

bool CxdsDefinitionReader::LoadDefinition(const uint8_t* definition, std::size_t length) {
  // Close is called at the end of a successful load, so a handle takes one whole definition.
  if (definitions_.IsClosed()) return Fail("Data stream definition is already loaded");
  MemorySource source(host_, definition, length);
  CxdsBuffer in(source, true, length);
  uint8_t header[cxds::kDefinitionHeaderSize];
  if (!in.Read(header, sizeof header) || std::memcmp(header, cxds::kMagic, 4) != 0) {
    return Fail("Bad magic number in DSD header");
  }
  // Of the four version bytes at offsets 4 to 7, only the last two are compared.
  if (header[6] != '0' || header[7] != '3') return Fail("Bad XDS Engine version in DSD header");
  if (VyrEndian::LoadLittle32(header + 8) != cxds::kConfigurationWord)
    return Fail("Bad configuration values in DSD header");
  for (;;) {
    const long kind = in.ReadU16();
    // The kind is held in a long so that a failed read, which is negative, stays distinct from
    // every 16-bit kind.
    if (kind < 0) return Fail("Missing end of data stream definition");
    if (kind == cxds::kNodeEnd) break;
    if (!ReadDefinition(static_cast<uint16_t>(kind), in)) return false;
  }
  // Counts up to and including the end kind, so bytes that follow it within `length` affect
  // neither the stored length nor the CRC.
  const uint32_t used = static_cast<uint32_t>(in.Consumed());
  definitions_.Close(used, static_cast<uint32_t>(crc32(0L, definition, static_cast<uInt>(used))));
  return true;
}

bool CxdsDefinitionReader::ReadDefinition(uint16_t kind, CxdsBuffer& in) {
  // Must come before the range test and the 16-bit length read, since this kind has a 32-bit
  // length. The content is skipped without being looked at.
  if (kind == cxds::kNodeOpaque) {
    const int64_t length = in.ReadU32();
    if (length < 0 || !in.Skip(static_cast<std::size_t>(length))) {
      return Fail("Truncated definition in data stream definition");
    }
    return true;
  }
  if (kind < cxds::kNodeStreamName || kind > cxds::kNodeAttributeDefinition) {
    return Fail(VyrString(0, "Unsupported record type (%d) in data stream definition: file %s", kind,
                          definitions_.StreamName().c_str())
                    .c_str());
  }
  const long length = in.ReadU16();
  if (length < 0) return Fail("Truncated definition in data stream definition");
  // Taken after the length field, so the later comparison covers the body alone.
  const uint64_t start = in.Consumed();
  // The name is handled ahead of the closed test, so a name met inline is still accepted after
  // loading, provided it matches.
  if (kind == cxds::kNodeStreamName) {
    if (!ReadStreamName(in, static_cast<uint32_t>(length))) return false;
  } else {
    if (definitions_.IsClosed()) return Fail("Data stream definition is already loaded");
    auto entry = std::make_unique<CxdsEntry>();
    entry->kind = kind;
    bool read = false;
    if (kind == cxds::kNodeRecordDefinition) {
      read = ReadRecord(in, *entry);
    } else if (kind == cxds::kNodeTypeDefinition) {
      read = ReadType(in, *entry);
    } else {
      read = ReadElementOrAttribute(in, *entry);
    }
    if (!read) return false;
    // The parser must use exactly the stated number of bytes. The test comes before Add, so an
    // entry whose body is too short or too long never becomes visible to lookups.
    if (in.Consumed() - start != static_cast<uint64_t>(length)) {
      return Fail("Bad definition length in data stream definition");
    }
    return Add(std::move(entry));
  }
  if (in.Consumed() - start != static_cast<uint64_t>(length)) {
    return Fail("Bad definition length in data stream definition");
  }
  return true;
}

bool CxdsDefinitionReader::ReadStreamName(CxdsBuffer& in, uint32_t length) {
  VyrString name;
  if (length == 0 || !in.ReadTag(name)) return Fail("Truncated definition in data stream definition");
  // The first name read is kept and any later one has to equal it, which ties inline definitions
  // to the stream already loaded.
  if (!definitions_.StreamName().empty() && definitions_.StreamName() != name) {
    return Fail("Mismatched XDS stream name");
  }
  definitions_.SetStreamName(name);
  return true;
}

bool CxdsDefinitionReader::ReadRecord(CxdsBuffer& in, CxdsEntry& entry) {
  // A failed tag gives -1 in place of the id. The width is still read, and the single test below
  // catches a failure of any of the three.
  const long id = (in.ReadTag(entry.name) ? in.ReadU16() : -1);
  const int width = in.ReadByte();
  if (id < 0 || width < 0) return Fail("Truncated definition in data stream definition");
  entry.id = static_cast<uint16_t>(id);
  if (!IsFieldWidth(width)) return Fail("Invalid record length size in record definition");
  entry.prefix_width = static_cast<uint8_t>(width);
  // A record is sized by its prefix, which is 1, 2 or 4 bytes wide.
  entry.size_flag = cxds::kSizeVariableBytes;
  return true;
}

const CxdsEntry* CxdsDefinitionReader::FindBaseType(uint16_t id) {
  // Only built-in types and entries already added can be found, so a type cannot refer to itself
  // or to a later one, and chains of base types always end.
  const CxdsEntry* base = definitions_.FindById(id);
  if (base == nullptr || base->IsRecord()) {
    Fail("Invalid base type in type definition");
    return nullptr;
  }
  return base;
}

bool CxdsDefinitionReader::ReadType(CxdsBuffer& in, CxdsEntry& entry) {
  const long id = (in.ReadTag(entry.name) ? in.ReadU16() : -1);
  const long type_class = in.ReadU16();
  if (id < 0 || type_class < 0) return Fail("Truncated definition in data stream definition");
  entry.id = static_cast<uint16_t>(id);
  entry.type_class = static_cast<uint16_t>(type_class);
  // Fills the first `count` parameter bytes in stored order and stops at the first failed read.
  const auto read_bytes = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int byte = in.ReadByte();
      if (byte < 0) return false;
      entry.parameters[i] = static_cast<uint8_t>(byte);
    }
    return true;
  };
  switch (entry.type_class) {
    case cxds::kClassInteger:
    case cxds::kClassFixedPoint:
      // Integer: sign character and size. Fixed point: size and fraction bits, kept as an integer.
      if (!read_bytes(2)) return Fail("Truncated definition in data stream definition");
      if (entry.type_class == cxds::kClassInteger) {
        if (!IsScalarSize(entry.parameters[1])) return Fail("Unsupported type in data stream definition");
        // Any sign byte other than 's' makes the integer unsigned.
        SetScalar(entry, entry.parameters[1], entry.parameters[0] == 's');
      } else {
        if (!IsScalarSize(entry.parameters[0])) return Fail("Unsupported type in data stream definition");
        SetScalar(entry, entry.parameters[0], true);
      }
      return true;
    case cxds::kClassEnumerated:
      return ReadEnumeration(in, entry);
    case cxds::kClassFloat:
      // The first parameter byte is the size: 4 or 8.
      if (!read_bytes(4)) return Fail("Truncated definition in data stream definition");
      // Only the first of the four bytes is used here, but all four had to be read for the length
      // test in ReadDefinition to hold.
      if (entry.parameters[0] != 4 && entry.parameters[0] != 8) {
        return Fail("Unsupported type in data stream definition");
      }
      SetScalar(entry, entry.parameters[0], true);
      return true;
    case cxds::kClassPointer: {
      // Kept as an opaque unsigned value of its size.
      const long base = in.ReadU16();
      const int size = in.ReadByte();
      if (base < 0 || size < 0) return Fail("Truncated definition in data stream definition");
      // The base has to exist even though the value is opaque, and its nesting counts towards the
      // limit checked in Add.
      entry.base = FindBaseType(static_cast<uint16_t>(base));
      if (entry.base == nullptr) return false;
      if (!IsScalarSize(size)) return Fail("Unsupported type in data stream definition");
      SetScalar(entry, static_cast<uint32_t>(size), false);
      entry.nesting = entry.base->nesting + 1;
      return true;
    }
    case cxds::kClassString:
    case cxds::kClassArray:
    case cxds::kClassDynamicArray:
    case cxds::kClassDynamicString: {
      // These four classes begin alike: a length byte, then 16 bits that hold the encoding for a
      // string and the base type id for the others.
      const int length_byte = in.ReadByte();
      const long base_or_encoding = in.ReadU16();
      if (length_byte < 0 || base_or_encoding < 0)
        return Fail("Truncated definition in data stream definition");
      // The sign selects the form. Byte 02 means the data has a 2-byte prefix; byte FE is -2, so a
      // fixed count follows here in 2 bytes.
      const int length = static_cast<int8_t>(length_byte);
      int64_t fixed = 0;
      if (length < 0) {
        fixed = in.ReadValue(static_cast<unsigned>(-length));
        if (fixed < 0) return Fail("Unsupported type in data stream definition");
      } else if (!IsFieldWidth(length)) {
        return Fail("Unsupported type in data stream definition");
      }
      if (entry.type_class == cxds::kClassString) {
        if (base_or_encoding != cxds::kStringEncoding)
          return Fail("Unsupported string encoding in data stream definition");
        // Zero was refused above, so a length that is not positive means that `fixed` holds the
        // count.
        if (length > 0) {
          SetVariable(entry, cxds::kSizeVariableBytes, static_cast<uint8_t>(length));
        } else {
          // Compared at 64 bits, before the narrowing below could hide a large count.
          if (fixed > kMaxFixedSize) return Fail("Type too large in data stream definition");
          entry.fixed_count = static_cast<uint32_t>(fixed);
          SetScalar(entry, entry.fixed_count, false);
          entry.native_alignment = 1;  // a character array
        }
        return true;
      }
      entry.base = FindBaseType(static_cast<uint16_t>(base_or_encoding));
      if (entry.base == nullptr) return false;
      entry.nesting = entry.base->nesting + 1;
      // Dynamic types need a prefix in the data; the fixed form is left to plain arrays.
      if (entry.type_class != cxds::kClassArray && length < 0)
        return Fail("Unsupported type in data stream definition");
      if (entry.type_class == cxds::kClassDynamicString) {
        SetVariable(entry, cxds::kSizeVariableBytes, static_cast<uint8_t>(length));
      } else if (length > 0) {
        // The prefix of an array counts items, whereas that of a string counts bytes.
        SetVariable(entry, cxds::kSizeVariableCount, static_cast<uint8_t>(length));
      } else {
        const CxdsEntry& item = *entry.base;
        entry.fixed_count = static_cast<uint32_t>(fixed);
        // Multiplied at 64 bits so that the limit test sees the full product: 300 items with
        // 8-byte slots take 2400 bytes.
        const uint64_t size = static_cast<uint64_t>(entry.fixed_count) * item.SlotSize();
        const uint64_t native_size = static_cast<uint64_t>(entry.fixed_count) * item.NativeSlotSize();
        if (size > kMaxFixedSize || native_size > kMaxFixedSize)
          return Fail("Type too large in data stream definition");
        entry.size_flag = cxds::kSizeFixed;
        entry.size = static_cast<uint32_t>(size);
        entry.native_size = static_cast<uint32_t>(native_size);
        // The stream alignment follows from the size of the whole array, the native one from a
        // single item, so the two layouts can place the same array at different offsets.
        entry.alignment_unit = CxdsAlignmentUnit(entry.size);
        entry.native_alignment = item.NativeSlotAlignment();
        // Only the flag is set here. The members themselves are listed by CollectDynamicMembers
        // when a structure contains this array.
        entry.has_dynamic_members =
            item.ValueKind() == CxdsValueKind::kStructure && item.Resolved().has_dynamic_members;
      }
      return true;
    }
    case cxds::kClassStructure:
      return ReadStructure(in, entry);
    default:
      return Fail("Unsupported type in data stream definition");
  }
}

bool CxdsDefinitionReader::ReadEnumeration(CxdsBuffer& in, CxdsEntry& entry) {
  const int sign = in.ReadByte();
  const int size = in.ReadByte();
  const long count = in.ReadU16();
  if (sign < 0 || size < 0 || count < 0) return Fail("Truncated definition in data stream definition");
  if (!IsScalarSize(size)) return Fail("Unsupported type in data stream definition");
  SetScalar(entry, static_cast<uint32_t>(size), sign == 's');
  // Kept in the same places as for an integer: sign first, then size.
  entry.parameters[0] = static_cast<uint8_t>(sign);
  entry.parameters[1] = static_cast<uint8_t>(size);
  for (long i = 0; i < count; ++i) {
    CxdsEnumValue value;
    uint8_t bytes[8] = {};
    if (!in.ReadTag(value.name) || !in.Read(bytes, static_cast<std::size_t>(size))) {
      return Fail("Truncated definition in data stream definition");
    }
    uint64_t raw = 0;
    // Builds the value from the last byte down because the data is little-endian: 34 12 becomes
    // 0x1234.
    for (int b = size - 1; b >= 0; --b) raw = (raw << 8) | bytes[b];
    // Extends the sign to 64 bits: a signed one-byte FF has its top bit set and becomes -1, while
    // an unsigned one stays 255. The test for a size below 8 avoids a shift by 64, which is
    // undefined.
    if (entry.is_signed && size < 8 && (raw >> (8 * size - 1)) != 0) raw |= ~uint64_t{0} << (8 * size);
    value.value = static_cast<int64_t>(raw);
    entry.enum_values.push_back(std::move(value));
  }
  return true;
}

bool CxdsDefinitionReader::ReadStructure(CxdsBuffer& in, CxdsEntry& entry) {
  const long count = in.ReadU16();
  if (count < 0) return Fail("Truncated definition in data stream definition");
  // Both layouts advance side by side in one pass, each with its own offset and alignment, because
  // pointers and padding may differ between them.
  uint64_t offset = 0;
  uint64_t native_offset = 0;
  uint32_t unit = 0;
  uint32_t native_alignment = 1;
  for (long i = 0; i < count; ++i) {
    CxdsField field;
    const long type_id = in.ReadTag(field.name) ? in.ReadU16() : -1;
    const long array_count = in.ReadU16();
    if (type_id < 0 || array_count < 0) return Fail("Truncated definition in data stream definition");
    field.type = FindBaseType(static_cast<uint16_t>(type_id));
    if (field.type == nullptr) return false;
    // A stored count of 0 is read as 1.
    field.count = array_count == 0 ? 1 : static_cast<uint16_t>(array_count);
    const CxdsEntry& type = *field.type;
    const uint32_t field_unit = type.SlotAlignment();
    if (field_unit == 0) host_.Error("\n\nERROR: Got field size 0.");
    offset = CxdsAlignOffset(static_cast<uint32_t>(offset), field_unit);
    native_offset = AlignNative(static_cast<uint32_t>(native_offset), type.NativeSlotAlignment());
    field.offset = static_cast<uint32_t>(offset);
    field.native_offset = static_cast<uint32_t>(native_offset);
    // A variable field takes one pointer slot whatever its count; a fixed one takes count times
    // size, so three 4-byte values advance the offset by 12.
    offset += type.IsVariable() ? cxds::kPointerSlotSize : static_cast<uint64_t>(field.count) * type.size;
    native_offset +=
        type.IsVariable() ? sizeof(void*) : static_cast<uint64_t>(field.count) * type.native_size;
    // Tested after every field, which keeps both offsets small enough for the 32-bit casts in the
    // next round.
    if (offset > kMaxFixedSize || native_offset > kMaxFixedSize)
      return Fail("Type too large in data stream definition");
    unit = std::max(unit, field_unit);
    native_alignment = std::max(native_alignment, type.NativeSlotAlignment());
    // One deeper than the deepest field; Add compares the result with the limit.
    entry.nesting = std::max(entry.nesting, type.nesting + 1);
    entry.fields.push_back(std::move(field));
  }
  entry.size_flag = cxds::kSizeFixed;
  entry.size = CxdsAlignOffset(static_cast<uint32_t>(offset), unit);
  // Pads the end so that items stay aligned when placed one after another: a 4-byte field followed
  // by a 1-byte field ends at 5 and is rounded to 8.
  entry.native_size = AlignNative(static_cast<uint32_t>(native_offset), native_alignment);
  entry.alignment_unit = unit;
  entry.native_alignment = native_alignment;
  // The counter check has to run first, since CollectDynamicMembers takes the field before a
  // dynamic array as its counter without testing that there is one.
  return CheckDynamicArrayCounters(entry) && CollectDynamicMembers(entry);
}

// Builds a flat list of every dynamic array and string inside the structure, nested ones included,
// with native offsets from the start of the outermost structure.
bool CxdsDefinitionReader::CollectDynamicMembers(CxdsEntry& structure) {
  auto& members = structure.dynamic_members;
  for (std::size_t i = 0; i < structure.fields.size(); ++i) {
    const CxdsField& field = structure.fields[i];
    const CxdsEntry& type = field.type->Resolved();
    const CxdsValueKind kind = type.ValueKind();
    if (kind == CxdsValueKind::kDynamicArray || kind == CxdsValueKind::kDynamicString) {
      // A string has no counter field, so its count offset is 0 and must not be taken for the
      // place of one.
      const uint32_t count_offset =
          kind == CxdsValueKind::kDynamicArray ? structure.fields[i - 1].native_offset : 0;
      // Holds the address of an element of `fields`, so that vector must not grow or be reordered
      // once this has run.
      members.push_back(CxdsDynamicMember{&type, &field, field.native_offset, count_offset});
      continue;
    }
    if (type.IsVariable() || !type.has_dynamic_members) continue;
    // A nested structure, or a fixed array of structures: its items' members, item after item.
    const CxdsEntry& item = kind == CxdsValueKind::kArray ? type.ItemType() : type;
    // Field count and array length multiply: a field of count 2 whose type is an array of 3
    // structures gives 6 copies.
    const uint64_t copies =
        static_cast<uint64_t>(field.count) * (kind == CxdsValueKind::kArray ? type.fixed_count : 1);
    // Tested before anything is added, so a small definition with large counts cannot make the
    // list grow past the limit.
    if (members.size() + copies * item.dynamic_members.size() > kMaxDynamicMembers) {
      return Fail("Type too large in data stream definition");
    }
    for (uint64_t copy = 0; copy < copies; ++copy) {
      // With the field at 16 and items of 24 bytes, copy 2 starts at 16 + 48 = 64, and a member at
      // 8 within the item ends up at 72.
      const uint32_t shift = field.native_offset + static_cast<uint32_t>(copy) * item.native_size;
      // Taken by value, so shifting the offsets leaves the nested type's own list unchanged for
      // its other uses.
      for (CxdsDynamicMember member : item.dynamic_members) {
        member.native_offset += shift;
        member.native_count_offset += shift;
        members.push_back(member);
      }
    }
  }
  // Enclosing structures and arrays read this flag to decide whether they need to look inside.
  structure.has_dynamic_members = !members.empty();
  return true;
}

bool CxdsDefinitionReader::CheckDynamicArrayCounters(const CxdsEntry& structure) {
  for (std::size_t i = 0; i < structure.fields.size(); ++i) {
    const CxdsField& field = structure.fields[i];
    if (field.type->ValueKind() != CxdsValueKind::kDynamicArray) continue;
    // A dynamic array "items" must have a field "num_items" directly before it; one placed
    // elsewhere in the structure does not count.
    const VyrString counter_name = "num_" + field.name;
    // The index test comes first because field 0 has no predecessor to compare.
    if (i == 0 || structure.fields[i - 1].name != counter_name) {
      return Fail(VyrString(0, "Dynamic Array %s missing corresponding size variable 'num_%s'",
                            field.name.c_str(), field.name.c_str())
                      .c_str());
    }
    const CxdsField& counter = structure.fields[i - 1];
    // Compared by address with the built-in entry, so a type that merely has the same size is
    // refused, and so is a counter that is itself an array.
    if (&counter.type->Resolved() != CxdsEntry::Builtin(cxds::kTypeInt32) || counter.count != 1) {
      return Fail(VyrString(0, "Dynamic Array size variable '%s' is incorrect type, should be 4 byte integer",
                            counter_name.c_str())
                      .c_str());
    }
  }
  return true;
}

bool CxdsDefinitionReader::ReadElementOrAttribute(CxdsBuffer& in, CxdsEntry& entry) {
  const long id = in.ReadTag(entry.name) ? in.ReadU16() : -1;
  const long base_id = in.ReadU16();
  const long record_id = in.ReadU16();
  if (id < 0 || base_id < 0 || record_id < 0) return Fail("Truncated definition in data stream definition");
  entry.id = static_cast<uint16_t>(id);
  entry.record_id = static_cast<uint16_t>(record_id);
  // Both lookups see only what has been declared so far, so records and types have to come before
  // the elements and attributes that use them.
  const CxdsEntry* base = definitions_.FindById(static_cast<uint16_t>(base_id));
  const CxdsEntry* record = definitions_.FindById(entry.record_id);
  const bool names_record = record != nullptr && record->IsRecord();
  if (entry.kind == cxds::kNodeElementDefinition) {
    if (base == nullptr || base->IsRecord()) return Fail("Invalid base type in element definition");
    // An element may go without a record by giving id 0; any other id has to name one.
    if (entry.record_id != 0 && !names_record) return Fail("Invalid record ID in element definition");
  } else {
    if (base == nullptr) return Fail("Invalid base type in attribute definition");
    // Declared entries cannot take a built-in id, so for them this lookup gives null and the
    // comparison fails. Declared types and records are both refused this way.
    if (base != CxdsEntry::Builtin(base->id)) return Fail("Non-simple base type in attribute definition");
    // An attribute has to belong to a declared record or to the anonymous one.
    if (entry.record_id != cxds::kNodeAnonymousRecord && !names_record) {
      return Fail("Invalid record ID in attribute definition");
    }
  }
  entry.base = base;
  TakeLayoutFrom(entry, *base);
  return true;
}

bool CxdsDefinitionReader::Add(std::unique_ptr<CxdsEntry> entry) {
  // Tested before the entry is stored, so every later type builds on bases within the limit: a
  // depth of 32 passes and 33 is refused.
  if (entry->nesting > kMaxTypeNesting) return Fail("Types nested too deeply in data stream definition");
  // Ownership passes to the call whatever the result, so `entry` must not be used afterwards. An
  // id may not skip ahead: after 256 is added, 257 is accepted but 258 is out of order.
  switch (definitions_.Add(std::move(entry))) {
    case CxdsDefinitions::AddResult::kAdded:
      return true;
    case CxdsDefinitions::AddResult::kOutOfOrder:
      return Fail("Out of order ID in data stream definition");
    case CxdsDefinitions::AddResult::kDuplicateId:
      return Fail("Duplicate ID in data stream definition");
    case CxdsDefinitions::AddResult::kDuplicateName:
      return Fail("Duplicate name in data stream definition");
  }
  return false;
}
