// CxdsBinaryReader: top-level nodes, records, values and dynamic parts of the binary form.
#include "engine/VyrXDS/XDSLiteAPI/CxdsBinaryReader.h"

#include <algorithm>
#include <climits>

#include "engine/VyrCore/streams/VyrEndian.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFixedPart.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsNativeData.h"

namespace {

// Stands for "no enclosing record": data in a top-level opaque node has no record end to be
// measured against.
constexpr uint64_t kNoLimit = UINT64_MAX;
// Items and bytes are first given room for this many; blocks then double as data arrives.
constexpr std::size_t kFirstItems = 256;
constexpr std::size_t kFirstBytes = 65536;
// Signature node: 2 bytes skipped, definition length, definition CRC, 4 bytes skipped.
constexpr std::size_t kSignatureSize = 14;

constexpr const char* kUnexpectedEnd = "Unexpected end of input stream";
constexpr const char* kBadLength = "Record contents do not match record length in input stream";

// Counts and lengths of dynamic blocks are stored with their own width, in bytes; other widths are
// refused before a value is read.
bool IsWidth(long width) { return width == 1 || width == 2 || width == 4; }

}  // namespace

CxdsBinaryReader::CxdsBinaryReader(CxdsHost& host, CxdsBuffer& in, CxdsDefinitions& definitions,
                                   CxdsDefinitionReader& definition_reader)
    : host_(host), in_(in), definitions_(definitions), definition_reader_(definition_reader) {}

// Always returns false, so a caller can report and leave in one statement.
bool CxdsBinaryReader::Fail(const char* message) {
  host_.Error(message);
  return false;
}

// Tests a claimed count against what is left of the record before memory is allocated for it. With
// the end at 100 and 90 bytes consumed, 3 items of 4 bytes need 12 and fail. An item counts as at
// least 1 byte, so items of size zero cannot claim an unlimited count.
bool CxdsBinaryReader::Fits(uint64_t count, uint64_t item_bytes, uint64_t end) {
  if (end == kNoLimit) return true;
  const uint64_t consumed = in_.Consumed();
  const uint64_t remaining = consumed >= end ? 0 : end - consumed;
  if (count * std::max<uint64_t>(item_bytes, 1) > remaining) return Fail(kBadLength);
  return true;
}

// The host answers true when the handler kept the data; otherwise the data is released here. With
// an entry the release follows the type and frees members too, without one the data is a single
// plain block. The result is always true: a handler cannot stop the reading.
bool CxdsBinaryReader::Deliver(uint16_t id, const CxdsEntry* entry, void* data, int size) {
  if (host_.ProcessNode(id, data, size) || data == nullptr) return true;
  if (entry != nullptr) {
    cxds::ReleaseNodeData(host_, *entry, data, size);
  } else {
    host_.Free(data);
  }
  return true;
}

CxdsBinaryReader::Result CxdsBinaryReader::ReadNode() {
  // The wider signed result leaves room for a negative value at the end of input beside all 65,536
  // ids.
  const long id = in_.ReadU16();
  if (id < 0) {
    Fail(kUnexpectedEnd);
    return Result::kFailed;
  }
  switch (id) {
    case cxds::kNodeEnd:
      Deliver(cxds::kNodeEnd, nullptr, nullptr, 0);
      return Result::kEnd;
    case cxds::kNodeUnsupportedDefinition:
    case cxds::kNodeStreamName:
    case cxds::kNodeRecordDefinition:
    case cxds::kNodeTypeDefinition:
    case cxds::kNodeElementDefinition:
    case cxds::kNodeAttributeDefinition:
      return definition_reader_.ReadDefinition(static_cast<uint16_t>(id), in_) ? Result::kMore
                                                                               : Result::kFailed;
    case cxds::kNodeSignature: {
      uint8_t signature[kSignatureSize];
      if (!in_.Read(signature, sizeof signature)) {
        Fail(kUnexpectedEnd);
        return Result::kFailed;
      }
      // A mismatch is only reported. Reading continues with the definitions at hand, and data that
      // does not fit them fails at the node concerned.
      if (VyrEndian::LoadLittle32(signature + 2) != definitions_.DefinitionLength() ||
          VyrEndian::LoadLittle32(signature + 6) != definitions_.DefinitionCrc()) {
        host_.Error("Stream signature does not match DSD");  // reading goes on
      }
      return Result::kMore;
    }
    case cxds::kNodeOpaque: {
      const int64_t length = in_.ReadU32();
      if (length < 0) {
        Fail(kUnexpectedEnd);
        return Result::kFailed;
      }
      // Handlers receive the size as an int, so a longer node could not be described to them.
      if (length > INT_MAX) {
        Fail("Node too large in input stream");
        return Result::kFailed;
      }
      uint8_t* data = ReadBytes(static_cast<std::size_t>(length), kNoLimit);
      if (data == nullptr) return Result::kFailed;
      Deliver(cxds::kNodeOpaque, nullptr, data, static_cast<int>(length));
      return Result::kMore;
    }
    case cxds::kNodeMarkerA:
    case cxds::kNodeMarkerB:
      return Result::kMore;
    case cxds::kNodeAnonymousRecord:
      return ReadRecord(cxds::kNodeAnonymousRecord, cxds::kAnonymousRecordPrefix, 0) ? Result::kMore
                                                                                     : Result::kFailed;
    default: {
      // At the top level only records may appear; elements and attributes are accepted inside a
      // record, by ReadChild.
      const CxdsEntry* entry = definitions_.FindById(static_cast<uint16_t>(id));
      if (entry == nullptr) {
        Fail("Bad record type in input stream");
        return Result::kFailed;
      }
      if (!entry->IsRecord()) {
        Fail("Invalid data in input stream (expected record ID)");
        return Result::kFailed;
      }
      return ReadRecord(entry->id, entry->prefix_width, 0) ? Result::kMore : Result::kFailed;
    }
  }
}

// Reads the length prefix, announces the record, then reads children until the length is used up.
// If 106 bytes are consumed after the prefix and the length is 20, the record ends at 126. A
// length of 0 is valid and delivers the id alone.
bool CxdsBinaryReader::ReadRecord(uint16_t id, unsigned width, int depth) {
  // ReadRecord and ReadChild call each other, so the depth limit also bounds the stack that nested
  // input can use. Top-level records start at depth 0.
  if (depth > kMaxRecordNesting) return Fail("Records nested too deeply in input stream");
  const int64_t length = in_.ReadValue(width);
  if (length < 0) return Fail(kUnexpectedEnd);
  // Comes before the children, because handlers expect a record's id ahead of its elements.
  Deliver(id, nullptr, nullptr, 0);
  const uint64_t end = in_.Consumed() + static_cast<uint64_t>(length);
  while (in_.Consumed() < end) {
    if (!ReadChild(end, depth)) return false;
  }
  // The loop also ends when the last child ran past the end, so the exact position is checked
  // here.
  if (in_.Consumed() != end) return Fail(kBadLength);
  return true;
}

bool CxdsBinaryReader::ReadChild(uint64_t end, int depth) {
  const long id = in_.ReadU16();
  if (id < 0) return Fail(kUnexpectedEnd);
  if (id == cxds::kNodeAnonymousRecord)
    return ReadRecord(cxds::kNodeAnonymousRecord, cxds::kAnonymousRecordPrefix, depth + 1);
  const CxdsEntry* entry = definitions_.FindById(static_cast<uint16_t>(id));
  if (entry != nullptr && entry->IsRecord()) return ReadRecord(entry->id, entry->prefix_width, depth + 1);
  if (entry != nullptr && entry->IsElementOrAttribute()) return ReadValueNode(*entry, end);
  return Fail("Bad node type in input stream");
}

// Three shapes meet here: an array of fixed length, a single value, and a variable node whose item
// count comes first in the stream. Each yields one block in native layout, which Deliver hands
// over or releases.
bool CxdsBinaryReader::ReadValueNode(const CxdsEntry& entry, uint64_t end) {
  const CxdsEntry& type = entry.Resolved();
  uint8_t* data = nullptr;
  uint64_t size = 0;
  if (!entry.IsVariable()) {
    size = entry.native_size;
    if (type.ValueKind() == CxdsValueKind::kArray) {
      data = ReadItems(type.ItemType(), type.fixed_count, false, end);
      if (data == nullptr) return false;
    } else {
      if (!Fits(1, type.size, end)) return false;
      data = cxds::AllocateZeroed(host_, entry.native_size);
      if (data == nullptr) return Fail("Out of memory reading input stream");
      // The fixed part must be read first, since the dynamic part stores its pointers into that
      // structure and checks its counters. The block starts zeroed, so on failure the release
      // finds null in members not yet reached.
      if (!ReadFixed(type, data, end) || (type.IsStructure() && !ReadDynamicPart(type, data, end))) {
        cxds::ReleaseNodeData(host_, entry, data, static_cast<int>(size));
        return false;
      }
    }
  } else {
    const int64_t count = in_.ReadValue(entry.prefix_width);
    if (count < 0) return Fail(kUnexpectedEnd);
    const CxdsEntry& item = entry.ItemType();
    const bool is_bytes = entry.HoldsBytes();
    // Calculated in 64 bits and limited before anything is allocated: 100,000,000 items of 24
    // bytes make 2,400,000,000, above the int limit of 2,147,483,647. For bytes the size is the
    // count alone, without the extra zero that ReadBytes adds.
    size = static_cast<uint64_t>(count) * (is_bytes ? 1 : item.NativeSlotSize());
    if (size > INT_MAX) return Fail("Node too large in input stream");
    data = is_bytes ? ReadBytes(static_cast<std::size_t>(count), end)
                    : ReadItems(item, static_cast<std::size_t>(count), false, end);
    if (data == nullptr) return false;
  }
  return Deliver(entry.id, &entry, data, static_cast<int>(size));
}

// Reads the packed stream form into a temporary buffer and unpacks it, because the native form may
// differ in size and layout.
bool CxdsBinaryReader::ReadFixed(const CxdsEntry& type, uint8_t* native, uint64_t end) {
  const uint32_t size = type.SlotSize();
  if (!Fits(1, size, end)) return false;
  VyrVector<uint8_t> bytes(-1);
  bytes.resize(size);
  if (!in_.Read(bytes.data(), size)) return Fail(kUnexpectedEnd);
  cxds::UnpackFixedPart(type, bytes.data(), native);
  return true;
}

// Reads items in one of two orders. Interleaved, used inside dynamic arrays, puts each item's
// trailer right after its fixed part; otherwise all fixed parts come first and the dynamic parts
// of structures follow. The caller owns the returned block; null means an error was already
// reported.
uint8_t* CxdsBinaryReader::ReadItems(const CxdsEntry& item, std::size_t count, bool interleaved,
                                     uint64_t end) {
  const bool is_structure = item.IsStructure();
  // A structure, or an interleaved item of another type, is followed by at least a 2-byte marker.
  // Ten structures with 8 fixed bytes each therefore need at least 100 bytes.
  const uint64_t least_per_item = item.SlotSize() + (interleaved || is_structure ? 2 : 0);
  if (!Fits(count, least_per_item, end)) return nullptr;
  const std::size_t native_item = item.NativeSlotSize();
  // Room follows the data instead of the claimed count: 1,000 items start with 256, then grow to
  // 512 and 1,000.
  std::size_t capacity = std::min(count, kFirstItems);
  // The extra byte keeps the allocation above zero for an empty array, so null can only mean
  // failure.
  uint8_t* block = cxds::AllocateZeroed(host_, capacity * native_item + 1);
  if (block == nullptr) {
    Fail("Out of memory reading input stream");
    return nullptr;
  }
  std::size_t initialised = 0;
  const auto fail = [&]() -> uint8_t* {
    cxds::ReleaseItems(host_, item, block, initialised);
    return nullptr;
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (i == capacity) {
      const std::size_t grown = std::min(count, capacity * 2);
      uint8_t* larger = cxds::GrowZeroed(host_, block, capacity * native_item + 1, grown * native_item + 1);
      if (larger == nullptr) {
        Fail("Out of memory reading input stream");
        return fail();
      }
      // Growing may move the block, so item addresses are calculated afresh on each pass and not
      // held across this point.
      block = larger;
      capacity = grown;
    }
    uint8_t* native = block + i * native_item;
    if (!ReadFixed(item, native, end)) return fail();
    // Raised before the trailer is read, so a failure halfway through it still releases the
    // members this item has already received.
    initialised = i + 1;
    if (interleaved && !ReadItemTrailer(item, native, end)) return fail();
  }
  // Runs after the block has stopped growing, in the same item order as the fixed parts.
  if (!interleaved && is_structure) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!ReadDynamicPart(item, block + i * native_item, end)) return fail();
    }
  }
  return block;
}

// The block has one byte more than the data and starts zeroed, so text always ends in a null.
// Large data grows in steps: 200,000 bytes take 65,536, then 131,072, then 200,000.
uint8_t* CxdsBinaryReader::ReadBytes(std::size_t count, uint64_t end) {
  if (!Fits(count, 1, end)) return nullptr;
  std::size_t capacity = std::min(count, kFirstBytes);
  uint8_t* block = cxds::AllocateZeroed(host_, capacity + 1);
  if (block == nullptr) {
    Fail("Out of memory reading input stream");
    return nullptr;
  }
  for (std::size_t have = 0; have < count;) {
    if (have == capacity) {
      const std::size_t grown = std::min(count, capacity * 2);
      uint8_t* larger = cxds::GrowZeroed(host_, block, capacity + 1, grown + 1);
      if (larger == nullptr) {
        host_.Free(block);
        Fail("Out of memory reading input stream");
        return nullptr;
      }
      block = larger;
      capacity = grown;
    }
    const std::size_t take = capacity - have;
    if (!in_.Read(block + have, take)) {
      host_.Free(block);
      Fail(kUnexpectedEnd);
      return nullptr;
    }
    have += take;
  }
  return block;
}

// Items that are not structures have no dynamic members, yet inside a dynamic array they still
// carry the 2-byte marker, which must then say so.
bool CxdsBinaryReader::ReadItemTrailer(const CxdsEntry& item, uint8_t* native, uint64_t end) {
  if (item.IsStructure()) return ReadDynamicPart(item, native, end);
  const long marker = in_.ReadU16();
  if (marker < 0) return Fail(kUnexpectedEnd);
  if (marker != cxds::kNoDynamicPart) return Fail("Bad node type in input stream");
  return true;
}

// Reads the blocks behind a structure's fixed part. A marker tells whether there are any; if so,
// each starts with its class, and an end marker closes the list.
bool CxdsBinaryReader::ReadDynamicPart(const CxdsEntry& structure, uint8_t* native, uint64_t end) {
  const long marker = in_.ReadU16();
  if (marker < 0) return Fail(kUnexpectedEnd);
  if (marker == cxds::kDynamicPartStart) {
    const auto& members = structure.dynamic_members;
    std::size_t next = 0;
    for (;;) {
      const long block_class = in_.ReadU16();
      if (block_class < 0) return Fail(kUnexpectedEnd);
      if (block_class == cxds::kDynamicPartEnd) break;
      if (block_class != cxds::kClassDynamicArray && block_class != cxds::kClassDynamicString) {
        return Fail("Bad node type in input stream");
      }
      // Blocks match members by class in field order; members of the other class are skipped.
      while (next < members.size() && members[next].type->type_class != block_class) ++next;
      if (next == members.size()) return Fail("Unexpected dynamic block in input stream");
      const CxdsDynamicMember& member = members[next++];
      const bool read = block_class == cxds::kClassDynamicArray ? ReadDynamicArray(member, native, end)
                                                                : ReadDynamicString(member, native, end);
      if (!read) return false;
    }
  } else if (marker != cxds::kNoDynamicPart) {
    return Fail("Bad node type in input stream");
  }
  // A dynamic array without a block holds no items, so its counter must say so.
  for (const CxdsDynamicMember& member : structure.dynamic_members) {
    if (member.type->type_class == cxds::kClassDynamicArray &&
        cxds::LoadPointer(native + member.native_offset) == nullptr &&
        !cxds::CheckArrayCount(host_, *member.field, native + member.native_count_offset, 0)) {
      return false;
    }
  }
  return true;
}

bool CxdsBinaryReader::ReadDynamicArray(const CxdsDynamicMember& member, uint8_t* native, uint64_t end) {
  const long width = in_.ReadU16();
  if (width < 0) return Fail(kUnexpectedEnd);
  if (!IsWidth(width)) return Fail("Bad node type in input stream");
  const int64_t count = in_.ReadValue(static_cast<unsigned>(width));
  if (count < 0) return Fail(kUnexpectedEnd);
  // The count appears twice in the stream, in the fixed part and in the block; they must agree
  // before items are read.
  if (!cxds::CheckArrayCount(host_, *member.field, native + member.native_count_offset,
                             static_cast<std::size_t>(count))) {
    return false;
  }
  // An empty block leaves the pointer null, the same as no block at all.
  if (count == 0) return true;
  uint8_t* items = ReadItems(member.type->ItemType(), static_cast<std::size_t>(count), true, end);
  if (items == nullptr) return false;
  // Stored only after the items were read completely. ReadItems frees its own block on failure, so
  // the structure never points to released memory.
  cxds::StorePointer(native + member.native_offset, items);
  return true;
}

// A block of length 0 still yields an allocated empty string, while a missing block leaves null,
// so receivers can tell the two apart.
bool CxdsBinaryReader::ReadDynamicString(const CxdsDynamicMember& member, uint8_t* native, uint64_t end) {
  const long width = in_.ReadU16();
  if (width < 0) return Fail(kUnexpectedEnd);
  if (!IsWidth(width)) return Fail("Bad node type in input stream");
  const int64_t length = in_.ReadValue(static_cast<unsigned>(width));
  if (length < 0) return Fail(kUnexpectedEnd);
  uint8_t* text = ReadBytes(static_cast<std::size_t>(length), end);
  if (text == nullptr) return false;
  // From here the text belongs to the structure and is released with it.
  cxds::StorePointer(native + member.native_offset, text);
  return true;
}
