// CxdsBinaryReader: reads the binary form of a data stream, one top-level node per call, and hands
// every node to the host in file order: a record's id (no data), then its children (elements and
// attributes with their native values, nested records), top-level opaque blocks, and the end node.
//
// Every count in the file is checked against the bytes its record still holds, blocks grow only as
// data actually arrives, and records and types nest to a fixed depth, so malformed input fails
// with a message instead of exhausting memory or the stack.
#pragma once

#include <cstddef>
#include <cstdint>

class CxdsBuffer;
struct CxdsDynamicMember;
class CxdsDefinitionReader;
class CxdsDefinitions;
class CxdsEntry;
class CxdsHost;

class CxdsBinaryReader {
 public:
  enum class Result { kMore, kEnd, kFailed };

  // Records may nest this deep within a top-level record.
  static constexpr int kMaxRecordNesting = 32;

  CxdsBinaryReader(CxdsHost& host, CxdsBuffer& in, CxdsDefinitions& definitions,
                   CxdsDefinitionReader& definition_reader);

  // Reads one top-level node and everything under it.
  Result ReadNode();

 private:
  // Reads a record's length in `width` bytes, announces the record and reads its children.
  bool ReadRecord(uint16_t id, unsigned width, int depth);
  bool ReadChild(uint64_t end, int depth);
  // Reads the value of an element or attribute and delivers it.
  bool ReadValueNode(const CxdsEntry& entry, uint64_t end);
  // Reads `count` items of `item` into a block that grows as data arrives (one zero byte after the
  // items). Structure items' dynamic parts follow all fixed parts (at node level) or each item's
  // fixed part (`interleaved`, in a dynamic array block, where other items carry a u16 0). On
  // failure the block and everything read into it is released and the result is null.
  uint8_t* ReadItems(const CxdsEntry& item, std::size_t count, bool interleaved, uint64_t end);
  // Reads `count` bytes into a block with one zero byte after them.
  uint8_t* ReadBytes(std::size_t count, uint64_t end);
  bool ReadFixed(const CxdsEntry& type, uint8_t* native, uint64_t end);
  // A structure item's dynamic part, or the u16 0 that stands for it.
  bool ReadDynamicPart(const CxdsEntry& structure, uint8_t* native, uint64_t end);
  bool ReadItemTrailer(const CxdsEntry& item, uint8_t* native, uint64_t end);
  bool ReadDynamicArray(const CxdsDynamicMember& member, uint8_t* native, uint64_t end);
  bool ReadDynamicString(const CxdsDynamicMember& member, uint8_t* native, uint64_t end);
  // False (with a message) when `count` items of at least `item_bytes` bytes cannot fit before `end`.
  bool Fits(uint64_t count, uint64_t item_bytes, uint64_t end);
  bool Deliver(uint16_t id, const CxdsEntry* entry, void* data, int size);
  bool Fail(const char* message);

  CxdsHost& host_;
  CxdsBuffer& in_;
  CxdsDefinitions& definitions_;
  CxdsDefinitionReader& definition_reader_;
};
