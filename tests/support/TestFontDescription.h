// Test support: a font description built in memory (no file, no textures), with pages of glyphs
// whose metrics the test chooses. The description stays valid while the object lives; pages can
// be changed after a font was built from it to watch what the font searches.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/VyrGfx/VyrFontRecords.h"

namespace test_support {

// A glyph from its texture rectangle and offsets.
inline VYR_FONT_CHARACTER Glyph(uint32_t key, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom,
                                int16_t left_offset = 0, int16_t right_offset = 0,
                                int16_t vertical_offset = 0) {
  return VYR_FONT_CHARACTER{key, 0, left, top, right, bottom, left_offset, right_offset, vertical_offset};
}

class TestFontDescription {
 public:
  // Appends a page; earlier pages stay where they are.
  void AddPage(uint16_t page_id, std::vector<VYR_FONT_CHARACTER> glyphs) {
    glyphs_.push_back(std::move(glyphs));
    VYR_FONT_CHARACTER_PAGE page{};
    page.page_id = page_id;
    page.num_characters = static_cast<int32_t>(glyphs_.back().size());
    page.characters = glyphs_.back().data();
    pages_.push_back(page);
    description_.num_character_pages = static_cast<int32_t>(pages_.size());
    description_.character_pages = pages_.data();
  }
  VYR_FONT_DESCRIPTION* Get() { return &description_; }
  VYR_FONT_CHARACTER_PAGE& Page(std::size_t index) { return pages_[index]; }
  // "a,b" (null for none); the strings must outlive the description.
  void SetTextures(char* names, char* path) {
    description_.texture_names = names;
    description_.texture_path = path;
  }

 private:
  std::deque<std::vector<VYR_FONT_CHARACTER>> glyphs_;
  std::vector<VYR_FONT_CHARACTER_PAGE> pages_;
  VYR_FONT_DESCRIPTION description_{};
};

}  // namespace test_support
