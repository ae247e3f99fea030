// VyrXDSDefinitions: the compiled-in stream definitions, built with the definition builder.
#include "engine/VyrXDS/VyrXDSDefinitions.h"

#include <cstring>

#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionBuilder.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

namespace {

using Field = CxdsDefinitionBuilder::Field;
using cxds::kTypeFloat32;
using cxds::kTypeInt16;
using cxds::kTypeInt32;
using cxds::kTypeUInt16;
using cxds::kTypeUInt32;
using cxds::kTypeUInt8;

// Builds from the inside out, because each call returns the id that later calls refer to. The node
// constants in the header fit ids handed out in call order from 256: the record is 256, VyrVector2
// 257, and the ninth call, the "templates" element, 264, which is kGestureTemplatesNode. Adding,
// removing or moving a call shifts the ids after it, so the constant must change with it, and
// binaries made with the old definition no longer match its CRC.
VyrVector<uint8_t> BuildGestureTemplates() {
  CxdsDefinitionBuilder dsd(VyrXDSDefinitions::kStreamName);
  dsd.Record("gesture_templates", 4);
  const uint16_t vector2 = dsd.Structure("VyrVector2", {{"x", kTypeFloat32}, {"y", kTypeFloat32}});
  const uint16_t name_type = dsd.DynamicString("_xdsType1");
  const uint16_t name = dsd.Element("QEX_GESTURE_TEMPLATE_name", name_type);
  // A dynamic array is reached through a pointer inside its structure, while the plain Array
  // further down holds the node's own top-level items.
  const uint16_t points_type = dsd.DynamicArray("_xdsType2", vector2);
  const uint16_t points = dsd.Element("QEX_GESTURE_TEMPLATE_points", points_type);
  // The field order and types must match the C++ structure the loader reads, since nodes arrive in
  // native layout. num_points is the counter of points: the binary reader refuses a structure
  // whose counter disagrees with the number of items in the array's block.
  const uint16_t entry =
      dsd.Structure("QEX_GESTURE_TEMPLATE", {{"name", name}, {"num_points", kTypeInt32}, {"points", points}});
  const uint16_t entries = dsd.Array("_xdsType3", entry);
  dsd.Element("templates", entries);
  return dsd.Finish();
}

// The eighth call makes the element, so its id is 256 + 7 = 263, which is kCreditsNode.
VyrVector<uint8_t> BuildCredits() {
  CxdsDefinitionBuilder dsd(VyrXDSDefinitions::kStreamName);
  dsd.Record("credits_text_data_entries", 4);
  // One string type serves three elements. The type says how the text is stored; the elements give
  // each field its own name and id.
  const uint16_t text = dsd.DynamicString("_xdsType1");
  const uint16_t text_string = dsd.Element("QEX_UI_CREDIT_TEXT_DATA_ENTRY_text_string", text);
  const uint16_t font_name = dsd.Element("QEX_UI_CREDIT_TEXT_DATA_ENTRY_font_name", text);
  const uint16_t alignment = dsd.Element("QEX_UI_CREDIT_TEXT_DATA_ENTRY_alignment", text);
  // The three string fields are pointers filled from separate blocks after the fixed part. Blocks
  // carry only their class, not a field name, so the order text_string, font_name, alignment
  // decides which text lands where.
  const uint16_t entry = dsd.Structure("QEX_UI_CREDIT_TEXT_DATA_ENTRY", {{"text_string", text_string},
                                                                         {"font_name", font_name},
                                                                         {"text_scale", kTypeFloat32},
                                                                         {"alignment", alignment},
                                                                         {"spacing_prefix", kTypeFloat32},
                                                                         {"spacing_suffix", kTypeFloat32}});
  const uint16_t entries = dsd.Array("_xdsType2", entry);
  dsd.Element("xds_text_data_entries", entries);
  return dsd.Finish();
}

// The deepest of the four: descriptions hold pages, pages hold characters and a colour, so the
// types are made in the reverse order. Seventeen calls put the last element at 256 + 16 = 272,
// which is kFontsNode.
VyrVector<uint8_t> BuildFonts() {
  CxdsDefinitionBuilder dsd(VyrXDSDefinitions::kStreamName);
  dsd.Record("fonts", 4);
  const uint16_t colour =
      dsd.Structure("VYR_FONT_COLOUR_GEN_STRUCT",
                    {{"r", kTypeUInt8}, {"g", kTypeUInt8}, {"b", kTypeUInt8}, {"a", kTypeUInt8}});
  // One character takes 20 bytes: 4 for the key, 5 unsigned shorts (10) and 3 signed shorts (6).
  // It has no pointers, so nothing in it needs releasing on its own.
  const uint16_t character = dsd.Structure("VYR_FONT_CHARACTER", {{"character_key", kTypeUInt32},
                                                                  {"texture_index", kTypeUInt16},
                                                                  {"left", kTypeUInt16},
                                                                  {"top", kTypeUInt16},
                                                                  {"right", kTypeUInt16},
                                                                  {"bottom", kTypeUInt16},
                                                                  {"left_offset", kTypeInt16},
                                                                  {"right_offset", kTypeInt16},
                                                                  {"vertical_offset", kTypeInt16}});
  const uint16_t characters_type = dsd.DynamicArray("_xdsType1", character);
  const uint16_t characters = dsd.Element("VYR_FONT_CHARACTER_PAGE_characters", characters_type);
  const uint16_t text = dsd.DynamicString("_xdsType2");
  const uint16_t font_name = dsd.Element("VYR_FONT_CHARACTER_PAGE_generation_font_name", text);
  const uint16_t characters_used = dsd.Element("VYR_FONT_CHARACTER_PAGE_generation_characters_used", text);
  const uint16_t texture_name = dsd.Element("VYR_FONT_CHARACTER_PAGE_generation_texture_name", text);
  // Of these fields four are pointers: the characters array and the three strings. num_characters
  // must agree with the characters read. Reordering the strings would move texts between fields
  // without an error, because the reader matches string blocks by position.
  const uint16_t page =
      dsd.Structure("VYR_FONT_CHARACTER_PAGE", {{"page_id", kTypeUInt16},
                                                {"base_offset", kTypeUInt16},
                                                {"num_characters", kTypeInt32},
                                                {"characters", characters},
                                                {"ignore_page_for_height_calculation", kTypeUInt8},
                                                {"generation_font_name", font_name},
                                                {"generation_font_size", kTypeFloat32},
                                                {"generation_characters_used", characters_used},
                                                {"generation_texture_name", texture_name},
                                                {"generation_num_textures", kTypeUInt32},
                                                {"generation_key", kTypeUInt32},
                                                {"generation_cell_spacing", kTypeUInt32},
                                                {"generation_bottom_pad", kTypeUInt32},
                                                {"generation_top_pad", kTypeUInt32},
                                                {"generation_left_pad", kTypeUInt32},
                                                {"generation_right_pad", kTypeUInt32},
                                                {"generation_hint_mode", kTypeUInt32},
                                                {"generation_hint_option", kTypeUInt32},
                                                {"generation_baseline_location", kTypeInt32},
                                                {"generation_pixel_aspect_ratio", kTypeFloat32},
                                                {"generation_col", colour}});
  const uint16_t texture_names = dsd.Element("VYR_FONT_DESCRIPTION_texture_names", text);
  const uint16_t texture_path = dsd.Element("VYR_FONT_DESCRIPTION_texture_path", text);
  const uint16_t pages_type = dsd.DynamicArray("_xdsType3", page);
  const uint16_t pages = dsd.Element("VYR_FONT_DESCRIPTION_character_pages", pages_type);
  // font_name is stored inside the structure as 32 chars, so it is part of the fixed bytes and
  // must not be freed, unlike texture_names and texture_path, which are blocks of their own.
  const uint16_t description = dsd.Structure("VYR_FONT_DESCRIPTION", {{"font_name", cxds::kTypeChar, 32},
                                                                      {"texture_names", texture_names},
                                                                      {"texture_path", texture_path},
                                                                      {"num_character_pages", kTypeInt32},
                                                                      {"character_pages", pages}});
  const uint16_t descriptions = dsd.Array("_xdsType4", description);
  dsd.Element("font_descriptions", descriptions);
  return dsd.Finish();
}

// Ten calls put the last element at 256 + 9 = 265, which is kStringTableNode.
VyrVector<uint8_t> BuildStringTable() {
  CxdsDefinitionBuilder dsd(VyrXDSDefinitions::kStreamName);
  dsd.Record("string_table", 4);
  const uint16_t text = dsd.DynamicString("_xdsType1");
  const uint16_t name = dsd.Element("VYR_STRING_TABLE_ENTRY_name", text);
  const uint16_t value = dsd.Element("VYR_STRING_TABLE_ENTRY_value", text);
  // Both fields are pointers, and either stays null when the file holds no block for it, which is
  // why users of an entry must test name and value.
  const uint16_t entry = dsd.Structure("VYR_STRING_TABLE_ENTRY", {{"name", name}, {"value", value}});
  const uint16_t strings_type = dsd.DynamicArray("_xdsType2", entry);
  const uint16_t strings = dsd.Element("VYR_STRING_TABLE_strings", strings_type);
  // Mirrors the C++ structure VYR_STRING_TABLE field by field: encoding, num_strings, strings. A
  // change to one needs the same change to the other.
  const uint16_t table = dsd.Structure(
      "VYR_STRING_TABLE", {{"encoding", kTypeUInt32}, {"num_strings", kTypeInt32}, {"strings", strings}});
  // The outer array lets one node carry several tables; a receiver finds their number by dividing
  // the node's size by the native size of one table.
  const uint16_t tables = dsd.Array("_xdsType3", table);
  dsd.Element("actual_string_table", tables);
  return dsd.Finish();
}

// The function-local static keeps one buffer at one address for the whole run. Length depends on
// that, because it recognises a definition by its pointer.
const VyrVector<uint8_t>& GestureTemplatesBytes() {
  static const VyrVector<uint8_t> bytes = BuildGestureTemplates();
  return bytes;
}
const VyrVector<uint8_t>& CreditsBytes() {
  static const VyrVector<uint8_t> bytes = BuildCredits();
  return bytes;
}
const VyrVector<uint8_t>& FontsBytes() {
  static const VyrVector<uint8_t> bytes = BuildFonts();
  return bytes;
}
const VyrVector<uint8_t>& StringTableBytes() {
  static const VyrVector<uint8_t> bytes = BuildStringTable();
  return bytes;
}

// Holds a function instead of the bytes, so filling the table at start-up builds no definition.
struct Named {
  const char* record_name;
  const VyrVector<uint8_t>& (*bytes)();
};

// The names must equal those passed to Record in the build functions above; nothing compares the
// two.
const Named kDefinitions[] = {
    {"gesture_templates", GestureTemplatesBytes},
    {"credits_text_data_entries", CreditsBytes},
    {"fonts", FontsBytes},
    {"string_table", StringTableBytes},
};

}  // namespace

const unsigned char* VyrXDSDefinitions::GestureTemplates() { return GestureTemplatesBytes().data(); }
const unsigned char* VyrXDSDefinitions::Credits() { return CreditsBytes().data(); }
const unsigned char* VyrXDSDefinitions::Fonts() { return FontsBytes().data(); }
const unsigned char* VyrXDSDefinitions::StringTable() { return StringTableBytes().data(); }

// Compares addresses, not contents, so a copy of a definition's bytes gives 0. The search builds
// each definition it passes on its way to the match.
std::size_t VyrXDSDefinitions::Length(const unsigned char* definition) {
  for (const Named& named : kDefinitions) {
    if (named.bytes().data() == definition) return named.bytes().size();
  }
  return 0;
}

// An exact, case-sensitive match. Only the matching definition is built, since the bytes are
// fetched after the names agree.
const unsigned char* VyrXDSDefinitions::FindByRecordName(const char* record_name) {
  for (const Named& named : kDefinitions) {
    if (std::strcmp(named.record_name, record_name) == 0) return named.bytes().data();
  }
  return nullptr;
}
