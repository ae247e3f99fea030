// WordPainter: writes words on a generated image: the DejaVu Sans Bold face (kFace) rendered by
// FreeType, white over a dark outline, centred. One line is as large as fits in 90% of the width
// and the given share of the height; several lines share one size, the largest at which every line
// fits its row (an equal share of the height). Glyphs are rendered at the image's own pixel size, so
// the normal image and its double-size twin are both sharp. Words are ASCII; other bytes draw
// nothing.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

class WordPainter {
 public:
  WordPainter() = delete;

  static constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Share of a row's height the letters of several lines may take.
  static constexpr double kLinesFill = 0.7;

  // Draws one line onto `cr`'s image surface, in the box of `width` by `height` units from the
  // current origin, at `scale` pixels per unit, letters at most `fill` of the height. False with
  // `error` when the face cannot be read.
  static bool Paint(cairo_t* cr, double width, double height, double scale, const std::string& words,
                    std::string& error, double fill = 0.5);
  // Draws the lines, top to bottom, one row each.
  static bool PaintLines(cairo_t* cr, double width, double height, double scale,
                         const std::vector<std::string>& lines, std::string& error);
};
