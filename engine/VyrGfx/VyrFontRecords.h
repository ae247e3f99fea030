// The font file's records as the data-stream reader delivers them (fonts stream definition), in
// native layout: pointers are real pointers, and each array holds at least as many items as its
// count says (or is null). The generation settings are carried for the tool that made the font.
#pragma once

#include <cstdint>

struct VYR_FONT_CHARACTER {
  uint32_t character_key;  // a code point
  uint16_t texture_index;
  uint16_t left, top, right, bottom;  // texels
  int16_t left_offset, right_offset, vertical_offset;
};

struct VYR_FONT_COLOUR_GEN_STRUCT {
  uint8_t r, g, b, a;
};

struct VYR_FONT_CHARACTER_PAGE {
  uint16_t page_id;
  uint16_t base_offset;
  int32_t num_characters;
  VYR_FONT_CHARACTER* characters;
  uint8_t ignore_page_for_height_calculation;
  char* generation_font_name;
  float generation_font_size;
  char* generation_characters_used;
  char* generation_texture_name;
  uint32_t generation_num_textures, generation_key, generation_cell_spacing, generation_bottom_pad,
      generation_top_pad, generation_left_pad, generation_right_pad, generation_hint_mode,
      generation_hint_option;
  int32_t generation_baseline_location;
  float generation_pixel_aspect_ratio;
  VYR_FONT_COLOUR_GEN_STRUCT generation_col;
};

struct VYR_FONT_DESCRIPTION {
  char font_name[32];
  char* texture_names;  // "a,b,c"
  char* texture_path;   // put in front of each texture name
  int32_t num_character_pages;
  VYR_FONT_CHARACTER_PAGE* character_pages;
};
