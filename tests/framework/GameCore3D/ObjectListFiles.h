// Test support of the object-list suites: object-list files written with the objlist tool's
// writer, byte patches for malformed variants, and raw attribute-word tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/objlist/ObjectListWriter.h"
#include "framework/GameCore3D/objects/ObjectList.h"

namespace objlist_test {

inline ObjectListEntry Entry(int16_t type, float x, float y, float z, const std::string& model = "NoModel",
                             const std::string& name = "obj") {
  ObjectListEntry entry;
  entry.type = type;
  entry.position = {x, y, z};
  entry.model = model;
  entry.name = name;
  return entry;
}

inline ObjectListAttribute IntAttribute(const std::string& name, int32_t value) {
  ObjectListAttribute attribute;
  attribute.name = name;
  attribute.int_value = value;
  return attribute;
}

inline ObjectListAttribute FloatAttribute(const std::string& name, float value) {
  ObjectListAttribute attribute;
  attribute.name = name;
  attribute.is_float = true;
  attribute.float_value = value;
  return attribute;
}

inline std::vector<uint8_t> Write(const std::vector<ObjectListEntry>& entries) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ObjectListWriter::Write(entries, bytes, error)) << error;
  return {bytes.begin(), bytes.end()};
}

inline void Put32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void Put16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Byte offset of definition `index`'s record in a writer-made file.
inline std::size_t DefinitionAt(int index) { return ObjectList::kHeaderSize + ObjectList::kDefinitionSize * index; }

// A file of one definition (no model) whose attribute start is 0 over exactly `words`.
inline std::vector<uint8_t> WithWords(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes = Write({Entry(0, 0, 0, 0)});
  const std::size_t table_at = bytes.size() - 4;  // the writer's table is the lone end word
  bytes.resize(table_at + 4 * words.size());
  for (std::size_t i = 0; i < words.size(); ++i) Put32(bytes, table_at + 4 * i, static_cast<uint32_t>(words[i]));
  Put16(bytes, DefinitionAt(0) + 4, 0);
  return bytes;
}

inline std::unique_ptr<ObjectList> Load(std::vector<uint8_t> bytes) {
  return ObjectList::loadFromBytes("test.bin", std::move(bytes));
}

}  // namespace objlist_test
