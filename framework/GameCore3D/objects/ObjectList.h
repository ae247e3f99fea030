// ObjectList: a level's object list, loaded whole from its file. The file is a 20-byte header (the
// definition count and four table offsets from the file start), the 64-byte definitions, and a table
// of 32-bit attribute words; all little-endian. The loaded list keeps the file image and its offsets
// as they stand, and holds the definitions and attribute words as native values.
//
// Attribute sections: from a definition's start, a word 0 opens the section, (key, value) pairs
// follow (key = MathFuncs::stringHash of the name; value an int32 or a float's bits), a word 1 ends
// the readable part and a word -1 ends the table. A lookup walks at most kMaxAttributeWalk words.
//
// load() checks everything a reader touches: the header, the definition array (inside the file),
// each name field's terminator, each attribute start and the whole walk from it. A file that fails
// is refused with a log line. The third and fourth tables belong to the game: their offsets are kept
// unchecked, and the game reads them out of the image.
//
// Ownership: the caller owns the list; its definitions (and pointers to them) live as long as it.
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/GameCore3D/objects/ObjectDef.h"

class ObjectList {
 public:
  static constexpr uint32_t kHeaderSize = 20;
  static constexpr uint32_t kDefinitionSize = 64;
  static constexpr int kMaxAttributeWalk = 200;
  static constexpr uint32_t kSectionOpen = 0;
  static constexpr uint32_t kSectionClose = 1;
  static constexpr uint32_t kTableEnd = 0xFFFFFFFFu;

  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  // Reads and checks the file (an engine file name). Null, with a log line naming the file, when it
  // cannot be opened, is empty, reads short or is malformed.
  static std::unique_ptr<ObjectList> load(const char* path);
  // The same checks on bytes already in memory; `path` names them in log lines.
  static std::unique_ptr<ObjectList> loadFromBytes(const char* path, std::vector<uint8_t> bytes);

  // The value stored under `key` in the definition's attribute section: true with the value in
  // `out`; false with `default_value` in `out` when there is none (or `definition` is null).
  static bool getIntAttribute(const ObjectDef* definition, uint32_t key, int32_t* out, int32_t default_value);
  static bool getFloatAttribute(const ObjectDef* definition, uint32_t key, float* out, float default_value);

  int GetNumDefinitions() const { return static_cast<int>(definitions_.size()); }
  ObjectDef& GetDefinition(int index) { return definitions_[static_cast<std::size_t>(index)]; }
  const ObjectDef& GetDefinition(int index) const { return definitions_[static_cast<std::size_t>(index)]; }

  // The file as loaded, and the header's four offsets as stored (definitions, attribute words, the
  // game's third and fourth tables).
  const std::vector<uint8_t>& GetImage() const { return image_; }
  uint32_t GetTableOffset(int table) const { return table_offsets_[static_cast<std::size_t>(table)]; }

 private:
  ObjectList() = default;

  // What a walk from `start` found: the key's value, nothing, or a word it needed beyond the table.
  // With no key the walk reads everything any lookup could (the load-time check).
  enum class WalkResult { kFound, kNotFound, kOutOfBounds };
  WalkResult Walk(int start, std::optional<uint32_t> key, uint32_t* value) const;
  static bool LookUp(const ObjectDef* definition, uint32_t key, uint32_t* value);
  // False with `reason` when the image does not hold what readers will touch.
  bool ReadImage(const char** reason);

  std::vector<uint8_t> image_;
  uint32_t table_offsets_[4] = {};
  std::vector<ObjectDef> definitions_;
  std::vector<uint32_t> attribute_words_;
};
