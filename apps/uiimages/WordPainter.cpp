// WordPainter: FreeType glyphs as cairo masks.
#include "apps/uiimages/WordPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "apps/uiimages/CairoHandles.h"

namespace {

// FT_Library and FT_Face are themselves pointers to record types, so a unique_ptr over the record
// type with these closers holds the FreeType handle itself.
struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Mask = std::unique_ptr<cairo_surface_t, SurfaceCloser>;

// A glyph ready to be stamped: x and y are the mask's top left corner in pixels from the caller's
// origin. It owns its mask because FreeType reuses the face's one glyph slot at the next load.
struct PlacedGlyph {
  Mask mask;
  double x;
  double y;
};

// The advance of the words at the face's current size, in pixels.
double Advance(FT_Face face, const std::string& words) {
  double advance = 0;
  for (unsigned char c : words) {
    // Advances are in 64ths of a pixel. Characters skipped here are skipped by PaintLine too, so
    // the width used for centring matches what is drawn.
    if (c < 128 && FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) advance += face->glyph->advance.x / 64.0;
  }
  return advance;
}

// The rendered glyph as an alpha mask (cairo rows are padded to its stride).
Mask GlyphMask(const FT_Bitmap& bitmap) {
  Mask mask(cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(bitmap.width),
                                       static_cast<int>(bitmap.rows)));
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // Rows are copied one by one because the two row lengths can differ: a glyph 5 pixels wide has
    // a cairo stride of 8.
    std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride,
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, bitmap.width);
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

// The library with the face opened; null members when it could not be.
struct Face {
  // The order matters: members are destroyed last to first, so the face is closed before the
  // library, which would otherwise free it first.
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library;
  std::unique_ptr<FT_FaceRec_, FaceCloser> face;
};

bool OpenFace(Face& opened, std::string& error) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) {
    error = "FreeType did not start";
    return false;
  }
  opened.library.reset(raw_library);
  FT_Face raw_face = nullptr;
  if (FT_New_Face(opened.library.get(), WordPainter::kFace, 0, &raw_face) != 0) {
    error = std::string("cannot read the face ") + WordPainter::kFace;
    return false;
  }
  opened.face.reset(raw_face);
  return true;
}

// The pixel size at which the words fit 90% of the width and `fill` of the height.
double FittingSize(FT_Face face, double pixel_width, double pixel_height, const std::string& words,
                   double fill) {
  constexpr unsigned kMeasureSize = 64;
  FT_Set_Pixel_Sizes(face, 0, kMeasureSize);
  const double measured = Advance(face, words);
  // Width grows in proportion to size, so one measurement is enough. Words 320 pixels wide at 64,
  // in a box 200 by 60 with fill 0.5, could be 64 * 200 * 0.9 / 320 = 36 by width but 30 by
  // height, giving 30. Words with no advance skip the division.
  return std::min(pixel_height * fill, measured > 0 ? kMeasureSize * pixel_width * 0.9 / measured : 1.0);
}

// Paints the words at `size` pixels, centred in the pixel box at `top` of `pixel_width` by
// `pixel_height`, below and right of the caller's origin.
void PaintLine(cairo_t* cr, FT_Face face, double size, double top, double pixel_width, double pixel_height,
               const std::string& words) {
  // Needed even after FittingSize, which leaves the face at its measuring size.
  FT_Set_Pixel_Sizes(face, 0, std::max(1u, static_cast<unsigned>(std::lround(size))));
  const double ascender = face->size->metrics.ascender / 64.0;
  const double descender = face->size->metrics.descender / 64.0;
  double pen_x = std::round((pixel_width - Advance(face, words)) / 2);
  // The descender is negative. With ascender 30, descender -8 and a height of 60 the baseline is
  // 41, so the letters span 11 to 49 with equal room above and below.
  const double baseline = std::round(top + (pixel_height + ascender + descender) / 2);
  std::vector<PlacedGlyph> glyphs;
  for (unsigned char c : words) {
    if (c >= 128 || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    // A space has no bitmap but still moves the pen below.
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
      glyphs.push_back({GlyphMask(slot->bitmap), pen_x + slot->bitmap_left, baseline - slot->bitmap_top});
    }
    pen_x += slot->advance.x / 64.0;
  }

  // Glyph masks are in pixels: keep only where the caller's drawing starts.
  double origin_x = 0, origin_y = 0;
  // The origin is converted while the caller's matrix is in force; the identity matrix then drops
  // its scale, which the glyph size already includes. At scale 2, an origin of (6, 31) units
  // becomes pixel (12, 62).
  cairo_user_to_device(cr, &origin_x, &origin_y);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_translate(cr, std::round(origin_x), std::round(origin_y));
  // At size 30 this is 2, so each glyph is stamped nine times at offsets -2, 0 and 2. The minimum
  // of 1 also keeps the loops' step above zero.
  const double outline = std::max(1.0, std::round(size / 14));
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  for (const PlacedGlyph& glyph : glyphs) {
    for (double dx = -outline; dx <= outline; dx += outline) {
      for (double dy = -outline; dy <= outline; dy += outline)
        cairo_mask_surface(cr, glyph.mask.get(), glyph.x + dx, glyph.y + dy);
    }
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  // White goes on only after every outline, so no letter's outline darkens its neighbour.
  for (const PlacedGlyph& glyph : glyphs) cairo_mask_surface(cr, glyph.mask.get(), glyph.x, glyph.y);
  cairo_restore(cr);
}

}  // namespace

bool WordPainter::Paint(cairo_t* cr, double width, double height, double scale, const std::string& words,
                        std::string& error, double fill) {
  Face opened;
  if (!OpenFace(opened, error)) return false;
  const double pixel_width = width * scale;
  const double pixel_height = height * scale;
  const double size = FittingSize(opened.face.get(), pixel_width, pixel_height, words, fill);
  PaintLine(cr, opened.face.get(), size, 0, pixel_width, pixel_height, words);
  return true;
}

bool WordPainter::PaintLines(cairo_t* cr, double width, double height, double scale,
                             const std::vector<std::string>& lines, std::string& error) {
  if (lines.empty()) return true;
  Face opened;
  if (!OpenFace(opened, error)) return false;
  const double pixel_width = width * scale;
  const double row = height * scale / static_cast<double>(lines.size());
  // Only a starting bound: each line can lower it, and the tightest one sets the size for all.
  // Three lines in 60 units at scale 2 have rows of 40 pixels, so at most 28.
  double size = row;
  for (const std::string& line : lines) {
    size = std::min(size, FittingSize(opened.face.get(), pixel_width, row, line, kLinesFill));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    PaintLine(cr, opened.face.get(), size, row * static_cast<double>(i), pixel_width, row, lines[i]);
  }
  return true;
}
