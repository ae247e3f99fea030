// Stream definitions: the four compiled-in definitions (lengths, CRC-32 against zlib, native
// layouts against the C++ records handlers declare), header and definition checks with their
// messages, id order, and the two layouts of structures.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionBuilder.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "tests/engine/VyrXDS/XdsTestSupport.h"

namespace {

using xds_test::MemoryHost;

// Turns binary stream definitions into reading handles and compares the resulting entries, layouts
// and error messages with expected ones. Two tests start from the compiled-in definitions; the
// others assemble bytes with CxdsDefinitionBuilder, whose calls return type ids that later fields
// refer to, and hand the result of Finish() to Load. Load creates the handle on one shared host
// and copies out the messages of that load, and Entry then looks types up by name. A refused
// definition gives a null handle and a message, but a message can also accompany a usable handle,
// so handle and messages are checked separately.
struct Loaded {
  std::unique_ptr<CxdsHandle> handle;
  std::vector<std::string> errors;
};

// Clears the shared host's messages before the load and copies them afterwards, so a Loaded keeps
// its own messages even when a later call loads something else on the same host.
Loaded Load(const VyrVector<uint8_t>& definition) {
  static MemoryHost host;  // outlives the handles it made
  host.errors.clear();
  Loaded loaded;
  loaded.handle = CxdsHandle::Create(host, "VyrStream", definition.data(), 'r');
  loaded.errors = host.errors;
  return loaded;
}

// Returns a reference to the entry found in the handle's definitions; callers keep the handle in a
// local for as long as they use the reference. The name is streamed into the failure text because
// one test looks up many entries.
const CxdsEntry& Entry(const CxdsHandle& handle, const char* name) {
  const CxdsEntry* entry = handle.Definitions().FindByName(name);
  EXPECT_NE(entry, nullptr) << name;
  return *entry;
}

TEST(CxdsDefinition, CompiledInDefinitionsHaveTheirLengthsAndZlibsCrc) {
  struct Case {
    const unsigned char* definition;
    std::size_t length;
  };
  const Case cases[] = {
      {VyrXDSDefinitions::GestureTemplates(), 309},
      {VyrXDSDefinitions::Credits(), 424},
      {VyrXDSDefinitions::Fonts(), 1404},
      {VyrXDSDefinitions::StringTable(), 373},
  };
  for (const Case& c : cases) {
    // The length is found from the pointer alone, so this works for the compiled-in arrays and not
    // for bytes a test has built itself.
    EXPECT_EQ(VyrXDSDefinitions::Length(c.definition), c.length);
    MemoryHost host;
    auto handle = CxdsHandle::Create(host, "VyrStream", c.definition, 'r');
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(host.errors.empty());
    // Create is given no length. The reader has to find the end by walking the nodes, so this
    // length is a result of parsing and is checked against the same number as the table's.
    EXPECT_EQ(handle->Definitions().DefinitionLength(), c.length);
    // zlib's crc32 started from 0 over the whole definition, closing bytes included, is the
    // reference value.
    EXPECT_EQ(handle->Definitions().DefinitionCrc(), crc32(0L, c.definition, static_cast<uInt>(c.length)));
    EXPECT_EQ(c.definition[c.length - 2], 0);  // the end kind closes it
    EXPECT_EQ(c.definition[c.length - 1], 0);
  }
  // Compares pointers, not contents: the lookup has to return the very array that Fonts() returns.
  // An unknown record name gives null.
  EXPECT_EQ(VyrXDSDefinitions::FindByRecordName("fonts"), VyrXDSDefinitions::Fonts());
  EXPECT_EQ(VyrXDSDefinitions::FindByRecordName("nothing"), nullptr);
}

TEST(CxdsDefinition, NativeLayoutsMatchTheRecordsHandlersDeclare) {
  using namespace xds_test;
  MemoryHost host;
  // The four handles stay in locals until the test ends because the cases below hold references to
  // entries, not copies.
  const auto fonts = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::Fonts(), 'r');
  const auto gestures = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::GestureTemplates(), 'r');
  const auto credits = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::Credits(), 'r');
  const auto strings = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::StringTable(), 'r');

  // Pairs the size computed for native memory with sizeof of the handler's struct, and the size in
  // the files with a fixed number. A string table entry shows the difference: two pointers take 8
  // bytes in the files, but 16 in a build with 8-byte pointers.
  struct Case {
    const CxdsEntry& entry;
    std::size_t native_size;
    uint32_t byte_size;  // the 32-bit layout of the files
  };
  const Case cases[] = {
      {Entry(*gestures, "QEX_GESTURE_TEMPLATE"), sizeof(GestureTemplate), 12},
      {Entry(*credits, "QEX_UI_CREDIT_TEXT_DATA_ENTRY"), sizeof(CreditEntry), 24},
      {Entry(*fonts, "VYR_FONT_CHARACTER"), sizeof(FontCharacter), 20},
      {Entry(*fonts, "VYR_FONT_CHARACTER_PAGE"), sizeof(FontPage), 80},
      {Entry(*fonts, "VYR_FONT_DESCRIPTION"), sizeof(FontDescription), 48},
      {Entry(*strings, "VYR_STRING_TABLE_ENTRY"), sizeof(StringEntry), 8},
      {Entry(*strings, "VYR_STRING_TABLE"), sizeof(StringTable), 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.entry.native_size, c.native_size) << c.entry.name;
    EXPECT_EQ(c.entry.size, c.byte_size) << c.entry.name;
  }

  const CxdsEntry& page = Entry(*fonts, "VYR_FONT_CHARACTER_PAGE");
  // offsetof makes the compiler the reference for the native side. The two layouts agree up to the
  // characters pointer at 8 and part after it: the next member is at 12 in the files, but at 16
  // where pointers take 8 bytes.
  const std::size_t native_offsets[] = {offsetof(FontPage, page_id),
                                        offsetof(FontPage, base_offset),
                                        offsetof(FontPage, num_characters),
                                        offsetof(FontPage, characters),
                                        offsetof(FontPage, ignore_page_for_height_calculation),
                                        offsetof(FontPage, generation_font_name),
                                        offsetof(FontPage, generation_font_size),
                                        offsetof(FontPage, generation_characters_used),
                                        offsetof(FontPage, generation_texture_name),
                                        offsetof(FontPage, generation_num_textures),
                                        offsetof(FontPage, generation_key),
                                        offsetof(FontPage, generation_cell_spacing),
                                        offsetof(FontPage, generation_bottom_pad),
                                        offsetof(FontPage, generation_top_pad),
                                        offsetof(FontPage, generation_left_pad),
                                        offsetof(FontPage, generation_right_pad),
                                        offsetof(FontPage, generation_hint_mode),
                                        offsetof(FontPage, generation_hint_option),
                                        offsetof(FontPage, generation_baseline_location),
                                        offsetof(FontPage, generation_pixel_aspect_ratio),
                                        offsetof(FontPage, generation_col)};
  // The first two members take 2 bytes and the rest take 4, so the offsets climb by 4 from the
  // third member on. The last one is at 76 and ends at 80, the size expected above.
  const uint32_t byte_offsets[] = {0,  2,  4,  8,  12, 16, 20, 24, 28, 32, 36,
                                   40, 44, 48, 52, 56, 60, 64, 68, 72, 76};
  // Has to be an ASSERT: the loop indexes both arrays by field number, so a different field count
  // would run past them.
  ASSERT_EQ(page.fields.size(), std::size(native_offsets));
  for (std::size_t i = 0; i < page.fields.size(); ++i) {
    EXPECT_EQ(page.fields[i].native_offset, native_offsets[i]) << page.fields[i].name;
    EXPECT_EQ(page.fields[i].offset, byte_offsets[i]) << page.fields[i].name;
  }
  EXPECT_EQ(page.dynamic_members.size(), 4u);  // characters and the three generation texts
}

TEST(CxdsDefinition, StructuresAreLaidOutByTheFormatsRuleOnDiskAndByCNatively) {
  CxdsDefinitionBuilder dsd("VyrStream");
  const uint16_t text = dsd.DynamicString("text");
  // The members are ordered to force padding. On disk b moves from 1 to 2, d from 5 to 8, and f
  // from 17 to 20. Natively f goes on to 24, because there the pointer is 8 bytes wide and aligned
  // to 8.
  dsd.Structure("mixed", {{"a", cxds::kTypeUInt8},
                          {"b", cxds::kTypeUInt16},
                          {"c", cxds::kTypeUInt8},
                          {"d", cxds::kTypeFloat64},
                          {"e", cxds::kTypeUInt8},
                          {"f", text},
                          {"g", cxds::kTypeChar, 3}});
  // Its widest member is 2 bytes, so as a nested type it needs an alignment of 2 although it is 4
  // bytes long. The second structure below relies on that difference.
  const uint16_t three = dsd.Structure("three", {{"x", cxds::kTypeUInt8}, {"y", cxds::kTypeUInt16}});
  dsd.Structure("outer", {{"p", cxds::kTypeUInt8}, {"q", three, 2}, {"r", cxds::kTypeInt32}});
  const Loaded loaded = Load(dsd.Finish());
  ASSERT_NE(loaded.handle, nullptr) << (loaded.errors.empty() ? "" : loaded.errors[0]);

  const CxdsEntry& mixed = Entry(*loaded.handle, "mixed");
  // Bytes: 8-byte members and pointers align to 4. Natively: to their own size.
  const uint32_t offsets[] = {0, 2, 4, 8, 16, 20, 24};
  const uint32_t native_offsets[] = {0, 2, 4, 8, 16, 24, 32};
  for (std::size_t i = 0; i < mixed.fields.size(); ++i) {
    EXPECT_EQ(mixed.fields[i].offset, offsets[i]) << mixed.fields[i].name;
    EXPECT_EQ(mixed.fields[i].native_offset, native_offsets[i]) << mixed.fields[i].name;
  }
  // The last member, g, ends at 27 on disk and at 35 natively. The total is rounded up to the
  // strictest member alignment, 4 on disk and 8 natively, which gives 28 and 40.
  EXPECT_EQ(mixed.size, 28u);
  EXPECT_EQ(mixed.native_size, 40u);

  const CxdsEntry& outer = Entry(*loaded.handle, "outer");
  EXPECT_EQ(Entry(*loaded.handle, "three").size, 4u);
  // A nested structure is aligned by its members, not by its size: q follows the single byte p at
  // 2, not at 4. Its two items of 4 bytes end at 10, r is aligned up to 12, and the structure ends
  // at 16.
  EXPECT_EQ(outer.fields[1].offset, 2u);
  EXPECT_EQ(outer.fields[2].offset, 12u);
  EXPECT_EQ(outer.size, 16u);
}

TEST(CxdsDefinition, FixedArraysAndStringsAlignByTheirWholeSizeOnDisk) {
  CxdsDefinitionBuilder dsd("VyrStream");
  const uint16_t shorts = dsd.FixedArray("shorts", cxds::kTypeInt16, 3);  // 6 bytes: unit 4
  const uint16_t chars = dsd.FixedArray("chars", cxds::kTypeChar, 3);     // 3 bytes: unit 3
  const uint16_t label =
      dsd.Type("label", cxds::kClassString, {0xFF, cxds::kStringEncoding & 0xFF, 0, 12});  // unit 4
  // Single bytes stand between the sized members so that the alignment of each one shows up as a
  // gap, or as no gap, in the offsets below.
  dsd.Structure("sized", {{"a", cxds::kTypeUInt8},
                          {"b", shorts},
                          {"c", cxds::kTypeUInt8},
                          {"d", chars},
                          {"e", cxds::kTypeUInt8},
                          {"f", label}});
  const Loaded loaded = Load(dsd.Finish());
  ASSERT_NE(loaded.handle, nullptr) << (loaded.errors.empty() ? "" : loaded.errors[0]);
  const CxdsEntry& sized = Entry(*loaded.handle, "sized");
  // On disk shorts is moved from 1 to 4 although its items are 2 bytes wide. It ends at 10, where
  // c follows; chars comes at 11 without padding, e at 14, and the 12-byte label is moved from 15
  // to 16.
  const uint32_t offsets[] = {0, 4, 10, 11, 14, 16};
  // Natively an array is aligned by its item: shorts needs 2, while chars and label are plain
  // characters that can start at an odd offset such as 9 or 13.
  const uint32_t native_offsets[] = {0, 2, 8, 9, 12, 13};  // as C lays out the handler's record
  ASSERT_EQ(sized.fields.size(), std::size(offsets));
  for (std::size_t i = 0; i < sized.fields.size(); ++i) {
    EXPECT_EQ(sized.fields[i].offset, offsets[i]) << sized.fields[i].name;
    EXPECT_EQ(sized.fields[i].native_offset, native_offsets[i]) << sized.fields[i].name;
  }
  // On disk label ends at 28, which is already a multiple of 4. Natively it ends at 25 and is
  // rounded up to 26, because the 2-byte shorts set the alignment of the structure.
  EXPECT_EQ(sized.size, 28u);
  EXPECT_EQ(sized.native_size, 26u);
}

TEST(CxdsDefinition, HeaderChecks) {
  // One byte of an otherwise valid definition to overwrite: where, with what, and the message
  // expected from the reader.
  struct Case {
    int offset;
    char value;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {0, 'x', "Bad magic number in DSD header"},
      {4, '9', nullptr},  // only the version's last two characters must be "03"
      {5, '9', nullptr},
      {7, '2', "Bad XDS Engine version in DSD header"},
      {8, 0x62, "Bad configuration values in DSD header"},  // the byte-swapping writer's word
  };
  for (const Case& c : cases) {
    // Built afresh for each case, so that exactly one byte differs from a definition the reader
    // accepts.
    CxdsDefinitionBuilder dsd("VyrStream");
    dsd.Record("r", 4);
    VyrVector<uint8_t> bytes = dsd.Finish();
    bytes[static_cast<std::size_t>(c.offset)] = static_cast<uint8_t>(c.value);
    const Loaded loaded = Load(bytes);
    if (c.error == nullptr) {
      EXPECT_NE(loaded.handle, nullptr) << c.offset;
      EXPECT_TRUE(loaded.errors.empty());
    } else {
      EXPECT_EQ(loaded.handle, nullptr) << c.offset;
      // Comparing the whole list also checks that a refusal reports one message and not a chain of
      // them.
      EXPECT_EQ(loaded.errors, std::vector<std::string>{c.error});
    }
  }
}

// A definition made by `build` after a record "rec" (256) and an integer structure "s" (257).
template <typename Build>
std::vector<std::string> ErrorsOf(Build build, bool* accepted = nullptr) {
  // Ids are handed out from 256 upwards, so after these two calls the next free id is 258. The
  // cases use 256 as a valid record and 257 as a valid type that is not a record.
  CxdsDefinitionBuilder dsd("VyrStream");
  dsd.Record("rec", 4);
  dsd.Structure("s", {{"v", cxds::kTypeInt32}});
  build(dsd);
  const Loaded loaded = Load(dsd.Finish());
  // Passed back separately from the messages because a definition can be accepted and still leave
  // a message, as a field of size 0 does.
  if (accepted != nullptr) *accepted = loaded.handle != nullptr;
  return loaded.errors;
}

TEST(CxdsDefinition, DefinitionChecksAndTheirMessages) {
  using B = CxdsDefinitionBuilder;
  // The build step adds one faulty node to the definition that ErrorsOf has begun; the description
  // identifies the case in a failure.
  struct Case {
    const char* what;
    std::function<void(B&)> build;
    const char* error;
  };
  // Many cases turn on which ids exist: 256 is a record and so cannot be an element's base type,
  // 257 is a structure and so cannot own an element, and 99 and 999 are unused. For new nodes 300
  // lies beyond the next id 258, 256 is already taken, and 8 collides with a node kind.
  const Case cases[] = {
      {"record length width", [](B& d) { d.Record("bad", 3); },
       "Invalid record length size in record definition"},
      {"class 21", [](B& d) { d.Type("t", 21, {}); }, "Unsupported type in data stream definition"},
      {"class 24", [](B& d) { d.Type("t", 24, {}); }, "Unsupported type in data stream definition"},
      {"element of nothing", [](B& d) { d.Element("e", 999); }, "Invalid base type in element definition"},
      {"element of a record", [](B& d) { d.Element("e", 256); }, "Invalid base type in element definition"},
      {"element's record", [](B& d) { d.Element("e", cxds::kTypeInt32, 257); },
       "Invalid record ID in element definition"},
      {"attribute of a type", [](B& d) { d.Attribute("a", 257, 256); },
       "Non-simple base type in attribute definition"},
      {"attribute of nothing", [](B& d) { d.Attribute("a", 99, 256); },
       "Invalid base type in attribute definition"},
      {"attribute's record", [](B& d) { d.Attribute("a", cxds::kTypeInt32, 0); },
       "Invalid record ID in attribute definition"},
      {"array without counter",
       [](B& d) {
         // The counter is looked for under "num_" plus the name of the field, here list, and not
         // under the name of the array type, items. A field called count therefore does not
         // qualify.
         const uint16_t items = d.DynamicArray("items", 257);
         d.Structure("holder", {{"count", cxds::kTypeInt32}, {"list", items}});
       },
       "Dynamic Array list missing corresponding size variable 'num_list'"},
      {"counter of the wrong type",
       [](B& d) {
         // Here the name is right but the counter is 2 bytes wide. The width matters because
         // handlers read the counter as a 4-byte integer.
         const uint16_t items = d.DynamicArray("items", 257);
         d.Structure("holder", {{"num_list", cxds::kTypeUInt16}, {"list", items}});
       },
       "Dynamic Array size variable 'num_list' is incorrect type, should be 4 byte integer"},
      {"id beyond the next", [](B& d) { d.SetNextId(300), d.Record("late", 4); },
       "Out of order ID in data stream definition"},
      {"id in use", [](B& d) { d.SetNextId(256), d.Record("again", 4); },
       "Duplicate ID in data stream definition"},
      {"node kind as id", [](B& d) { d.SetNextId(8), d.Record("eight", 4); },
       "Duplicate ID in data stream definition"},
      {"name in use", [](B& d) { d.Record("s", 4); }, "Duplicate name in data stream definition"},
      {"signature kind", [](B& d) { d.Raw(cxds::kNodeSignature, VyrVector<uint8_t>(-1)); },
       "Unsupported record type (7) in data stream definition: file VyrStream"},
      {"kind 9", [](B& d) { d.Raw(9, VyrVector<uint8_t>(-1)); },
       "Unsupported record type (9) in data stream definition: file VyrStream"},
      {"stream name",
       [](B& d) {
         // The name is stored as a length byte, 5, followed by its letters. It differs from the
         // name given to Create, which is what makes the reader refuse it.
         VyrVector<uint8_t> other(-1);
         other.push_back(5);
         other.insert(other.end(), {'O', 't', 'h', 'e', 'r'});
         d.Raw(cxds::kNodeStreamName, other);
       },
       "Mismatched XDS stream name"},
      {"string encoding",
       [](B& d) {
         // The first byte is the width of the length prefix, and the next two hold the encoding,
         // low byte first. The strings accepted in other tests have kStringEncoding in that place.
         d.Type("t", cxds::kClassString, {2, 0x41, 0});
       },
       "Unsupported string encoding in data stream definition"},
  };
  for (const Case& c : cases) {
    // Starts as the wrong answer, so the check below passes only if ErrorsOf has really written
    // the outcome.
    bool accepted = true;
    EXPECT_EQ(ErrorsOf(c.build, &accepted), std::vector<std::string>{c.error}) << c.what;
    EXPECT_FALSE(accepted) << c.what;
  }
}

TEST(CxdsDefinition, AnIdBelowTheNextFreeOneIsTakenAndMovesTheNextId) {
  bool accepted = false;
  const auto errors = ErrorsOf(
      [](CxdsDefinitionBuilder& d) {
        // Going back to a free id is allowed. The reader then counts on from there, so the second
        // record is expected at 101 and not at 258.
        d.SetNextId(100);
        d.Record("low", 4);    // 100: free, below the next free id 258
        d.Record("after", 4);  // 101
      },
      &accepted);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(accepted);

  // The same step back makes 258 invalid, although it was the next free id before: after 100 the
  // reader expects 101, and a larger id counts as a gap.
  EXPECT_EQ(ErrorsOf([](CxdsDefinitionBuilder& d) {
              d.SetNextId(100);
              d.Record("low", 4);
              d.SetNextId(258);  // beyond 101 now
              d.Record("late", 4);
            }),
            std::vector<std::string>{"Out of order ID in data stream definition"});
}

TEST(CxdsDefinition, DeclaredTypeClassesTakeTheirSizes) {
  CxdsDefinitionBuilder dsd("VyrStream");
  dsd.Type("i16", cxds::kClassInteger, {'s', 2});
  // After the sign and the 1-byte width come the number of values in two bytes, low byte first,
  // and then each value as a length-prefixed name and a number: red is 1 and blue is 2.
  dsd.Type("colour", cxds::kClassEnumerated, {'u', 1, 2, 0, 3, 'r', 'e', 'd', 1, 4, 'b', 'l', 'u', 'e', 2});
  // A maximum in place of a length prefix gives the type a fixed size, here 12 bytes, all of them
  // usable for characters. The next type has a 1-byte prefix instead and is therefore variable.
  dsd.Type("name", cxds::kClassString, {0xFF, cxds::kStringEncoding & 0xFF, 0, 12});  // a 1-byte maximum: 12
  dsd.Type("prefixed", cxds::kClassString, {1, cxds::kStringEncoding & 0xFF, 0});
  dsd.Type("fixed", cxds::kClassFixedPoint, {4, 16});
  dsd.Type("real", cxds::kClassFloat, {8, 0, 0, 0});
  dsd.Type("handle", cxds::kClassPointer, {cxds::kTypeInt32, 0, 4});
  dsd.FixedArray("trio", cxds::kTypeInt16, 3);
  const Loaded loaded = Load(dsd.Finish());
  ASSERT_NE(loaded.handle, nullptr) << (loaded.errors.empty() ? "" : loaded.errors[0]);
  const CxdsHandle& h = *loaded.handle;
  EXPECT_EQ(Entry(h, "i16").size, 2u);
  EXPECT_TRUE(Entry(h, "i16").is_signed);
  ASSERT_EQ(Entry(h, "colour").enum_values.size(), 2u);
  EXPECT_EQ(Entry(h, "colour").enum_values[1].name, "blue");
  EXPECT_EQ(Entry(h, "colour").enum_values[1].value, 2);
  EXPECT_EQ(Entry(h, "name").size, 12u);
  EXPECT_EQ(Entry(h, "name").CharacterCapacity(), 12u);
  EXPECT_TRUE(Entry(h, "prefixed").IsVariable());
  EXPECT_EQ(Entry(h, "prefixed").prefix_width, 1);
  EXPECT_EQ(Entry(h, "fixed").size, 4u);
  EXPECT_EQ(Entry(h, "real").size, 8u);
  EXPECT_EQ(Entry(h, "handle").size, 4u);
  EXPECT_EQ(Entry(h, "trio").size, 6u);
  EXPECT_EQ(Entry(h, "trio").fixed_count, 3u);
}

TEST(CxdsDefinition, AZeroSizeFieldIsReportedAndPlacedWithoutOverlap) {
  CxdsDefinitionBuilder dsd("VyrStream");
  const uint16_t empty = dsd.Structure("empty", {});
  // The empty structure sits between two real fields, so that a wrong placement would show in the
  // offset of b.
  dsd.Structure("holder", {{"a", cxds::kTypeInt32}, {"nothing", empty}, {"b", cxds::kTypeInt32}});
  const Loaded loaded = Load(dsd.Finish());
  ASSERT_NE(loaded.handle, nullptr);
  // This is a message without a refusal: the handle above is still valid and its layout can be
  // used.
  EXPECT_EQ(loaded.errors, std::vector<std::string>{"\n\nERROR: Got field size 0."});
  const CxdsEntry& holder = Entry(*loaded.handle, "holder");
  EXPECT_EQ(holder.fields[1].offset, 4u);
  // The empty field takes no room, so b shares offset 4 with it. Only fields that have a size must
  // not overlap: a covers 0 to 4 and b covers 4 to 8.
  EXPECT_EQ(holder.fields[2].offset, 4u);
  EXPECT_EQ(holder.size, 8u);
}

TEST(CxdsDefinition, TypesNestedBeyondTheLimitAreRefused) {
  CxdsDefinitionBuilder dsd("VyrStream");
  uint16_t inner = dsd.Structure("level0", {{"v", cxds::kTypeUInt8}});
  // Wraps the previous structure once per pass, so the last one has kMaxTypeNesting structures
  // below it. That is the first depth to be refused, because level0 counts as a level too.
  for (int level = 1; level <= CxdsDefinitionReader::kMaxTypeNesting; ++level) {
    inner = dsd.Structure(("level" + std::to_string(level)).c_str(), {{"inner", inner}});
  }
  const Loaded loaded = Load(dsd.Finish());
  EXPECT_EQ(loaded.handle, nullptr);
  EXPECT_EQ(loaded.errors, std::vector<std::string>{"Types nested too deeply in data stream definition"});
}

}  // namespace
