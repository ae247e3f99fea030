// VyrTranslatorStringTable: tables loaded from data-stream files (both forms) answering "[ID_...]"
// tokens through the translation manager, lookups, null names and values, several records,
// replacing a table, and failed loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrLocale/VyrTranslatorStringTable.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

using file_test::ReadWholeFile;
using file_test::TempDirectory;
using file_test::WriteWholeFile;

// Checks string-table lookups along two paths: tables loaded from files by LoadTable, and native
// nodes handed straight to ProcessXDSNode. For the first, small XML files are put together as
// text, written to a temporary directory and opened through an "fs:" driver that the fixture
// installs. For the second, a node is built in heap memory that the table then takes over. A load
// replaces what the table held before, and a failed one leaves it without answers.
std::string TableText(const std::string& strings) {
  return "<?xml version=\"1.0\"?>\n<VyrStream><string_table><actual_string_table><entry><strings>" + strings +
         "</strings></entry></actual_string_table></string_table></VyrStream>\n";
}

// Nothing is escaped here, so names and values must not contain characters that XML treats as
// markup.
std::string Pair(const std::string& name, const std::string& value) {
  return "<entry><name>" + name + "</name><value>" + value + "</value></entry>";
}

// A null text stays null, which lets a node carry entries without a name or a value. Other texts
// get their own heap block with one byte more for the terminator, because the table releases them
// separately from the caller's literals.
char* Copy(const char* text) {
  if (text == nullptr) return nullptr;
  char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  std::strcpy(copy, text);
  return copy;
}

// A table node as the reader would deliver it: `records` tables, the first holding `pairs`.
void* MakeTableNode(std::initializer_list<std::pair<const char*, const char*>> pairs, int records) {
  // Zeroed memory gives the fields not set below a defined value. At least one record is needed,
  // since the pairs are written to tables[0] at the end.
  auto* tables = static_cast<VYR_STRING_TABLE*>(
      std::calloc(static_cast<std::size_t>(records), sizeof(VYR_STRING_TABLE)));
  for (int r = 0; r < records; ++r) {
    // With three pairs and two records, tables[0] gets three entries and tables[1] gets one, the
    // ID_LATER entry that a lookup must not find.
    const std::size_t count = r == 0 ? pairs.size() : 1;
    tables[r].num_strings = static_cast<int32_t>(count);
    tables[r].strings =
        static_cast<VYR_STRING_TABLE_ENTRY*>(std::calloc(count, sizeof(VYR_STRING_TABLE_ENTRY)));
    if (r != 0) tables[r].strings[0] = {Copy("ID_LATER"), Copy("from a later record")};
  }
  std::size_t i = 0;
  for (const auto& [name, value] : pairs) tables[0].strings[i++] = {Copy(name), Copy(value)};
  return tables;
}

class VyrTranslatorStringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file system has to be up before a driver can be added to it. Missing-file errors are
    // switched off because some tests load absent files on purpose.
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    VyrFileSystem::SetShowMissingFileError(false);
    VyrXDS::Initialise(0);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    // This setting outlives the fixture object, so it is switched back on for tests that run later
    // in the same process.
    VyrFileSystem::SetShowMissingFileError(true);
  }
  // The / binds tighter than the +, so the directory and file are joined first and "fs:" goes in
  // front of the whole path.
  std::string Name(const std::string& file) const { return "fs:" + directory / file; }

  TempDirectory directory;
};

TEST_F(VyrTranslatorStringTableTest, ATableFromADataStreamFileAnswersTokens) {
  const std::string fixture =
      ReadWholeFile(std::string(TEST_SOURCE_DIR) + "/tests/engine/VyrXDS/fixtures/string_table.xml");
  WriteWholeFile(directory / "proj_en.xml", fixture);
  // The manager must exist before the instance pointer is used below, as constructing it is what
  // makes it reachable there.
  VyrGlobalTranslationManager manager;
  auto* table = new VyrTranslatorStringTable();
  ASSERT_TRUE(table->LoadTable(-1, Name("proj_en.xml").c_str()));
  manager.AddTranslator("ID", table);

  const VyrTranslationManager& translate = *VyrGlobalTranslationManager::instance;
  EXPECT_EQ(translate.Translate("[ID_HELLO]", 0), "Hello, world!");
  EXPECT_EQ(translate.Translate("[ID_TWO_LINES]", 0), "first\nsecond");
  // The outer angle brackets belong to the translated text and the inner ones to the table's
  // value; neither is treated as markup.
  EXPECT_EQ(translate.Translate("<[ID_MARKUP]>", 0), "<<b>bold</b> & more>");
  EXPECT_EQ(translate.Translate("[ID_EMPTY].", 0), ".");
  EXPECT_EQ(translate.Translate("[ID_hello]", 0), "[ID_hello]");  // keys are case-sensitive
  EXPECT_EQ(translate.Translate("[ID_MISSING]", 0), "[ID_MISSING]");
}

TEST_F(VyrTranslatorStringTableTest, TheBinaryFormLoadsThroughTheConvertingModeToo) {
  WriteWholeFile(directory / "proj_fr.xml", TableText(Pair("ID_YES", "Oui")));
  VyrTranslatorStringTable converted;
  // Mode 0 is "as given": a binary that does not exist is not made.
  EXPECT_FALSE(converted.LoadTable(-1, Name("proj_fr.xds").c_str()));
  // The binary name is requested while only proj_fr.xml exists. This mode builds the .xds from the
  // text beside it, which is why the plain load further down then succeeds.
  ASSERT_EQ(VyrXDS::ProcessFile(-1, Name("proj_fr.xds").c_str(), VyrXDSDefinitions::StringTable(), &converted,
                                VyrXDS::READ_MODE_CONVERT_BESIDE_TEXT),
            1);
  // A fresh object holds nothing from the conversion, so its answer must come from the binary
  // file.
  VyrTranslatorStringTable binary;
  ASSERT_TRUE(binary.LoadTable(-1, Name("proj_fr.xds").c_str()));
  VyrString result;
  EXPECT_TRUE(binary.Translate("ID_YES", result));
  EXPECT_EQ(result, "Oui");
}

TEST_F(VyrTranslatorStringTableTest, AFailedLoadLeavesNothingToAnswerFrom) {
  WriteWholeFile(directory / "good.xml", TableText(Pair("ID_A", "a")));
  // The valid ID_B entry comes before the unknown element, so the reader meets good data first;
  // the load must still drop all of it.
  WriteWholeFile(directory / "bad.xml", TableText(Pair("ID_B", "b") + "<entry><colour/></entry>"));
  VyrTranslatorStringTable table;
  ASSERT_TRUE(table.LoadTable(-1, Name("good.xml").c_str()));
  VyrString result = "untouched";
  EXPECT_FALSE(table.LoadTable(-1, Name("bad.xml").c_str()));
  // ID_A was loaded successfully before, yet the failed load has removed it as well.
  EXPECT_FALSE(table.Translate("ID_A", result));
  EXPECT_FALSE(table.Translate("ID_B", result));
  EXPECT_FALSE(table.LoadTable(-1, Name("absent.xml").c_str()));
  EXPECT_EQ(result, "untouched");
}

TEST_F(VyrTranslatorStringTableTest, ATableBeyondWhatTheIndexHoldsIsRefusedWithALogLine) {
  // The index holds 65,535 strings: one more and some key could never be found.
  for (const int count : {65535, 65536}) {
    SCOPED_TRACE(count);
    std::string pairs;
    // Keys run from K0 to K65534 for the count that fits; the larger table adds K65535.
    for (int i = 0; i < count; ++i) pairs += Pair("K" + std::to_string(i), "v" + std::to_string(i));
    WriteWholeFile(directory / "big.xml", TableText(pairs));
    file_test::LogCapture log;
    VyrTranslatorStringTable table;
    const bool fits = count <= 65535;
    EXPECT_EQ(table.LoadTable(-1, Name("big.xml").c_str()), fits);
    EXPECT_EQ(file_test::LogCapture::Logged("is more than the 65535 one table can index"), !fits);
    VyrString result;
    // A refused table is dropped whole rather than cut down to the limit, so even its first key
    // goes unanswered.
    EXPECT_EQ(table.Translate("K0", result), fits);
    EXPECT_EQ(table.Translate("K65534", result), fits);
    if (fits) {
      EXPECT_EQ(result, "v65534");
    }
  }
}

TEST(VyrTranslatorStringTable, AnswersFromTheFirstRecordAndSkipsEntriesWithoutNames) {
  VyrTranslatorStringTable table;
  VyrString result = "before";
  EXPECT_FALSE(table.Translate("ID_A", result));  // nothing loaded yet

  table.ProcessXDSNode(256, nullptr, 0);  // other nodes are ignored
  // The table takes over the node's memory. The size covers both records, although only the first
  // one is searched.
  table.ProcessXDSNode(VyrXDSDefinitions::kStringTableNode,
                       MakeTableNode({{"ID_A", "a"}, {"ID_NULL", nullptr}, {nullptr, "nameless"}}, 2),
                       2 * static_cast<int>(sizeof(VYR_STRING_TABLE)));
  EXPECT_TRUE(table.Translate("ID_A", result));
  EXPECT_EQ(result, "a");
  result = "kept";
  EXPECT_TRUE(table.Translate("ID_NULL", result));  // known, with no text
  EXPECT_EQ(result, "kept");
  EXPECT_FALSE(table.Translate("ID_LATER", result));
  EXPECT_FALSE(table.Translate("", result));

  // A second table replaces the first (and the first is released).
  table.ProcessXDSNode(VyrXDSDefinitions::kStringTableNode, MakeTableNode({{"ID_B", "b"}}, 1),
                       static_cast<int>(sizeof(VYR_STRING_TABLE)));
  EXPECT_FALSE(table.Translate("ID_A", result));
  EXPECT_TRUE(table.Translate("ID_B", result));
  EXPECT_EQ(result, "b");
}

}  // namespace
