// Helpers of the data-stream tests: an in-memory host that records nodes and errors, native
// mirrors of the compiled-in definitions' records, and a little-endian byte builder for hand-made
// files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHandle.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsNativeData.h"

namespace xds_test {

// Native records of the compiled-in definitions, as handlers declare them.
struct Vector2 {
  float x;
  float y;
};
struct GestureTemplate {
  char* name;
  int32_t num_points;
  Vector2* points;
};
struct CreditEntry {
  char* text_string;
  char* font_name;
  float text_scale;
  char* alignment;
  float spacing_prefix;
  float spacing_suffix;
};
struct FontColour {
  uint8_t r, g, b, a;
};
struct FontCharacter {
  uint32_t character_key;
  uint16_t texture_index, left, top, right, bottom;
  int16_t left_offset, right_offset, vertical_offset;
};
struct FontPage {
  uint16_t page_id;
  uint16_t base_offset;
  int32_t num_characters;
  FontCharacter* characters;
  uint8_t ignore_page_for_height_calculation;
  char* generation_font_name;
  float generation_font_size;
  char* generation_characters_used;
  char* generation_texture_name;
  uint32_t generation_num_textures, generation_key, generation_cell_spacing, generation_bottom_pad,
      generation_top_pad, generation_left_pad, generation_right_pad, generation_hint_mode,
      generation_hint_option;
  int32_t generation_baseline_location;
  float generation_pixel_aspect_ratio;
  FontColour generation_col;
};
struct FontDescription {
  char font_name[32];
  char* texture_names;
  char* texture_path;
  int32_t num_character_pages;
  FontPage* character_pages;
};
struct StringEntry {
  char* name;
  char* value;
};
struct StringTable {
  uint32_t encoding;
  int32_t num_strings;
  StringEntry* strings;
};

// One node as a host saw it.
struct Node {
  uint16_t id;
  int size;
  bool had_data;
};

// A host over an input string and an output string. Nodes are recorded; `inspect` (when set) sees
// each node's data during the call. Allocations are counted so tests can check nothing leaks.
class MemoryHost : public CxdsHost {
 public:
  explicit MemoryHost(std::string input = "") : input(std::move(input)) {}

  long Read(void* buffer, std::size_t size) override {
    const std::size_t take = std::min(size, std::min(input.size() - position, read_piece));
    if (take == 0) return kEndOfData;
    std::memcpy(buffer, input.data() + position, take);
    position += take;
    return static_cast<long>(take);
  }
  std::size_t Write(const void* data, std::size_t size) override {
    if (fail_writes) return 0;
    output.append(static_cast<const char*>(data), size);
    return size;
  }
  bool WriteAt(std::size_t distance, const void* data, std::size_t size) override {
    if (distance > output.size()) return false;
    std::memcpy(output.data() + output.size() - distance, data, size);
    return true;
  }
  bool ProcessNode(uint16_t id, void* data, int size) override {
    nodes.push_back(Node{id, size, data != nullptr});
    if (inspect) inspect(id, data, size);
    return false;
  }
  void Error(const char* message) override { errors.emplace_back(message); }
  void* Allocate(void* block, std::size_t size) override {
    void* resized = std::realloc(block, size);
    if (block == nullptr && resized != nullptr) ++live_blocks;
    return resized;
  }
  void Free(void* block) override {
    if (block == nullptr) return;
    std::free(block);
    --live_blocks;
  }

  std::vector<uint16_t> NodeIds() const {
    std::vector<uint16_t> ids;
    for (const Node& node : nodes) ids.push_back(node.id);
    return ids;
  }

  std::string input;
  std::size_t position = 0;
  std::size_t read_piece = SIZE_MAX;  // largest piece one Read hands out
  std::string output;
  bool fail_writes = false;
  std::vector<Node> nodes;
  std::vector<std::string> errors;
  std::function<void(uint16_t, void*, int)> inspect;
  long live_blocks = 0;
};

// Little-endian bytes for hand-made streams.
class Bytes {
 public:
  Bytes& U8(uint32_t value) {
    data.push_back(static_cast<char>(value));
    return *this;
  }
  Bytes& U16(uint32_t value) { return U8(value).U8(value >> 8); }
  Bytes& U32(uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  Bytes& Text(const std::string& text) {
    data += text;
    return *this;
  }
  Bytes& F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return U32(bits);
  }
  std::size_t Size() const { return data.size(); }
  std::string data;
};

// A definition in memory.
inline std::vector<uint8_t> Definition(const VyrVector<uint8_t>& bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads `input` to its end against `definition` and returns the handle's outcome: true when the
// end node was reached.
inline bool ReadAll(MemoryHost& host, const uint8_t* definition, const char* name = "VyrStream") {
  std::unique_ptr<CxdsHandle> handle = CxdsHandle::Create(host, name, definition, 'r');
  if (handle == nullptr || !handle->Start()) return false;
  while (handle->ReadRecord()) {
  }
  return handle->IsEnded() && !handle->Failed();
}

}  // namespace xds_test
