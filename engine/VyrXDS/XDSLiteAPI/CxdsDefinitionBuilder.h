// CxdsDefinitionBuilder: writes a stream definition (the compact binary form the readers load):
// the header, the stream name, then records, types, elements and attributes in declaration order,
// each taking the next id from 256 on, and the end kind. The compiled-in definitions are built with
// it; tests build malformed ones with its raw calls.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

class CxdsDefinitionBuilder {
 public:
  struct Field {
    const char* name;
    uint16_t type;
    uint16_t count = 1;
  };

  explicit CxdsDefinitionBuilder(const char* stream_name);

  // Each returns the id it gave the entry.
  uint16_t Record(const char* name, uint8_t length_width);
  uint16_t Structure(const char* name, std::initializer_list<Field> fields);
  // A dynamic string over characters with a `length_width`-byte length prefix.
  uint16_t DynamicString(const char* name, uint8_t length_width = 2);
  // A dynamic array of `base` with a `count_width`-byte count prefix.
  uint16_t DynamicArray(const char* name, uint16_t base, uint8_t count_width = 2);
  // An array of `base` with a `count_width`-byte count prefix.
  uint16_t Array(const char* name, uint16_t base, uint8_t count_width = 2);
  // An array of exactly `count` items of `base`.
  uint16_t FixedArray(const char* name, uint16_t base, uint16_t count);
  uint16_t Element(const char* name, uint16_t base, uint16_t record = 0);
  uint16_t Attribute(const char* name, uint16_t base, uint16_t record);
  // A type of `type_class` whose class parameters are the given bytes, as they are stored.
  uint16_t Type(const char* name, uint16_t type_class, std::initializer_list<uint8_t> parameters);

  // Sets the id the next entry takes; tests use any value.
  void SetNextId(uint16_t id) { next_id_ = id; }
  // A definition of `kind` with `body` stored after its length field.
  void Raw(uint16_t kind, const VyrVector<uint8_t>& body);

  // Appends the end kind and returns the whole definition.
  VyrVector<uint8_t> Finish();

 private:
  // Starts an entry body: tag name and id.
  VyrVector<uint8_t> Begin(const char* name);
  uint16_t Emit(uint16_t kind, const VyrVector<uint8_t>& body);

  VyrVector<uint8_t> bytes_;
  uint16_t next_id_ = cxds::kFirstDeclaredId;
};
