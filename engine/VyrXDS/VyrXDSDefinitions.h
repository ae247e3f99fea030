// VyrXDSDefinitions: the four stream definitions compiled into the program, and the ids of the
// nodes their loaders take. Every data file of the game (gesture templates, credits, fonts, string
// tables) is read against one of them; all four name the stream "VyrStream".
//
// Each definition is built once, on first use, and lives until the process ends.
#pragma once

#include <cstddef>
#include <cstdint>

class VyrXDSDefinitions {
 public:
  // The element node that carries a file's entries.
  static constexpr uint16_t kGestureTemplatesNode = 264;  // "templates"
  static constexpr uint16_t kCreditsNode = 263;           // "xds_text_data_entries"
  static constexpr uint16_t kFontsNode = 272;             // "font_descriptions"
  static constexpr uint16_t kStringTableNode = 265;       // "actual_string_table"

  // The stream name every definition gives.
  static constexpr const char* kStreamName = "VyrStream";

  VyrXDSDefinitions() = delete;

  static const unsigned char* GestureTemplates();
  static const unsigned char* Credits();
  static const unsigned char* Fonts();
  static const unsigned char* StringTable();

  // Byte length of one of the four definitions above; 0 for any other pointer.
  static std::size_t Length(const unsigned char* definition);

  // The definition whose record is named `record_name` ("gesture_templates",
  // "credits_text_data_entries", "fonts", "string_table"), or null.
  static const unsigned char* FindByRecordName(const char* record_name);
};
