// ObjectListWriter: see ObjectListWriter.h.
#include "apps/objlist/ObjectListWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>

#include "framework/GameCore3D/math/MathFuncs.h"

namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kDefinitionSize = 64;
// Both text fields include a terminating zero, hence the limits of 19 and 7 bytes that CheckNames
// applies.
constexpr std::size_t kModelFieldSize = 20;
constexpr std::size_t kNameFieldSize = 8;
constexpr uint32_t kSectionOpen = 0;
constexpr uint32_t kSectionClose = 1;
constexpr uint32_t kTableEnd = 0xFFFFFFFFu;

// The Put functions overwrite bytes in place, low byte first, and do not grow the string, so it
// must already have its full size.
void PutLittle16(std::string& out, std::size_t at, uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

void PutLittle32(std::string& out, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& out, std::size_t at, float value) {
  PutLittle32(out, at, std::bit_cast<uint32_t>(value));
}

// Writes no terminating zero. It relies on the zero-filled buffer and on CheckNames having left at
// least one byte of the field free.
void PutText(std::string& out, std::size_t at, const std::string& text) {
  std::memcpy(out.data() + at, text.data(), text.size());
}

// A definition with the single integer attribute of value 5 becomes four words: 0, the name's
// hash, 5, 1. Float values are stored as their bit pattern, and nothing in the words tells the two
// kinds apart.
std::vector<uint32_t> SectionWords(const ObjectListEntry& entry) {
  std::vector<uint32_t> words{kSectionOpen};
  for (const ObjectListAttribute& attribute : entry.attributes) {
    words.push_back(MathFuncs::stringHash(attribute.name.c_str()));
    words.push_back(attribute.is_float ? std::bit_cast<uint32_t>(attribute.float_value)
                                       : static_cast<uint32_t>(attribute.int_value));
  }
  words.push_back(kSectionClose);
  return words;
}

bool CheckNames(const ObjectListEntry& entry, std::size_t index, std::string& error) {
  const std::string where = "definition " + std::to_string(index) + " (" + entry.name + "): ";
  if (entry.model.size() > ObjectListWriter::kMaxModelNameLength) {
    error = where + "model or texture name \"" + entry.model + "\" is longer than 19 bytes";
    return false;
  }
  if (entry.name.size() > ObjectListWriter::kMaxObjectNameLength) {
    error = where + "object name is longer than 7 bytes";
    return false;
  }
  if (entry.type < 0) {
    error = where + "negative type";
    return false;
  }
  return true;
}

}  // namespace

bool ObjectListWriter::Write(const std::vector<ObjectListEntry>& entries, std::string& bytes,
                             std::string& error) {
  // All checks here and in the table loop come before bytes is assigned, so a failed call leaves
  // the caller's bytes as they were.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!CheckNames(entries[i], i, error)) return false;
  }

  // The word table: shared sections, each definition's start (or -1).
  std::vector<uint32_t> table;
  // Maps the full contents of a section to the word index where it starts in the table.
  std::map<std::vector<uint32_t>, std::size_t> section_starts;
  std::vector<int16_t> starts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].attributes.empty()) {
      // Marks a definition without attributes; it is stored as 0xFFFF.
      starts.push_back(-1);
      continue;
    }
    std::vector<uint32_t> words = SectionWords(entries[i]);
    // Offers the current end of the table as the start; if the same words are already known, the
    // earlier start is returned instead. If the first two definitions share a four-word section,
    // both start at 0, and a different third one starts at 4.
    auto [found, is_new] = section_starts.try_emplace(words, table.size());
    // Must come before the cast to int16_t, which would otherwise turn a larger start negative.
    // Only the start is limited; a section's words may run past the limit.
    if (found->second > kMaxAttributeStart) {
      error = "definition " + std::to_string(i) + " (" + entries[i].name +
              "): its attributes would start beyond word 32767";
      return false;
    }
    if (is_new) table.insert(table.end(), words.begin(), words.end());
    starts.push_back(static_cast<int16_t>(found->second));
  }
  // Added even when no definition has attributes, so the table has at least one word.
  table.push_back(kTableEnd);

  const std::size_t definitions_at = kHeaderSize;
  // Two definitions sharing one four-word section put the table at 20 + 2 * 64 = 148, and with the
  // end word the file is 148 + 5 * 4 = 168 bytes long.
  const std::size_t table_at = definitions_at + entries.size() * kDefinitionSize;
  const std::size_t file_size = table_at + table.size() * 4;
  // The zero fill supplies the terminators of the text fields and the two bytes at offset 6 of
  // each definition, which are not written below.
  bytes.assign(file_size, '\0');
  PutLittle32(bytes, 0, static_cast<uint32_t>(entries.size()));
  PutLittle32(bytes, 4, static_cast<uint32_t>(definitions_at));
  PutLittle32(bytes, 8, static_cast<uint32_t>(table_at));
  PutLittle32(bytes, 12, static_cast<uint32_t>(file_size));
  PutLittle32(bytes, 16, static_cast<uint32_t>(file_size));

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ObjectListEntry& entry = entries[i];
    const std::size_t at = definitions_at + i * kDefinitionSize;
    PutLittle16(bytes, at + 0, static_cast<uint16_t>(entry.type));
    PutLittle16(bytes, at + 2, 0);  // flags: free to activate
    PutLittle16(bytes, at + 4, static_cast<uint16_t>(starts[i]));
    PutFloat(bytes, at + 8, entry.scale);
    for (int axis = 0; axis < 3; ++axis) {
      PutFloat(bytes, at + 12 + 4 * axis, entry.position[axis]);
      PutFloat(bytes, at + 24 + 4 * axis, entry.further[axis]);
    }
    PutText(bytes, at + 36, entry.model);
    PutText(bytes, at + 36 + kModelFieldSize, entry.name);
    static_assert(36 + kModelFieldSize + kNameFieldSize == kDefinitionSize);
  }
  for (std::size_t w = 0; w < table.size(); ++w) PutLittle32(bytes, table_at + 4 * w, table[w]);
  return true;
}
