// GlyphAtlas: renders the glyphs of one face at one pixel size with FreeType and packs them into a
// single RGBA page (white, coverage in alpha), recording per glyph what the engine's bitmap fonts
// need: the rectangle in the page, the left bearing, the rest of the advance and the vertical
// offset, which is minus the pixels from the line top (the face's ascender) down to the glyph top.
// A glyph's advance is then right - left + left_offset + right_offset, FreeType's rounded advance,
// and its height from the line top to the glyph's bottom, so the tallest includes descenders.
//
// Code points the face lacks are left out. Glyphs are packed in shelves, tallest first, with
// `padding` clear pixels around each; the page is the smallest square power of two that holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AtlasGlyph {
  uint32_t code_point = 0;
  uint16_t left = 0, top = 0, right = 0, bottom = 0;
  int16_t left_offset = 0, right_offset = 0, vertical_offset = 0;
};

class GlyphAtlas {
 public:
  // FreeType load flags the atlas renders with; tests measure advances with the same.
  static int LoadFlags();

  // Renders and packs; false with `error` when the face cannot be loaded or the glyphs do not fit
  // a 4096-pixel page.
  bool Build(const std::string& face_path, uint32_t pixel_size, const std::vector<uint32_t>& code_points,
             uint32_t padding, std::string& error);

  const std::vector<AtlasGlyph>& glyphs() const { return glyphs_; }
  uint32_t width() const { return size_; }
  uint32_t height() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // "Family Style" of the face, and its ascender in pixels.
  const std::string& face_name() const { return face_name_; }
  int32_t ascender() const { return ascender_; }

 private:
  std::vector<AtlasGlyph> glyphs_;
  std::vector<uint8_t> pixels_;
  uint32_t size_ = 0;
  std::string face_name_;
  int32_t ascender_ = 0;
};
