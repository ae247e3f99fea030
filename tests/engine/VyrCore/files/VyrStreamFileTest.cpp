// VyrStreamFile over the file system: writing and reading back a real file through the native
// driver, seeks that report the driver's answer, closed streams, reopening, the open-file record
// released on destruction, and an XML document parsed straight from a file.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamFile.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/xml/VyrParseTree.h"
#include "engine/VyrCore/xml/VyrXMLParser.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

using file_test::MemoryFileDriver;
using file_test::TempDirectory;

// Each test starts with two drivers registered in the process-wide file system: "fs" reaches real
// files in a temporary directory, and "mem" serves strings from a map and counts the calls it
// gets. TearDown cleans the file system so that the next SetUp can register the same names again.
class VyrStreamFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    auto driver = std::make_unique<MemoryFileDriver>();
    // The raw pointer is taken before the move, because the file system owns the driver from then
    // on. It stays usable only until TearDown cleans up.
    mem = driver.get();
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(driver)));
    VyrFileSystem::SetShowMissingFileError(false);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  // The native driver's full name of a file in the temporary directory.
  std::string OnDisk(const std::string& name) const { return "fs:" + directory / name; }

  // Reads from the current position, not from the start. The buffer is 8 bytes longer than the
  // whole file and filled with '?', so a read that claims too many bytes shows up in the result.
  // At position 6 of an 11-byte file it asks for 19 bytes, gets 5 and returns "world".
  static std::string ReadAll(VyrStreamFile& stream) {
    std::string contents(stream.Size() + 8, '?');
    contents.resize(stream.Read(contents.data(), contents.size()));
    return contents;
  }

  TempDirectory directory;
  MemoryFileDriver* mem = nullptr;
};

TEST_F(VyrStreamFileTest, WritesAndReadsARealFile) {
  {
    // The inner scope destroys the stream, and so closes the file, before its bytes are read back
    // from disk.
    VyrStreamFile out(OnDisk("greeting.txt").c_str(), "wb");
    ASSERT_TRUE(out.IsWriteReady());
    EXPECT_EQ(out.Write("hello world", 11), 11u);
    EXPECT_EQ(out.Tell(), 11);
  }
  EXPECT_EQ(file_test::ReadWholeFile(directory / "greeting.txt"), "hello world");

  VyrStreamFile in;
  ASSERT_TRUE(in.Open(OnDisk("greeting.txt").c_str(), "rb"));
  EXPECT_TRUE(in.IsReadReady());
  EXPECT_EQ(in.Size(), 11u);
  EXPECT_TRUE(in.Seek(6, 0));
  EXPECT_EQ(ReadAll(in), "world");
  // Origin 2 counts from the end: 11 - 5 gives position 6. The next seek uses origin 1, the
  // current position, and 6 - 6 returns to the start.
  EXPECT_TRUE(in.Seek(-5, 2));
  EXPECT_EQ(in.Tell(), 6);
  EXPECT_TRUE(in.Seek(-6, 1));
  EXPECT_EQ(ReadAll(in), "hello world");
}

TEST_F(VyrStreamFileTest, SeekReportsTheDriversAnswer) {
  mem->files["data.bin"] = "0123456789";
  VyrStreamFile stream("mem:data.bin", "rb");
  ASSERT_TRUE(stream.IsReadReady());
  ASSERT_TRUE(stream.Seek(4, 0));

  // The count is taken after the seek to 4, so one more seek proves that the refusal of 4 - 5 = -1
  // came from the driver.
  const int seeks = mem->seeks;
  EXPECT_FALSE(stream.Seek(-5, 1));  // the driver refuses a position before the start
  EXPECT_EQ(mem->seeks, seeks + 1);
  EXPECT_EQ(stream.Tell(), 4);

  VyrStreamFile native(OnDisk("native.bin").c_str(), "wb");
  ASSERT_TRUE(native.IsWriteReady());
  EXPECT_FALSE(native.Seek(-1, 0));
  EXPECT_FALSE(native.Seek(0, 7));  // no such origin

  // Beyond the file system's 32-bit offsets: refused without asking the driver.
  EXPECT_FALSE(stream.Seek(static_cast<long>(INT_MAX) + 1, 0));
  // The cast comes before the subtraction, so the offset lies just below INT_MIN instead of
  // overflowing an int. This needs a long wider than 32 bits.
  EXPECT_FALSE(stream.Seek(static_cast<long>(INT_MIN) - 1, 1));
  EXPECT_EQ(mem->seeks, seeks + 1);
  EXPECT_EQ(stream.Tell(), 4);
}

TEST_F(VyrStreamFileTest, AClosedStreamReadsAndWritesNothing) {
  file_test::LogCapture log;
  VyrStreamFile stream("mem:missing", "rb");
  EXPECT_FALSE(stream.IsReadReady());
  EXPECT_FALSE(stream.IsWriteReady());
  char buffer[4] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0u);
  EXPECT_EQ(stream.Write("abcd", 4), 0u);
  // The zero results come from the stream itself: no read reached the driver.
  EXPECT_EQ(mem->reads, 0);
  EXPECT_FALSE(stream.Seek(0, 0));
  EXPECT_EQ(stream.Tell(), -1);
  EXPECT_EQ(stream.Size(), 0u);
  stream.Close();
  EXPECT_FALSE(stream.IsReadReady());
}

TEST_F(VyrStreamFileTest, OpenClosesTheFileItHeld) {
  mem->files["a"] = "first";
  mem->files["b"] = "second";
  VyrStreamFile stream("mem:a", "rb");
  ASSERT_EQ(VyrFileSystem::CountOpenFiles(), 1);
  ASSERT_TRUE(stream.Open("mem:b", "rb"));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 1);
  // One open file before and after could also mean the second open did nothing; the driver's close
  // count shows that "a" was really given up.
  EXPECT_EQ(mem->closes, 1);
  EXPECT_EQ(ReadAll(stream), "second");

  EXPECT_FALSE(stream.Open("mem:none", "rb"));  // the held file is closed even when the open fails
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  EXPECT_FALSE(stream.IsReadReady());
}

TEST_F(VyrStreamFileTest, DestructionReleasesTheOpenFile) {
  mem->files["a"] = "x";
  {
    VyrStreamFile stream("mem:a", "rb");
    EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 1);
  }
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  // The file system's record and the driver's own handle are counted apart, since dropping one
  // need not release the other.
  EXPECT_EQ(mem->OpenHandles(), 0u);
}

TEST_F(VyrStreamFileTest, AnXMLDocumentParsesStraightFromAFile) {
  // The 1,000 items make a document of 28,793 bytes, and checking the last item shows that parsing
  // went on to its end.
  std::string document = "<list>";
  for (int i = 0; i < 1000; ++i)
    document += "<item n='" + std::to_string(i) + "'>text " + std::to_string(i) + "</item>";
  document += "</list>";
  file_test::WriteWholeFile(directory / "list.xml", document);

  VyrStreamFile stream(OnDisk("list.xml").c_str(), "rb");
  VyrParseTree tree(-1);
  ASSERT_TRUE(VyrXMLParser::Parse(&stream, &tree, -1));
  ASSERT_NE(tree.GetRootNode(), nullptr);
  const auto& items = tree.GetRootNode()->GetChildren();
  ASSERT_EQ(items.size(), 1000u);
  EXPECT_EQ(items[999]->GetAttributes().front().second, "999");
  EXPECT_STREQ(items[999]->GetData(), "text 999");
}

}  // namespace
