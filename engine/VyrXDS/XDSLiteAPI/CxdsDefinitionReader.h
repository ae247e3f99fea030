// CxdsDefinitionReader: reads stream definitions into a handle's entries: a whole compiled-in
// definition (header, definitions, end kind) or single definitions met inline in a data file. It
// checks every definition as it goes (ids in order, base types and record ids that exist, the
// num_ counter of every dynamic array) and lays out every type in both layouts.
//
// Errors go to the host's error callback and make the call fail; an entry that failed is not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CxdsBuffer;
class CxdsDefinitions;
class CxdsEntry;
class CxdsHost;

class CxdsDefinitionReader {
 public:
  // Types may be built from types at most this deep (structures within structures, arrays of
  // arrays); a deeper definition is refused so no reader or writer recurses without bound.
  static constexpr int kMaxTypeNesting = 32;
  // Largest fixed value a definition may describe, in either layout.
  static constexpr uint32_t kMaxFixedSize = 16u << 20;
  // Most dynamic members one structure may hold (its nested structures' included).
  static constexpr std::size_t kMaxDynamicMembers = 4096;
  // A whole definition is at most this long; measuring stops there.
  static constexpr std::size_t kMaxDefinitionLength = 1u << 24;

  CxdsDefinitionReader(CxdsHost& host, CxdsDefinitions& definitions);

  // Loads a whole definition of at most `length` bytes (header, definitions, end kind 0) and
  // closes the entries with its byte length and CRC-32.
  bool LoadDefinition(const uint8_t* definition, std::size_t length);

  // Reads the body of one definition of `kind` (1 to 8 and up; the kind itself already read).
  bool ReadDefinition(uint16_t kind, CxdsBuffer& in);

  // The byte length of a complete definition in memory, found by walking its definitions up to
  // the end kind; 0 when it is malformed within `limit` bytes.
  static std::size_t MeasureDefinition(const uint8_t* definition, std::size_t limit);
  // The CRC-32 of a complete definition in memory (the value data files written with it carry), or
  // 0 when it cannot be measured within `limit` bytes.
  static uint32_t DefinitionCrc(const uint8_t* definition, std::size_t limit);

 private:
  bool ReadStreamName(CxdsBuffer& in, uint32_t length);
  bool ReadRecord(CxdsBuffer& in, CxdsEntry& entry);
  bool ReadType(CxdsBuffer& in, CxdsEntry& entry);
  bool ReadElementOrAttribute(CxdsBuffer& in, CxdsEntry& entry);
  bool ReadStructure(CxdsBuffer& in, CxdsEntry& entry);
  bool ReadEnumeration(CxdsBuffer& in, CxdsEntry& entry);
  // Base type of an array, pointer or dynamic type: built-in or declared, not a record.
  const CxdsEntry* FindBaseType(uint16_t id);
  bool CheckDynamicArrayCounters(const CxdsEntry& structure);
  bool CollectDynamicMembers(CxdsEntry& structure);
  bool Add(std::unique_ptr<CxdsEntry> entry);
  bool Fail(const char* message);

  CxdsHost& host_;
  CxdsDefinitions& definitions_;
};
