// WordPainter: writes one line of words across the middle of a generated image: the DejaVu Sans
// Bold face (kFace) rendered by FreeType, white over a dark outline, as large as fits in 90% of the
// width and half the height, centred. Glyphs are rendered at the image's own pixel size, so the
// normal image and its double-size twin are both sharp. Words are ASCII; other bytes draw nothing.
#pragma once

#include <cairo.h>

#include <string>

class WordPainter {
 public:
  WordPainter() = delete;

  static constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Draws onto `cr`'s image surface, whose image is `width` by `height` units at `scale` pixels per
  // unit. False with `error` when the face cannot be read.
  static bool Paint(cairo_t* cr, double width, double height, double scale, const std::string& words,
                    std::string& error);
};
