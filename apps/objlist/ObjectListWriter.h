// ObjectListWriter: lays object definitions out as an object-list file, the binary image a level
// loads whole: a 20-byte header (count and four table offsets), 64-byte definitions, then the
// attribute word table. Each definition with attributes points at a section of words that opens
// with 0, holds (stringHash(name), value) pairs and closes with 1; identical sections are stored
// once and shared; the table ends with -1. The third and fourth tables are empty: their offsets
// hold the file size. All values are little-endian.
#pragma once

#include <string>
#include <vector>

#include "apps/objlist/ObjectListEntry.h"

class ObjectListWriter {
 public:
  // Longest names the definition's fixed fields hold, without their terminating zero.
  static constexpr std::size_t kMaxModelNameLength = 19;
  static constexpr std::size_t kMaxObjectNameLength = 7;
  // Attribute starts are 16-bit signed word indices.
  static constexpr std::size_t kMaxAttributeStart = 32767;

  ObjectListWriter() = delete;

  // Fills `bytes` with the file; false with `error` set when a name is too long, a type is
  // negative or a section would start beyond kMaxAttributeStart.
  static bool Write(const std::vector<ObjectListEntry>& entries, std::string& bytes, std::string& error);
};
