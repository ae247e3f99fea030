// JovHelperFunctions: builders of common interface pieces. CreateCreditsJovObject turns a credits
// data file into a column of centred, translated labels for a scrolling credits screen.
//
// Threads: main thread only.
#pragma once

class JovObject;

class JovHelperFunctions {
 public:
  // Name of the memory-stream resource the credits file is loaded into (it stays loaded).
  static constexpr const char* kCreditsResourceName = "credits_data";
  // Extra space below every credits line, in points.
  static constexpr float kCreditsLineGap = 2.0f;

  JovHelperFunctions() = delete;

  // A container `width` wide holding one label per entry of `file_name`, top to bottom, in the
  // font `font_name` (null or "" = each entry's own font); its height becomes the column's. The
  // caller owns the result. A missing or unreadable file gives an empty column (logged).
  static JovObject* CreateCreditsJovObject(const char* file_name, const char* font_name, float width,
                                           float height);
};
