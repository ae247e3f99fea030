// The private font configuration and the shared Pango context.
#include "platform/ui/text/TextFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/plat/system/Log.h"
#include "platform/ui/core/config.h"

#ifndef UI_DEJAVU_DIRECTORY
#define UI_DEJAVU_DIRECTORY "/usr/share/fonts/truetype/dejavu/"
#endif

namespace ui {
namespace {

constexpr double kMaximumPoints = UI_MAXIMUM_FONT_POINTS;

constexpr const char* kFaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                      "DejaVuSans-BoldOblique.ttf"};

PangoContext* makeContext() {
  FcConfig* config = FcConfigCreate();
  for (const char* file : kFaceFiles) {
    const std::string path = std::string(UI_DEJAVU_DIRECTORY) + file;
    if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str())) == FcFalse) {
      plat::Log("ui: the font file %s is missing (fonts-dejavu-core, fonts-dejavu-extra); text is not drawn",
                path.c_str());
      FcConfigDestroy(config);
      return nullptr;
    }
  }
  PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  PangoContext* context = pango_font_map_create_context(fontMap);
  g_object_unref(fontMap);  // the context holds its own reference
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string("en-us"));
  pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
  return context;
}

}  // namespace

PangoContext* TextFonts::context() {
  // Never freed: Pango matches and sorts each new font on threads of its own, which read the font map
  // and release their work into it whenever they finish, and nothing lets the process wait for them.
  // Freed at exit, the font map could go while one of them still reads it.
  static PangoContext* const shared = makeContext();
  return shared;
}

PangoFontDescription* TextFonts::describe(Font font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, "DejaVu Sans");
  const bool bold = font.style == Font::Style::Bold || font.style == Font::Style::BoldItalic;
  const bool oblique = font.style == Font::Style::Italic || font.style == Font::Style::BoldItalic;
  pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, oblique ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, laidOutPoints(font) * PANGO_SCALE);
  return description;
}

double TextFonts::laidOutPoints(Font font) {
  return std::isfinite(font.pointSize) ? std::clamp(font.pointSize, 1.0, kMaximumPoints) : 1.0;
}

}  // namespace ui

// fontconfig keeps the character sets it reads from font files added by name until the process
// ends (a leak of the library's, a few kilobytes once); LeakSanitizer is told not to report them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
