// FontStreamText: see FontStreamText.h.
#include "apps/fontatlas/FontStreamText.h"

#include <cstdio>

namespace {

// Builds the XML of a single-page font by appending to one string, from the header to the closing
// stream tag. Write checks the font name first, then emits the font entry, its one character page
// with an entry per glyph, and the settings the page was generated with. Indentation depths are
// passed by hand and have to follow the nesting of the elements.
constexpr std::size_t kFontNameField = 32;

// Text values are escaped as the data-stream writer does: CDATA when they hold markup characters.
std::string TextValue(const std::string& text) {
  // "Sans" passes unchanged, while "A&B" becomes "<![CDATA[A&B]]>".
  return text.find_first_of("<>&") == std::string::npos ? text : "<![CDATA[" + text + "]]>";
}

// Accumulates the output, with depth as the number of leading tabs. It does not track open
// elements, so each Open needs a Close with the same depth and name.
class Lines {
 public:
  void Open(int depth, const char* name) { text += std::string(depth, '\t') + "<" + name + ">\n"; }
  void Close(int depth, const char* name) { text += std::string(depth, '\t') + "</" + name + ">\n"; }
  void Value(int depth, const char* name, const std::string& value) {
    text += std::string(depth, '\t') + "<" + name + ">" + value + "</" + name + ">\n";
  }
  void Unsigned(int depth, const char* name, uint32_t value) { Value(depth, name, std::to_string(value)); }
  void Signed(int depth, const char* name, int32_t value) { Value(depth, name, std::to_string(value)); }
  void Float(int depth, const char* name, float value) {
    char buffer[64];
    // "%f" gives six decimals, so 1.0 becomes "1.000000". The largest float has 39 digits before
    // the point, which with sign, point and decimals makes 47 characters and fits the buffer.
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    Value(depth, name, buffer);
  }
  std::string text;
};

void WriteGlyph(Lines& out, const AtlasGlyph& glyph) {
  // Follows from Write opening "characters" at depth 6: entries sit at 7 and their fields at 8.
  constexpr int kDepth = 8;
  out.Open(kDepth - 1, "entry");
  out.Unsigned(kDepth, "character_key", glyph.code_point);
  out.Unsigned(kDepth, "texture_index", 0);
  out.Unsigned(kDepth, "left", glyph.left);
  out.Unsigned(kDepth, "top", glyph.top);
  out.Unsigned(kDepth, "right", glyph.right);
  out.Unsigned(kDepth, "bottom", glyph.bottom);
  out.Signed(kDepth, "left_offset", glyph.left_offset);
  out.Signed(kDepth, "right_offset", glyph.right_offset);
  out.Signed(kDepth, "vertical_offset", glyph.vertical_offset);
  out.Close(kDepth - 1, "entry");
}

}  // namespace

bool FontStreamText::Write(const GlyphAtlas& atlas, const FontStreamSettings& settings, std::string& text,
                           std::string& error) {
  // The length counts bytes, not characters, so a UTF-8 name with accents reaches the limit
  // sooner.
  if (settings.font_name.empty() || settings.font_name.size() >= kFontNameField) {
    error = "the font name must have 1 to 31 bytes";
    return false;
  }
  Lines out;
  out.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VyrStream>\n";
  out.Open(1, "fonts");
  out.Open(2, "font_descriptions");
  out.Open(3, "entry");
  out.Value(4, "font_name", TextValue(settings.font_name));
  out.Value(4, "texture_names", TextValue(settings.texture_name));
  out.Value(4, "texture_path", TextValue(settings.texture_path));
  out.Open(4, "character_pages");
  out.Open(5, "entry");
  out.Unsigned(6, "page_id", 0);
  out.Unsigned(6, "base_offset", 0);
  // Without glyphs the element opens and closes on one line instead of spanning two.
  if (atlas.glyphs().empty()) {
    out.Value(6, "characters", "");
  } else {
    out.Open(6, "characters");
    for (const AtlasGlyph& glyph : atlas.glyphs()) WriteGlyph(out, glyph);
    out.Close(6, "characters");
  }
  out.Unsigned(6, "ignore_page_for_height_calculation", 0);
  out.Value(6, "generation_font_name", TextValue(atlas.face_name()));
  out.Float(6, "generation_font_size", settings.pixel_size);
  out.Value(6, "generation_characters_used", TextValue(settings.characters));
  out.Value(6, "generation_texture_name", TextValue(settings.texture_name));
  out.Unsigned(6, "generation_num_textures", 1);
  out.Unsigned(6, "generation_key", 0);
  out.Unsigned(6, "generation_cell_spacing", settings.padding);
  for (const char* pad :
       {"generation_bottom_pad", "generation_top_pad", "generation_left_pad", "generation_right_pad"}) {
    out.Unsigned(6, pad, settings.padding);
  }
  out.Unsigned(6, "generation_hint_mode", 0);
  out.Unsigned(6, "generation_hint_option", 0);
  // The same rounded ascender that each glyph's vertical_offset was measured from, so the two have
  // to stay in step.
  out.Signed(6, "generation_baseline_location", atlas.ascender());
  out.Float(6, "generation_pixel_aspect_ratio", 1.0f);
  out.Open(6, "generation_col");
  for (const char* channel : {"r", "g", "b", "a"}) out.Unsigned(7, channel, 255);
  out.Close(6, "generation_col");
  out.Close(5, "entry");
  out.Close(4, "character_pages");
  out.Close(3, "entry");
  out.Close(2, "font_descriptions");
  out.Close(1, "fonts");
  out.text += "</VyrStream>\n";
  // The caller's text is assigned only here, so a rejected font name leaves it as it was.
  text = std::move(out.text);
  return true;
}
