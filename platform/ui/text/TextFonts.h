// ui::TextFonts: the one Pango context every measurement and drawing of interface text uses, so text
// has identical pixels on every machine: a private fontconfig configuration that names only the four
// DejaVu Sans files (nothing of the machine's own configuration), grey antialiasing, no hinting,
// hinted metrics off, glyph positions not rounded, sizes in pixels (a point of the context's user
// space), and the language fixed. The context carries no transform: metrics read from its layouts
// are the same whatever the scale a drawing context has.
//
// Made on first use and kept until the process exits (a font map is costly to build). Main thread
// only.
#pragma once

#include <pango/pango.h>

#include "platform/ui/text/Font.h"

namespace ui {

class TextFonts {
 public:
  // The shared context; null (logged once) when a DejaVu file is missing.
  static PangoContext* context();
  // A new description of the font's face at its laid-out size in pixels; the caller frees it.
  static PangoFontDescription* describe(Font font);
  // The font's size as it is laid out: between 1 and UI_MAXIMUM_FONT_POINTS (Pango keeps sizes as ints
  // of 1/1024 pixel, which a size from outside must not overflow); 1 for a size that is no number. Any
  // thread.
  static double laidOutPoints(Font font);
};

}  // namespace ui
