// FontStreamText: the font data stream of one atlas page in the text form that "xdstool text"
// writes for the fonts definition (tab indentation, "%u"/"%d"/"%f" values, the num_ counters
// left out), so the build converts it to binary and back unchanged.
#pragma once

#include <string>

#include "apps/fontatlas/GlyphAtlas.h"

struct FontStreamSettings {
  std::string font_name;     // at most 31 bytes: the description's fixed name field
  std::string texture_name;  // the page's texture, found as texture_path + texture_name
  std::string texture_path;
  std::string characters;  // the character set as given, recorded with the generation settings
  float pixel_size = 0.0f;
  uint32_t padding = 0;
};

class FontStreamText {
 public:
  FontStreamText() = delete;

  // False with `error` when the font name does not fit its field.
  static bool Write(const GlyphAtlas& atlas, const FontStreamSettings& settings, std::string& text,
                    std::string& error);
};
