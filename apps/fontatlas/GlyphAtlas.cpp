// GlyphAtlas: see GlyphAtlas.h.
#include "apps/fontatlas/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// Build renders each code point the face has into a Rendered, sorts indices by height, retries
// Pack on ever larger pages, and then copies the coverage into RGBA pixels. Pack writes the
// rectangles into the Rendered items themselves, which the copying step reads back. Because only
// indices are sorted, glyphs_ keeps the order of the given code points. The ascender has to be
// known before the glyph loop, since vertical offsets are measured from it.
constexpr uint32_t kLargestPage = 4096;

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// One rendered glyph before packing: its coverage rows and metrics.
struct Rendered {
  AtlasGlyph glyph;
  uint32_t width = 0;
  uint32_t rows = 0;
  // Exactly width * rows bytes, without gaps between rows.
  std::vector<uint8_t> coverage;
};

// Places cells of (width + 2 padding) by (rows + 2 padding) in shelves across a page of `size`;
// false when they do not fit its height.
bool Pack(std::vector<Rendered>& rendered, const std::vector<std::size_t>& order, uint32_t padding,
          uint32_t size) {
  // x and y are the corner of the next cell; shelf is the height of the tallest cell on the
  // current shelf, and so the step down to the next one.
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t shelf = 0;
  for (std::size_t index : order) {
    Rendered& item = rendered[index];
    const uint32_t cell_width = item.width + 2 * padding;
    const uint32_t cell_height = item.rows + 2 * padding;
    // A new shelf cannot help a cell wider than the page; without this test it would be placed
    // past the right edge.
    if (cell_width > size) return false;
    // On a 32-pixel page with padding 1, glyphs 10 wide take 12 each: two fit at x 0 and 12, and
    // the third would end at 36, so it opens a new shelf.
    if (x + cell_width > size) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + cell_height > size) return false;
    // The rectangle leaves out the padding, and right and bottom are exclusive: a first glyph of
    // 10 by 12 with padding 1 gets 1, 1, 11, 13.
    item.glyph.left = static_cast<uint16_t>(x + padding);
    item.glyph.top = static_cast<uint16_t>(y + padding);
    item.glyph.right = static_cast<uint16_t>(x + padding + item.width);
    item.glyph.bottom = static_cast<uint16_t>(y + padding + item.rows);
    x += cell_width;
    shelf = std::max(shelf, cell_height);
  }
  return true;
}

}  // namespace

// FT_LOAD_RENDER makes FT_Load_Glyph rasterise as well, so Build can read the slot's bitmap right
// after loading; the normal target gives one coverage byte per pixel.
int GlyphAtlas::LoadFlags() { return FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL; }

bool GlyphAtlas::Build(const std::string& face_path, uint32_t pixel_size,
                       const std::vector<uint32_t>& code_points, uint32_t padding, std::string& error) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) {
    error = "FreeType could not start";
    return false;
  }
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(raw_library);
  FT_Face raw_face = nullptr;
  if (FT_New_Face(library.get(), face_path.c_str(), 0, &raw_face) != 0) {
    error = "cannot load the face " + face_path;
    return false;
  }
  // Declared after library so that it is released first: FT_Done_FreeType also destroys the
  // library's faces, and closing one afterwards would touch freed memory.
  std::unique_ptr<FT_FaceRec_, FaceCloser> face(raw_face);
  if (FT_Set_Pixel_Sizes(face.get(), 0, pixel_size) != 0) {
    error = "the face has no size " + std::to_string(pixel_size);
    return false;
  }
  face_name_ = std::string(face->family_name != nullptr ? face->family_name : "") + " " +
               (face->style_name != nullptr ? face->style_name : "");
  // FreeType metrics are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel, so
  // 1190 (18.6 pixels) gives 19.
  ascender_ = static_cast<int32_t>((face->size->metrics.ascender + 32) >> 6);

  std::vector<Rendered> rendered;
  for (uint32_t code_point : code_points) {
    const FT_UInt index = FT_Get_Char_Index(face.get(), code_point);
    if (index == 0) continue;  // the face lacks it: no missing-glyph box
    if (FT_Load_Glyph(face.get(), index, LoadFlags()) != 0) {
      error = "cannot render code point " + std::to_string(code_point);
      return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Rendered item;
    item.width = bitmap.width;
    item.rows = bitmap.rows;
    const int32_t advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    item.glyph.code_point = code_point;
    item.glyph.left_offset = static_cast<int16_t>(slot->bitmap_left);
    // What remains of the advance: 12 with a bearing of 1 and a width of 9 leaves 2.
    item.glyph.right_offset =
        static_cast<int16_t>(advance - slot->bitmap_left - static_cast<int32_t>(bitmap.width));
    item.glyph.vertical_offset = static_cast<int16_t>(slot->bitmap_top - ascender_);
    // The slot is overwritten by the next load, so the coverage is copied out. A blank glyph such
    // as a space copies nothing but is still kept for its advance.
    item.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    for (uint32_t row = 0; row < bitmap.rows; ++row) {
      // pitch is the byte step between rows, which may exceed the width or be negative, hence the
      // signed arithmetic and the copy row by row.
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      std::copy(source, source + bitmap.width,
                item.coverage.begin() + static_cast<std::ptrdiff_t>(row * bitmap.width));
    }
    rendered.push_back(std::move(item));
  }

  // Tallest first, then by code point, so equal inputs pack identically.
  std::vector<std::size_t> order(rendered.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rendered[a].rows > rendered[b].rows; });
  size_ = 32;
  // Each try starts over and overwrites the rectangles of the failed one.
  while (!Pack(rendered, order, padding, size_)) {
    size_ *= 2;
    if (size_ > kLargestPage) {
      error = "the glyphs do not fit a 4096-pixel page";
      return false;
    }
  }

  // Zero alpha everywhere keeps the padding clear; only glyph rectangles are written below.
  pixels_.assign(static_cast<std::size_t>(size_) * size_ * 4, 0);
  glyphs_.clear();
  for (const Rendered& item : rendered) {
    for (uint32_t row = 0; row < item.rows; ++row) {
      for (uint32_t column = 0; column < item.width; ++column) {
        const std::size_t at =
            (static_cast<std::size_t>(item.glyph.top + row) * size_ + item.glyph.left + column) * 4;
        pixels_[at] = pixels_[at + 1] = pixels_[at + 2] = 255;
        pixels_[at + 3] = item.coverage[static_cast<std::size_t>(row) * item.width + column];
      }
    }
    glyphs_.push_back(item.glyph);
  }
  return true;
}
