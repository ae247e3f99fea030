// The binary form: a hand-made string-table file read field by field and written byte for byte,
// round trips of the nested font records, every error of the reader with its message, truncated
// input at every length, inline definitions, and the writer's own refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsBinaryReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionBuilder.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "tests/engine/VyrXDS/XdsTestSupport.h"

namespace {

using xds_test::Bytes;
using xds_test::MemoryHost;
using xds_test::StringEntry;
using xds_test::StringTable;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks the binary stream reader and writer against files assembled byte by byte in memory. A
// MemoryHost supplies the input, collects the output, and records delivered nodes, error messages
// and the number of live memory blocks. The same hand-made string table serves as reader input, as
// the expected writer output, and as the base for damaged variants. Writing follows a fixed order:
// Create, Start, StartRecord, WriteNode, EndStream. Reading delivers nodes to the host's inspect
// callback, which has to copy what it wants to keep.
constexpr uint16_t kStringTableRecord = 256;
constexpr uint16_t kStringTableNode = VyrXDSDefinitions::kStringTableNode;

// The header carries this value, and the reader compares it with the definition it was given; a
// difference of one is enough to refuse the stream.
uint32_t StringTableCrc() {
  return CxdsDefinitionReader::DefinitionCrc(VyrXDSDefinitions::StringTable(), 1 << 20);
}

Bytes Header(uint32_t crc) {
  Bytes b;
  // These three fields take 8 + 4 + 4 = 16 bytes. The stream-name node adds 14, so the first
  // record starts at offset 30, which later tests rely on.
  b.Text("XDS!0303").U32(cxds::kConfigurationWord).U32(crc);
  // The node's size of 10 is one length byte plus the nine characters of the name.
  b.U16(cxds::kNodeStreamName).U16(10).U8(9).Text("VyrStream");
  return b;
}

// The element node of one string table (record 263 items), written by hand after the format:
// u16 id, u16 item count, the fixed part of each table, then each table's dynamic part.
Bytes StringTableElement(const Pairs& pairs, int32_t declared_count) {
  Bytes entries;
  for (const auto& [name, value] : pairs) {
    // Each entry's two slots are followed at once by that entry's own strings, before the next
    // entry begins. The pair "A", "b" takes 8 + 2 + 7 + 7 + 2 = 26 bytes.
    entries.U32(0).U32(0);  // two pointer slots
    entries.U16(cxds::kDynamicPartStart);
    entries.U16(cxds::kClassDynamicString).U16(2).U16(static_cast<uint32_t>(name.size())).Text(name);
    entries.U16(cxds::kClassDynamicString).U16(2).U16(static_cast<uint32_t>(value.size())).Text(value);
    entries.U16(cxds::kDynamicPartEnd);
  }
  Bytes element;
  element.U16(kStringTableNode).U16(1);
  // The declared count is separate from the item count in the array block below, so a test can
  // make the two disagree.
  element.U32(7).U32(static_cast<uint32_t>(declared_count)).U32(0);  // encoding, num_strings, slot
  element.U16(cxds::kDynamicPartStart);
  element.U16(cxds::kClassDynamicArray).U16(2).U16(static_cast<uint32_t>(pairs.size()));
  element.Text(entries.data);
  element.U16(cxds::kDynamicPartEnd);
  return element;
}

// A negative declared count stands for the real number of pairs; another value is written as
// given, even if it is wrong.
std::string StringTableFile(const Pairs& pairs, int32_t declared_count = -1) {
  const Bytes element =
      StringTableElement(pairs, declared_count < 0 ? static_cast<int32_t>(pairs.size()) : declared_count);
  Bytes file = Header(StringTableCrc());
  // The length covers the contents only, not the record's id or the length field. With the single
  // pair "A", "b" the element is 52 bytes and the whole file 90.
  file.U16(kStringTableRecord).U32(static_cast<uint32_t>(element.Size())).Text(element.data);
  file.U16(cxds::kNodeEnd);
  return file.data;
}

// The table a handler would receive, captured as text pairs.
Pairs CapturedPairs(void* data, int size) {
  // The texts are copied into strings because the native records are released once the host has
  // seen them.
  Pairs pairs;
  EXPECT_EQ(size, static_cast<int>(sizeof(StringTable)));
  const auto* table = static_cast<const StringTable*>(data);
  for (int32_t i = 0; i < table->num_strings; ++i) {
    pairs.emplace_back(table->strings[i].name, table->strings[i].value);
  }
  return pairs;
}

TEST(CxdsBinary, ReadsAHandMadeStringTableIntoNativeRecords) {
  // The 300-character value needs both bytes of its 16-bit length, and the empty one must come
  // back as an empty text, not be lost.
  const Pairs pairs = {{"ID_HELLO", "Hello"}, {"ID_EMPTY", ""}, {"ID_LONG", std::string(300, 'x')}};
  MemoryHost host(StringTableFile(pairs));
  host.read_piece = 3;  // the buffer must refill across every value
  Pairs captured;
  uint32_t encoding = 0;
  host.inspect = [&](uint16_t id, void* data, int size) {
    if (id != kStringTableNode) return;
    captured = CapturedPairs(data, size);
    encoding = static_cast<StringTable*>(data)->encoding;
  };
  EXPECT_TRUE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable()));
  EXPECT_TRUE(host.errors.empty()) << host.errors[0];
  // The stream name is read but does not appear among the delivered nodes, whereas the end node
  // does.
  EXPECT_EQ(host.NodeIds(), (std::vector<uint16_t>{kStringTableRecord, kStringTableNode, cxds::kNodeEnd}));
  EXPECT_FALSE(host.nodes[0].had_data);
  EXPECT_EQ(captured, pairs);
  EXPECT_EQ(encoding, 7u);
  EXPECT_EQ(host.live_blocks, 0);  // the host kept nothing, so everything was released
}

// Writes one string table with the library's writer and returns the file.
std::string WriteStringTable(const Pairs& pairs, MemoryHost& host) {
  std::vector<StringEntry> entries;
  for (const auto& [name, value] : pairs) {
    // The entries point into the caller's strings, so pairs must stay alive until WriteNode has
    // returned.
    entries.push_back(StringEntry{const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
  }
  // The encoding 7 matches the one in the hand-made element; otherwise the byte comparison would
  // fail.
  StringTable table{7, static_cast<int32_t>(entries.size()), entries.data()};
  auto handle = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::StringTable(), 'w');
  EXPECT_TRUE(handle->Start(CxdsHandle::Form::kBinary));
  EXPECT_TRUE(handle->StartRecord(kStringTableRecord));
  EXPECT_TRUE(handle->WriteNode(kStringTableNode, &table, 1));
  EXPECT_TRUE(handle->EndStream());
  return host.output;
}

TEST(CxdsBinary, TheWriterProducesTheHandMadeBytes) {
  // No pairs, one pair and two pairs are covered. The text "<&>" is written as it stands, since
  // the binary form needs no escaping.
  for (const Pairs& pairs : {Pairs{}, Pairs{{"A", "b"}}, Pairs{{"ID_HELLO", "Hello"}, {"ID_X", "<&>"}}}) {
    MemoryHost host;
    EXPECT_EQ(WriteStringTable(pairs, host), StringTableFile(pairs));
    EXPECT_TRUE(host.errors.empty());
  }
}

TEST(CxdsBinary, LongRecordsArePatchedThroughTheHostWhenAlreadyFlushed) {
  Pairs pairs;
  // The record length stands before the contents but is known only after them, so the writer must
  // go back to fill it in. These 200 pairs make it 7490 bytes, with values from 0 to 16 characters
  // long.
  for (int i = 0; i < 200; ++i) pairs.emplace_back("ID_" + std::to_string(i), std::string(i % 17, 'v'));
  MemoryHost writer;
  const std::string file = WriteStringTable(pairs, writer);
  EXPECT_EQ(file, StringTableFile(pairs));
  MemoryHost reader(file);
  Pairs captured;
  reader.inspect = [&](uint16_t id, void* data, int size) {
    if (id == kStringTableNode) captured = CapturedPairs(data, size);
  };
  EXPECT_TRUE(xds_test::ReadAll(reader, VyrXDSDefinitions::StringTable()));
  EXPECT_EQ(captured, pairs);
}

TEST(CxdsBinary, FontsRoundTripWithNestedDynamicArraysAndStrings) {
  using namespace xds_test;
  // The second character uses limits of its field types, such as 65535 and -32768, so a wrong
  // width or sign would show in the comparison.
  FontCharacter characters[2] = {{65, 1, 2, 3, 4, 5, -6, -7, -8},
                                 {0xFFFFFFFFu, 65535, 0, 0, 0, 0, 32767, -32768, 0}};
  // Zeroing leaves the second page with a count of 0 and null pointers, the case checked at the
  // end of the callback.
  FontPage pages[2] = {};
  pages[0].page_id = 3;
  pages[0].num_characters = 2;
  pages[0].characters = characters;
  pages[0].generation_font_name = const_cast<char*>("DejaVu Sans");
  pages[0].generation_font_size = 18.5f;
  pages[0].generation_characters_used = const_cast<char*>("AB");
  pages[0].generation_baseline_location = -3;
  pages[0].generation_col = {1, 2, 3, 255};
  pages[1].page_id = 4;  // no characters, null texts
  FontDescription description = {};
  std::strcpy(description.font_name, "large");
  description.texture_names = const_cast<char*>("large_0.png");
  description.num_character_pages = 2;
  description.character_pages = pages;

  MemoryHost writer;
  auto out = CxdsHandle::Create(writer, "VyrStream", VyrXDSDefinitions::Fonts(), 'w');
  ASSERT_TRUE(out->Start());
  ASSERT_TRUE(out->StartRecord(256));
  ASSERT_TRUE(out->WriteNode(VyrXDSDefinitions::kFontsNode, &description, 1));
  ASSERT_TRUE(out->EndStream());

  MemoryHost reader(writer.output);
  // Without this flag the test would pass even if the fonts node were never delivered, because the
  // checks live in the callback.
  bool seen = false;
  reader.inspect = [&](uint16_t id, void* data, int size) {
    if (id != VyrXDSDefinitions::kFontsNode) return;
    seen = true;
    // A failed ASSERT leaves only this lambda, but it protects the accesses below from a record of
    // the wrong size.
    ASSERT_EQ(size, static_cast<int>(sizeof(FontDescription)));
    const auto& read = *static_cast<FontDescription*>(data);
    EXPECT_STREQ(read.font_name, "large");
    EXPECT_STREQ(read.texture_names, "large_0.png");
    EXPECT_STREQ(read.texture_path, "");  // absent strings come back empty
    ASSERT_EQ(read.num_character_pages, 2);
    const FontPage& page = read.character_pages[0];
    EXPECT_EQ(page.page_id, 3);
    ASSERT_EQ(page.num_characters, 2);
    EXPECT_EQ(std::memcmp(page.characters, characters, sizeof characters), 0);
    EXPECT_STREQ(page.generation_font_name, "DejaVu Sans");
    EXPECT_EQ(page.generation_font_size, 18.5f);
    EXPECT_STREQ(page.generation_characters_used, "AB");
    EXPECT_EQ(page.generation_baseline_location, -3);
    EXPECT_EQ(page.generation_col.a, 255);
    EXPECT_EQ(read.character_pages[1].page_id, 4);
    EXPECT_EQ(read.character_pages[1].num_characters, 0);
    // An array without items comes back as a null pointer, so readers of a page must go by its
    // count.
    EXPECT_EQ(read.character_pages[1].characters, nullptr);
  };
  EXPECT_TRUE(xds_test::ReadAll(reader, VyrXDSDefinitions::Fonts()));
  EXPECT_TRUE(seen);
  EXPECT_TRUE(reader.errors.empty()) << reader.errors[0];
  EXPECT_EQ(reader.live_blocks, 0);
}

// The errors are the complete expected list in order. An empty list means that reading fails
// without a message, as for a wrong configuration word.
struct ErrorCase {
  const char* what;
  std::string input;
  std::vector<std::string> errors;
};

TEST(CxdsBinary, MalformedInputFailsWithItsMessage) {
  const Pairs one = {{"A", "b"}};
  const std::string good = StringTableFile(one);
  const uint32_t crc = StringTableCrc();
  // The record gets a correct length and an end node, so whatever fails lies in the children.
  const auto with_record = [&](const Bytes& children) {
    Bytes file = Header(crc);
    file.U16(kStringTableRecord).U32(static_cast<uint32_t>(children.Size())).Text(children.data).U16(0);
    return file.data;
  };
  std::string overrun = good;
  // Offset 32 is the low byte of the length, which goes from 52 to 51. The element then runs one
  // byte past the end of its record.
  overrun[32] =
      static_cast<char>(overrun[32] - 1);  // the record's length (after 30 bytes and the id), one short
  std::string wrong_class = good;
  // Looks for the 16-bit values 9 and 26 next to each other, low byte first, and turns the 26 into
  // 27 so that the array's block has an unexpected class.
  const std::size_t block = good.find(std::string("\x09\x00\x1a\x00", 4));
  wrong_class[block + 2] = 27;

  // The rows differ in how far reading gets. The "count" row declares 2 strings but holds 1, "no
  // end node" drops the last two bytes, and "huge count" claims 60000 items in a record of 4
  // bytes, which must fail on the record's length.
  const ErrorCase cases[] = {
      {"definition CRC", Header(crc + 1).data + std::string(2, '\0'), {"DSD Version mismatch"}},
      {"configuration word", std::string("XDS!0303") + std::string(8, '\0'), {}},
      {"version", std::string("XDS!0302") + good.substr(8), {"Unrecognised data stream header"}},
      {"overrun", overrun, {"Record contents do not match record length in input stream"}},
      {"underrun: bytes left in the record that are no node",
       with_record(Bytes().Text(StringTableElement(one, 1).data).U16(0)),
       {"Bad node type in input stream"}},
      {"count",
       StringTableFile(one, 2),
       {"Dynamic Array strings count does not match its size variable 'num_strings'"}},
      {"node kind in a record",
       with_record(Bytes().U16(cxds::kNodeOpaque)),
       {"Bad node type in input stream"}},
      {"unknown record", Header(crc).U16(300).data, {"Bad record type in input stream"}},
      {"element at top level",
       Header(crc).U16(kStringTableNode).data,
       {"Invalid data in input stream (expected record ID)"}},
      {"block class", wrong_class, {"Unexpected dynamic block in input stream"}},
      {"inline definition",
       Header(crc).U16(cxds::kNodeRecordDefinition).U16(0).data,
       {"Data stream definition is already loaded"}},
      {"no end node", good.substr(0, good.size() - 2), {"Unexpected end of input stream"}},
      {"huge count",
       with_record(Bytes().U16(kStringTableNode).U16(60000)),
       {"Record contents do not match record length in input stream"}},
  };
  for (const ErrorCase& c : cases) {
    MemoryHost host(c.input);
    EXPECT_FALSE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable())) << c.what;
    EXPECT_EQ(host.errors, c.errors) << c.what;
    // Blocks obtained before the error was met must be given back as well.
    EXPECT_EQ(host.live_blocks, 0) << c.what;
  }
}

TEST(CxdsBinary, EveryTruncationFailsWithoutLeaking) {
  const std::string file = StringTableFile({{"ID_A", "alpha"}, {"ID_B", "beta"}});
  // The file is 129 bytes long, so the cuts run from 0 to 128 bytes and include one that loses
  // just half of the end node.
  for (std::size_t length = 0; length < file.size(); ++length) {
    MemoryHost host(file.substr(0, length));
    EXPECT_FALSE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable())) << length;
    EXPECT_FALSE(host.errors.empty()) << length;
    EXPECT_EQ(host.live_blocks, 0) << length;
  }
}

TEST(CxdsBinary, MarkersAreSkippedAndOpaqueBlocksAndSignaturesAreRead) {
  const std::string table = StringTableFile({{"A", "b"}});
  const std::string body = table.substr(30);  // after the header and the stream name
  const uint32_t length = VyrXDSDefinitions::Length(VyrXDSDefinitions::StringTable());
  const uint32_t crc = StringTableCrc();
  Bytes extras;
  // A marker is a bare id with no length or contents after it.
  extras.U16(cxds::kNodeMarkerA).U16(cxds::kNodeMarkerB);
  // An opaque block has a 32-bit length before its bytes, and the callback gets exactly those 3
  // bytes with no terminator counted.
  extras.U16(cxds::kNodeOpaque).U32(3).Text("abc");
  // The first signature states the definition's real length and CRC and passes silently. The
  // second is one byte off in length, which adds an error but does not make reading fail.
  extras.U16(cxds::kNodeSignature).U16(0).U32(length).U32(crc).U32(0);
  extras.U16(cxds::kNodeSignature).U16(0).U32(length + 1).U32(crc).U32(0);

  MemoryHost host(table.substr(0, 30) + extras.data + body);
  std::string opaque;
  host.inspect = [&](uint16_t id, void* data, int size) {
    if (id == cxds::kNodeOpaque) opaque.assign(static_cast<char*>(data), static_cast<std::size_t>(size));
  };
  EXPECT_TRUE(xds_test::ReadAll(host, VyrXDSDefinitions::StringTable()));
  EXPECT_EQ(opaque, "abc");
  EXPECT_EQ(host.NodeIds(),
            (std::vector<uint16_t>{cxds::kNodeOpaque, kStringTableRecord, kStringTableNode, 0}));
  // The mismatching signature is reported; reading goes on.
  EXPECT_EQ(host.errors, std::vector<std::string>{"Stream signature does not match DSD"});
}

TEST(CxdsBinary, AStreamWithoutDefinitionDefinesItsEntriesInline) {
  CxdsDefinitionBuilder inline_definitions("VyrStream");
  // The second argument is the width in bytes of the record's length field, which is why the
  // points record below has a 16-bit length.
  const uint16_t record = inline_definitions.Record("points", 2);
  const uint16_t x = inline_definitions.Element("x", cxds::kTypeInt16, record);
  const VyrVector<uint8_t> definitions = inline_definitions.Finish();
  Bytes file;
  file.Text("XDS!0303").U32(cxds::kConfigurationWord).U32(0);  // written without a definition: CRC 0
  // The definitions after the 12-byte header, without their end kind.
  file.Text(std::string(definitions.begin() + 12, definitions.end() - 2));
  // The length 4 is two bytes for the element's id and two for its value. The cast stores -5 as
  // 65531, which reads back as -5 in the signed type.
  file.U16(record).U16(4).U16(x).U16(static_cast<uint16_t>(-5));
  // An anonymous record needs no definition of its own and has a 16-bit length too, but its
  // elements must be defined.
  file.U16(cxds::kNodeAnonymousRecord).U16(4).U16(x).U16(9);
  file.U16(0);

  MemoryHost host(file.data);
  std::vector<int16_t> values;
  host.inspect = [&](uint16_t id, void* data, int) {
    if (id == x) values.push_back(*static_cast<int16_t*>(data));
  };
  // Inline definitions are accepted here because no definition is passed in; with one already
  // loaded the same kind of node is an error.
  EXPECT_TRUE(xds_test::ReadAll(host, nullptr));
  EXPECT_TRUE(host.errors.empty()) << host.errors[0];
  EXPECT_EQ(values, (std::vector<int16_t>{-5, 9}));
  EXPECT_EQ(host.NodeIds(), (std::vector<uint16_t>{record, x, cxds::kNodeAnonymousRecord, x, 0}));
}

TEST(CxdsBinary, RecordsNestOnlySoDeep) {
  CxdsDefinitionBuilder dsd("VyrStream");
  const uint16_t record = dsd.Record("box", 4);
  const VyrVector<uint8_t> definition = dsd.Finish();
  const uint32_t crc = CxdsDefinitionReader::DefinitionCrc(definition.data(), definition.size());
  const auto nested = [&](int depth) {
    std::string inner;
    // Builds from the inside out, each pass wrapping the previous bytes in another record. Depth 2
    // gives an outer record of length 6 around an empty one, 12 bytes in all.
    for (int level = 0; level < depth; ++level)
      inner = Bytes().U16(record).U32(static_cast<uint32_t>(inner.size())).Text(inner).data;
    return Header(crc).Text(inner).U16(0).data;
  };
  // The outermost record does not count as nested, so the limit plus one is the deepest stream
  // accepted and one more level is refused.
  MemoryHost shallow(nested(CxdsBinaryReader::kMaxRecordNesting + 1));
  EXPECT_TRUE(xds_test::ReadAll(shallow, definition.data()));
  MemoryHost deep(nested(CxdsBinaryReader::kMaxRecordNesting + 2));
  EXPECT_FALSE(xds_test::ReadAll(deep, definition.data()));
  EXPECT_EQ(deep.errors, std::vector<std::string>{"Records nested too deeply in input stream"});
}

TEST(CxdsBinary, TheWriterRefusesWhatItCannotWrite) {
  MemoryHost host;
  auto handle = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::StringTable(), 'w');
  ASSERT_TRUE(handle->Start());
  // It claims three strings but has no array to take them from.
  StringTable broken{0, 3, nullptr};
  // No record is open yet, so the call is refused for its position, before the broken contents are
  // reported.
  EXPECT_FALSE(handle->WriteNode(kStringTableNode, &broken, 1));
  EXPECT_FALSE(handle->StartRecord(kStringTableNode));
  ASSERT_TRUE(handle->StartRecord(kStringTableRecord));
  EXPECT_FALSE(handle->StartRecord(kStringTableRecord));
  // With a record open, the same table is now refused for its missing items. Each refused call
  // adds its own message, so the list below follows the order of the calls.
  EXPECT_FALSE(handle->WriteNode(kStringTableNode, &broken, 1));
  EXPECT_EQ(host.errors, (std::vector<std::string>{
                             "Element outside a record in output stream",
                             "Invalid record ID in output stream",
                             "Record already open in output stream",
                             "Dynamic Array strings does not hold the 3 items of 'num_strings'",
                         }));
  EXPECT_TRUE(handle->Failed());

  MemoryHost failing;
  failing.fail_writes = true;
  auto unwritable = CxdsHandle::Create(failing, "VyrStream", VyrXDSDefinitions::StringTable(), 'w');
  // The failure may show at Start or only at EndStream, when the remaining bytes go out, so the
  // test accepts either.
  EXPECT_FALSE(unwritable->Start() && unwritable->EndStream());
  EXPECT_FALSE(failing.errors.empty());
}

TEST(CxdsBinary, HandlesWorkInTheirOwnDirectionOnly) {
  MemoryHost host(StringTableFile({{"A", "b"}}));
  auto odd = CxdsHandle::Create(host, "VyrStream", VyrXDSDefinitions::StringTable(), 'x');
  ASSERT_NE(odd, nullptr);
  // An unknown mode is reported, yet a usable handle is still returned.
  EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid read/write mode"});
  ASSERT_TRUE(odd->Start());  // it reads
  EXPECT_FALSE(odd->StartRecord(kStringTableRecord));
  int reads = 0;
  while (odd->ReadRecord()) ++reads;
  EXPECT_EQ(reads, 2);              // the stream name and the record; then the end node
  EXPECT_FALSE(odd->ReadRecord());  // and nothing after it
  EXPECT_TRUE(odd->IsEnded());
  // Calling StartRecord on a reading handle was refused without marking the handle as failed,
  // unlike the writer's errors in the previous test.
  EXPECT_FALSE(odd->Failed());

  MemoryHost output;
  auto writing = CxdsHandle::Create(output, "VyrStream", VyrXDSDefinitions::StringTable(), 'w');
  ASSERT_TRUE(writing->Start());
  EXPECT_FALSE(writing->ReadRecord());
  // The refused read leaves the writing handle intact, so the stream can still be ended properly.
  EXPECT_TRUE(writing->EndStream());
  EXPECT_FALSE(writing->StartRecord(kStringTableRecord));  // ended
}

}  // namespace
