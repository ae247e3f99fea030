// VyrXDS: round trips of the four compiled-in definitions through both forms, the read modes and
// the rules that decide when a text file is converted, failures and their messages, and who owns
// the data handed to handlers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/VyrXDSInlineWriter.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/engine/VyrXDS/XdsTestSupport.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using file_test::ReadWholeFile;
using file_test::TempDirectory;
using file_test::WriteWholeFile;
using LogCapture = test_support::VyrLogCapture;

std::string Fixture(const std::string& name) {
  return ReadWholeFile(std::string(TEST_SOURCE_DIR) + "/tests/engine/VyrXDS/fixtures/" + name);
}

// The stream is written first and then Reset, so the code that reads it starts at the first byte
// instead of after the last one written.
VyrStreamMemory MemoryStream(const std::string& bytes) {
  VyrStreamMemory stream(-1);
  stream.Write(bytes.data(), bytes.size());
  stream.Reset();
  return stream;
}

// Passing the size explicitly keeps zero bytes, which the binary form may contain; building the
// string from the pointer alone would stop at the first of them.
std::string Contents(VyrStreamMemory& stream) { return std::string(stream.RawBuffer(), stream.Size()); }

// Converts `input` (either form) to `form` through an inline writer, serving `handler` as well.
std::string Convert(const std::string& input, const unsigned char* dsd, CxdsHandle::Form form,
                    VyrXDSNodeHandler* handler = nullptr) {
  VyrStreamMemory in = MemoryStream(input);
  VyrStreamMemory out(-1);
  {
    // The writer gets a block of its own, so it is finished and destroyed before the bytes in
    // `out` are copied.
    VyrXDSInlineWriter writer(&out, dsd, handler, form);
    EXPECT_EQ(VyrXDS::ProcessStream(-1, in, dsd, &writer), 1);
    EXPECT_TRUE(writer.Finish());
  }
  return Contents(out);
}

// Records node ids and, for string tables, the pairs.
class RecordingHandler : public VyrXDSNodeHandler {
 public:
  // Each id is recorded, but data is cast only for the string table node, since other nodes carry
  // other records or none. The pairs are copied into std::string because the table is released
  // after the call unless the handler keeps it.
  void ProcessXDSNode(unsigned short id, void* data, int) override {
    ids.push_back(id);
    if (id != VyrXDSDefinitions::kStringTableNode) return;
    const auto* table = static_cast<xds_test::StringTable*>(data);
    for (int32_t i = 0; i < table->num_strings; ++i) {
      values.emplace_back(std::string(table->strings[i].name) + "=" + table->strings[i].value);
    }
  }
  std::vector<unsigned short> ids;
  std::vector<std::string> values;
};

// Each fixture goes from text to binary, and that binary then goes back to text and once more to
// binary. The text is compared byte for byte, so a fixture has to be laid out exactly as the
// writer prints it; even a change of white space fails here.
TEST(VyrXDS, EachCompiledInDefinitionRoundTripsTextToBinaryToText) {
  struct Case {
    const char* fixture;
    const unsigned char* dsd;
  };
  const Case cases[] = {
      {"string_table.xml", VyrXDSDefinitions::StringTable()},
      {"gesture_templates.xml", VyrXDSDefinitions::GestureTemplates()},
      {"credits.xml", VyrXDSDefinitions::Credits()},
      {"fonts.xml", VyrXDSDefinitions::Fonts()},
  };
  for (const Case& c : cases) {
    const long live_before = VyrXDS::LiveBlocks();
    const std::string text = Fixture(c.fixture);
    const std::string binary = Convert(text, c.dsd, CxdsHandle::Form::kBinary);
    // The checks below look at bytes 0 to 15, so a shorter result has to stop the test here;
    // substr throws when its start lies past the end.
    ASSERT_GT(binary.size(), 16u) << c.fixture;
    const uint32_t crc = CxdsDefinitionReader::DefinitionCrc(c.dsd, 1 << 20);
    EXPECT_EQ(binary.substr(0, 9), "XDS!0303l") << c.fixture;
    // Bytes 12 to 15 hold the CRC of the definition the file was made with. They are compared with
    // the integer as it lies in memory, so this expects the file to use the host's byte order.
    EXPECT_EQ(binary.substr(12, 4), std::string(reinterpret_cast<const char*>(&crc), 4)) << c.fixture;
    EXPECT_EQ(Convert(binary, c.dsd, CxdsHandle::Form::kText), text) << c.fixture;
    EXPECT_EQ(Convert(binary, c.dsd, CxdsHandle::Form::kBinary), binary) << c.fixture;
    EXPECT_EQ(VyrXDS::LiveBlocks(), live_before) << c.fixture;
  }
}

// Keeps the string table node and releases it itself, as a handler that keeps data must.
class KeepingHandler : public VyrXDSNodeHandler {
 public:
  // The strings go first, then the array that points to them, then the record, because each level
  // is reached through the next. A handler that never received a table has nothing to release.
  ~KeepingHandler() override {
    if (table_ == nullptr) return;
    for (int32_t i = 0; i < table_->num_strings; ++i) {
      std::free(table_->strings[i].name);
      std::free(table_->strings[i].value);
    }
    std::free(table_->strings);
    std::free(table_);
  }
  // KeepNodeData takes no argument and so refers to the node being served. The nested read runs to
  // its end before that call, so keeping must still apply to the outer table after another
  // ProcessStream has come and gone.
  void ProcessXDSNode(unsigned short id, void* data, int) override {
    if (id != VyrXDSDefinitions::kStringTableNode) return;
    if (nested_ != nullptr) VyrXDS::ProcessStream(-1, *nested_, VyrXDSDefinitions::StringTable(), nullptr);
    VyrXDS::KeepNodeData();
    table_ = static_cast<xds_test::StringTable*>(data);
  }
  // Borrowed from the test; null means that no nested read takes place.
  VyrStream* nested_ = nullptr;
  // Owned by this handler once ProcessXDSNode has kept it. There is room for one table, so the
  // input must deliver no more than one.
  xds_test::StringTable* table_ = nullptr;
};

// The same text is read twice, first by a handler that only copies and then by one that keeps. The
// live block count tells them apart: it returns to its old value after the first read and stays
// higher after the second.
TEST(VyrXDS, DataStaysWithAHandlerOnlyWhenItKeepsIt) {
  const std::string text = Fixture("string_table.xml");
  const long before = VyrXDS::LiveBlocks();
  RecordingHandler recorder;
  VyrStreamMemory first = MemoryStream(text);
  EXPECT_EQ(VyrXDS::ProcessStream(-1, first, VyrXDSDefinitions::StringTable(), &recorder), 1);
  EXPECT_EQ(VyrXDS::LiveBlocks(), before);
  // Node 256 comes before the table, and 0 is the end node that closes a complete read.
  EXPECT_EQ(recorder.ids, (std::vector<unsigned short>{256, VyrXDSDefinitions::kStringTableNode, 0}));

  {
    KeepingHandler keeper;
    VyrStreamMemory nested = MemoryStream(text);
    keeper.nested_ = &nested;  // a read within the call must not undo the keeping
    // The outer read needs a stream of its own, because the nested read moves the position of the
    // one it is given.
    VyrStreamMemory second = MemoryStream(text);
    EXPECT_EQ(VyrXDS::ProcessStream(-1, second, VyrXDSDefinitions::StringTable(), &keeper), 1);
    ASSERT_NE(keeper.table_, nullptr);
    EXPECT_EQ(keeper.table_->num_strings, 5);
    // The characters that XML reserves have to reach the handler decoded, not as they are escaped
    // in the text.
    EXPECT_STREQ(keeper.table_->strings[3].value, "<b>bold</b> & more");
    // The record, the entry array and ten strings stay with the handler.
    EXPECT_EQ(VyrXDS::LiveBlocks(), before + 12);
  }
}

TEST(VyrXDS, TheInlineWriterStartsAnOutputRecordForEveryRecordNode) {
  // Two tables in one file: the second record closes the first in the output.
  const std::string text =
      "<?xml version=\"1.0\"?><VyrStream><!-- not carried -->"
      "<string_table><actual_string_table><entry><strings><entry><name>A</name><value>1</value></entry>"
      "</strings></entry></actual_string_table></string_table>"
      "<string_table><actual_string_table><entry><strings><entry><name>B</name><value>2</value></entry>"
      "</strings></entry></actual_string_table></string_table></VyrStream>";
  // Handed to Convert beside the writer, so a single pass over the text both produces the binary
  // and serves these nodes.
  RecordingHandler served;
  const std::string binary =
      Convert(text, VyrXDSDefinitions::StringTable(), CxdsHandle::Form::kBinary, &served);
  // The leading 8 stands for the XML comment in the input. Then each table gives 256 and 265, and
  // a single 0 ends the stream.
  EXPECT_EQ(served.ids, (std::vector<unsigned short>{8, 256, 265, 256, 265, 0}));
  RecordingHandler again;
  VyrStreamMemory stream = MemoryStream(binary);
  EXPECT_EQ(VyrXDS::ProcessStream(-1, stream, VyrXDSDefinitions::StringTable(), &again), 1);
  // Reading the binary gives the same nodes without the 8, which shows that the comment was not
  // written to it.
  EXPECT_EQ(again.ids, (std::vector<unsigned short>{256, 265, 256, 265, 0}));
  EXPECT_EQ(again.values, (std::vector<std::string>{"A=1", "B=2"}));
}

// Gives each test a fresh directory, reached through the "fs" driver, and three prepared contents.
// `table_text` and `table_binary` are two forms of one five-entry table, while `other_text` has a
// single different entry, so the values a handler receives reveal which file was read.
class VyrXDSFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrGlobalStringPool::Initialise(64, -1);
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    // Several tests ask for files that do not exist, and one compares the whole log. TearDown
    // switches the message on again, as the setting is not tied to this fixture.
    VyrFileSystem::SetShowMissingFileError(false);
    VyrXDS::Initialise(0);
    table_text = Fixture("string_table.xml");
    // Made in memory by the inline writer, so the tests can compare a file produced by ProcessFile
    // with an independent result.
    table_binary = Convert(table_text, VyrXDSDefinitions::StringTable(), CxdsHandle::Form::kBinary);
    other_text =
        "<?xml version=\"1.0\"?><VyrStream><string_table><actual_string_table><entry><strings>"
        "<entry><name>ID_TEXT</name><value>from text</value></entry>"
        "</strings></entry></actual_string_table></string_table></VyrStream>";
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  // The division binds tighter than the plus, so the path is joined first and the driver prefix is
  // put before the whole of it.
  std::string Name(const std::string& file) const { return "fs:" + directory / file; }

  int Process(const std::string& file, VyrXDS::READ_MODE mode, RecordingHandler& handler) {
    return VyrXDS::ProcessFile(-1, Name(file).c_str(), VyrXDSDefinitions::StringTable(), &handler, mode);
  }

  static bool Converted() { return LogCapture::Logged("Converting "); }

  // Sets the time directly so that no test has to sleep; a negative value lies in the past, for
  // example -120 for two minutes ago.
  void SetModified(const std::string& file, int seconds_from_now) {
    std::filesystem::last_write_time(directory / file, std::filesystem::file_time_type::clock::now() +
                                                           std::chrono::seconds(seconds_from_now));
  }

  TempDirectory directory;
  std::string table_text;
  std::string table_binary;
  std::string other_text;
};

// The text sibling holds different content, so the first value can only be HELLO if the binary at
// the given path was read and the sibling ignored.
TEST_F(VyrXDSFileTest, ModeOneAndTheDefaultReadTheGivenPathOnly) {
  WriteWholeFile(directory / "table.xds", table_binary);
  WriteWholeFile(directory / "table.xml", other_text);
  for (VyrXDS::READ_MODE mode : {VyrXDS::READ_MODE_DEFAULT, VyrXDS::READ_MODE_AS_GIVEN}) {
    RecordingHandler handler;
    EXPECT_EQ(Process("table.xds", mode, handler), 1);
    ASSERT_FALSE(handler.values.empty());
    EXPECT_EQ(handler.values[0], "HELLO=Hello, [ID_WORLD]!");
  }
}

// The path names the binary in both calls. With the sibling present its one entry arrives; once it
// is removed, the binary's five entries do.
TEST_F(VyrXDSFileTest, ModeThreePrefersTheTextSibling) {
  WriteWholeFile(directory / "table.xds", table_binary);
  WriteWholeFile(directory / "table.xml", other_text);
  RecordingHandler handler;
  EXPECT_EQ(Process("table.xds", VyrXDS::READ_MODE_PREFER_TEXT, handler), 1);
  EXPECT_EQ(handler.values, std::vector<std::string>{"ID_TEXT=from text"});

  std::filesystem::remove(directory / "table.xml");
  RecordingHandler fallback;
  EXPECT_EQ(Process("table.xds", VyrXDS::READ_MODE_PREFER_TEXT, fallback), 1);
  EXPECT_EQ(fallback.values.size(), 5u);
}

// The steps share one pair of files and build on each other: each starts from the binary the step
// before left behind. Reordering them or dropping one changes what the later ones test.
TEST_F(VyrXDSFileTest, ConversionHappensExactlyWhenTheBinaryIsMissingOrStale) {
  WriteWholeFile(directory / "table.xml", table_text);
  struct Step {
    const char* what;
    std::function<void()> prepare;
    bool converts;
  };
  const Step steps[] = {
      {"missing binary", [] {}, true},
      {"up to date", [] {}, false},
      {"text modified after the binary", [&] { SetModified("table.xds", -120); }, true},
      {"up to date again", [] {}, false},
      {"empty binary", [&] { WriteWholeFile(directory / "table.xds", ""); }, true},
      {"wrong configuration byte",
       [&] {
         std::string bytes = ReadWholeFile(directory / "table.xds");
         // Byte 8 is the last character of the "XDS!0303l" tag. Only this byte differs from a
         // valid file.
         bytes[8] = 'b';
         WriteWholeFile(directory / "table.xds", bytes);
         // Puts the text a minute behind the binary just written, so the times say up to date and
         // only the changed byte can cause the conversion.
         SetModified("table.xml", -60);
       },
       true},
      {"other definition's CRC",
       [&] {
         std::string bytes = ReadWholeFile(directory / "table.xds");
         // Flips the lowest bit of the first CRC byte, which is certain to give a different value
         // whatever the CRC is.
         bytes[12] = static_cast<char>(bytes[12] ^ 1);
         WriteWholeFile(directory / "table.xds", bytes);
         SetModified("table.xml", -60);
       },
       true},
  };
  for (const Step& step : steps) {
    step.prepare();
    // A new capture for each step, so that a "Converting" line from an earlier step is not counted
    // for this one.
    LogCapture log;
    RecordingHandler handler;
    EXPECT_EQ(Process("table.xds", VyrXDS::READ_MODE_CONVERT_BESIDE_TEXT, handler), 1) << step.what;
    EXPECT_EQ(Converted(), step.converts) << step.what;
    EXPECT_EQ(handler.values.size(), 5u) << step.what;  // served in the same pass either way
    // Holds for the steps without conversion too, and guarantees that the next step begins with a
    // good binary.
    EXPECT_EQ(ReadWholeFile(directory / "table.xds"), table_binary) << step.what;
  }
  const std::string expected_line = "Converting " + Name("table.xml") + " to " + Name("table.xds");
  // The empty file is newer than the text, so it is its emptiness that forces one more conversion
  // and with it the log line.
  WriteWholeFile(directory / "table.xds", "");
  LogCapture log;
  RecordingHandler handler;
  Process("table.xds", VyrXDS::READ_MODE_CONVERT_AT_PATH, handler);
  // Looks for the exact line with both full paths, whereas Converted only looks for its beginning;
  // other lines may be in the log as well.
  EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), expected_line), log.lines().end());
}

// Two ways to rule out a conversion: table.bin has a text sibling but not the .xds extension, and
// lonely.xds has the extension but no sibling. Five values prove that the binary was read, as
// `other_text` would give one.
TEST_F(VyrXDSFileTest, PathsThatCannotBeConvertedAreReadAsGiven) {
  WriteWholeFile(directory / "table.bin", table_binary);
  WriteWholeFile(directory / "table.xml", other_text);
  WriteWholeFile(directory / "lonely.xds", table_binary);
  LogCapture log;
  RecordingHandler not_xds;
  EXPECT_EQ(Process("table.bin", VyrXDS::READ_MODE_CONVERT_BESIDE_TEXT, not_xds), 1);
  EXPECT_EQ(not_xds.values.size(), 5u);
  RecordingHandler no_text;
  EXPECT_EQ(Process("lonely.xds", VyrXDS::READ_MODE_CONVERT_AT_PATH, no_text), 1);
  EXPECT_EQ(no_text.values.size(), 5u);
  EXPECT_FALSE(Converted());
}

TEST_F(VyrXDSFileTest, ModesTwoAndFourWriteBesideTheTextOrAtTheGivenPath) {
  std::filesystem::create_directories(directory / "first");
  std::filesystem::create_directories(directory / "second");
  WriteWholeFile(directory / "second/table.xml", table_text);
  // The calls below use a bare file name, which is looked up through these paths in the order they
  // were added. Only second/ holds the text, so the two modes have different places to write to.
  VyrFileSystem::AddSearchPath(Name("first/").c_str());
  VyrFileSystem::AddSearchPath(Name("second/").c_str());

  RecordingHandler beside;
  EXPECT_EQ(VyrXDS::ProcessFile(-1, "table.xds", VyrXDSDefinitions::StringTable(), &beside,
                                VyrXDS::READ_MODE_CONVERT_BESIDE_TEXT),
            1);
  EXPECT_TRUE(std::filesystem::exists(directory / "second/table.xds"));
  EXPECT_FALSE(std::filesystem::exists(directory / "first/table.xds"));

  // Without this the next call could find an up-to-date binary in second/ and would have no reason
  // to convert.
  std::filesystem::remove(directory / "second/table.xds");
  RecordingHandler at_path;
  EXPECT_EQ(VyrXDS::ProcessFile(-1, "table.xds", VyrXDSDefinitions::StringTable(), &at_path,
                                VyrXDS::READ_MODE_CONVERT_AT_PATH),
            1);
  // The given path resolves to the first search path for writing, although the text was found in
  // the second.
  EXPECT_EQ(ReadWholeFile(directory / "first/table.xds"), table_binary);
  EXPECT_EQ(at_path.values.size(), 5u);
}

TEST_F(VyrXDSFileTest, FailuresReturnZeroAndSayWhy) {
  LogCapture log;
  RecordingHandler missing;
  EXPECT_EQ(Process("missing.xds", VyrXDS::READ_MODE_AS_GIVEN, missing), 0);
  EXPECT_TRUE(missing.ids.empty());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"VyrXDS: Failed to read '" + Name("missing.xds") + "'"});

  // Each comparison below expects exactly one line, so the previous message has to go first.
  log.lines().clear();
  RecordingHandler unhandled;
  // The value 7 matches no named mode. The file is missing too, yet the only message concerns the
  // mode, so no failed read is reported for it.
  EXPECT_EQ(Process("missing.xds", static_cast<VyrXDS::READ_MODE>(7), unhandled), 0);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"VyrXDS: Unhandled read mode 7"});

  // A file that stops on a format error is not read, though the handler saw its first nodes.
  WriteWholeFile(directory / "cut.xds", table_binary.substr(0, table_binary.size() - 2));
  log.lines().clear();
  RecordingHandler cut;
  // Only the last two bytes are gone, so the header and the first nodes are still good and the
  // error comes late in the read.
  EXPECT_EQ(Process("cut.xds", VyrXDS::READ_MODE_AS_GIVEN, cut), 0);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"XML Error: Unexpected end of input stream"});
  EXPECT_FALSE(cut.ids.empty());
}

TEST_F(VyrXDSFileTest, WithoutADefinitionABinaryMadeForOneIsStale) {
  WriteWholeFile(directory / "table.xml", table_text);
  WriteWholeFile(directory / "table.xds", table_binary);
  // By its time the binary is up to date, which leaves the CRC as the reason to convert.
  SetModified("table.xml", -60);
  LogCapture log;
  RecordingHandler handler;
  EXPECT_EQ(VyrXDS::ProcessFile(-1, Name("table.xds").c_str(), nullptr, &handler,
                                VyrXDS::READ_MODE_CONVERT_BESIDE_TEXT),
            0);
  EXPECT_TRUE(Converted());  // the binary carries the string table's CRC, not that of no definition
  // The conversion itself then fails, since without a definition the reader does not know the
  // record name; hence the result of 0.
  EXPECT_TRUE(LogCapture::Logged("XML Error: Invalid Record name in XML text: string_table"));
}

// Half a text file is enough to start a conversion but not to finish it. A partial binary left on
// disk would be newer than its text, and a later call could take it for up to date.
TEST_F(VyrXDSFileTest, AFailedConversionLeavesNoBinaryBehind) {
  WriteWholeFile(directory / "broken.xml", table_text.substr(0, table_text.size() / 2));
  LogCapture log;
  RecordingHandler handler;
  EXPECT_EQ(Process("broken.xds", VyrXDS::READ_MODE_CONVERT_BESIDE_TEXT, handler), 0);
  EXPECT_TRUE(Converted());
  EXPECT_FALSE(std::filesystem::exists(directory / "broken.xds"));
}

}  // namespace
