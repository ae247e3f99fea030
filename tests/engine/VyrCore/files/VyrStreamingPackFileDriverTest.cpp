// VyrStreamingPackFileDriver over archives written at test time by Info-ZIP zip and Python's
// zipfile, with unzip as the oracle: indexed and streaming lookups, zero-size entries and
// directories, the comment fallback, data descriptors, the block and end-of-entry rules, forward
// seeks, refused entries, corrupt and cut data, closing busy handles, and concurrent readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrFileSystemStartup.h"
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/files/Paths.h"
#include "social/foundation/saxparser/StringCompare.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/engine/VyrCore/files/PackTestSupport.h"

namespace {

using file_test::LogCapture;
using pack_test::PackName;
using pack_test::ReadToEnd;
using pack_test::UnzipEntry;
using pack_test::UnzipNames;

// The fixture archives are made before anything else, and the "fs" driver is registered because
// packs are opened through the file system under "fs:" names. The pack drivers are locals of each
// test body, so they are destroyed before TearDown cleans the file system they read through.
class VyrStreamingPackFileDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_test::Fixtures();
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
  }
  void TearDown() override { VyrFileSystem::Cleanup(); }

  static std::unique_ptr<VyrStreamingPackFileDriver> Open(const std::string& pack_file, bool indexed) {
    return std::make_unique<VyrStreamingPackFileDriver>(PackName(pack_file).c_str(), -1, indexed);
  }

  // Opens, reads to the end in `chunk`-byte reads and closes; checks the position and the end flag.
  static std::string ReadEntry(VyrStreamingPackFileDriver& driver, const std::string& name,
                               uint32_t chunk = 7000) {
    void* handle = driver.OpenFile(name.c_str(), "rb");
    if (handle == nullptr) {
      ADD_FAILURE() << "cannot open " << name;
      return "";
    }
    // The default chunk of 7,000 does not divide a 65,536-byte block (nine reads leave 2,536
    // bytes), so larger entries are read across block boundaries. The checks that follow need the
    // handle to be at its end, which ReadToEnd brings about by reading until a read comes up
    // short.
    const std::string contents = ReadToEnd(driver, handle, chunk);
    EXPECT_EQ(driver.Tell(handle), static_cast<int32_t>(contents.size())) << name;
    EXPECT_EQ(driver.GetFileSize(handle), contents.size()) << name;
    EXPECT_TRUE(driver.IsEndOfFile(handle)) << name;
    EXPECT_EQ(driver.GetErrorNumber(handle), 0) << name;
    EXPECT_EQ(driver.CloseFile(handle), 0);
    return contents;
  }
};

// Names the index knows: cut to 255 bytes.
std::string IndexName(const std::string& name) {
  // Shorter names come back unchanged. Tests pass the cut name to the driver but the full name to
  // unzip, which knows nothing of the limit.
  return name.substr(0, VyrStreamingPackFileDriver::kMaxNameLength);
}

TEST_F(VyrStreamingPackFileDriverTest, EveryIndexedEntryReadsAsUnzipExtractsIt) {
  for (const char* pack_file : {"infozip.pak", "pyzip.pak"}) {
    SCOPED_TRACE(pack_file);
    auto driver = Open(pack_file, true);
    ASSERT_TRUE(driver->UsesIndex());
    std::size_t readable = 0;
    for (const std::string& name : UnzipNames(pack_file)) {
      SCOPED_TRACE(name);
      const std::string expected = UnzipEntry(pack_file, name);
      const std::string key = IndexName(name);
      // An empty extraction stands for both an empty file and a directory, so one branch covers
      // the two.
      if (expected.empty()) {
        // Directories and empty files are left out of the index.
        EXPECT_FALSE(driver->FileExists(key.c_str()));
        EXPECT_EQ(driver->OpenFile(key.c_str(), "rb"), nullptr);
        continue;
      }
      ++readable;
      EXPECT_TRUE(driver->FileExists(key.c_str()));
      VYR_FILE_ATTRIBUTES attributes;
      ASSERT_TRUE(driver->GetFileAttributes(key.c_str(), attributes));
      EXPECT_EQ(attributes.size, expected.size());
      EXPECT_TRUE(ReadEntry(*driver, key) == expected);
      // A chunk of exactly one block makes the reads end on block boundaries, which the 7,000-byte
      // reads seldom do.
      EXPECT_TRUE(ReadEntry(*driver, key, 65536) == expected);
    }
    VyrVector<VyrString> listed;
    EXPECT_TRUE(driver->GetFilesInDirectory("", listed, nullptr));
    // The listing must hold as many names as there were non-empty entries, which catches index
    // entries that no name from unzip would have looked up.
    EXPECT_EQ(listed.size(), readable);
  }
}

TEST_F(VyrStreamingPackFileDriverTest, APackOnADriverWithoutPositionedReadsIsReadBySeeking) {
  auto memory = std::make_unique<file_test::MemoryFileDriver>();
  // The reference is taken before ownership moves to the file system, so that the seek count can
  // be read at the end.
  file_test::MemoryFileDriver& served = *memory;
  std::ifstream pack(pack_test::FixturePath("infozip.pak"), std::ios::binary);
  served.files["infozip.pak"].assign(std::istreambuf_iterator<char>(pack), {});
  ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(memory)));
  VyrStreamingPackFileDriver driver("mem:infozip.pak", -1, true);
  ASSERT_TRUE(driver.UsesIndex());
  for (const std::string& name : UnzipNames("infozip.pak")) {
    const std::string expected = UnzipEntry("infozip.pak", name);
    if (expected.empty()) continue;
    SCOPED_TRACE(name);
    // Whole, and in pieces (the entry's threads read while the caller copies).
    EXPECT_TRUE(ReadEntry(driver, IndexName(name), 1u << 24) == expected);
    EXPECT_TRUE(ReadEntry(driver, IndexName(name)) == expected);
  }
  // A seek count above zero shows that the pack was reached through Seek and Read on this driver.
  EXPECT_GT(served.seeks, 0);
}

TEST_F(VyrStreamingPackFileDriverTest, AStreamingDriverFindsEntriesInStoredOrderOnly) {
  for (const char* pack_file : {"infozip.pak", "pyzip.pak"}) {
    SCOPED_TRACE(pack_file);
    LogCapture log;
    // One driver serves the whole loop. Each lookup goes on from where the last one stopped, so
    // the names have to be asked for in stored order; a fresh driver per name would not test that.
    auto driver = Open(pack_file, false);
    EXPECT_FALSE(driver->UsesIndex());
    const std::vector<std::string> names = UnzipNames(pack_file);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      // Zero-size entries and directories are found too, and read as empty.
      EXPECT_TRUE(ReadEntry(*driver, IndexName(name)) == UnzipEntry(pack_file, name));
    }
    EXPECT_FALSE(LogCapture::Logged("Missing"));
    // The scan now stands at the last entry and does not go back, so even the first name, which
    // was read a moment ago, is reported missing.
    EXPECT_EQ(driver->OpenFile(names.front().c_str(), "rb"), nullptr);
    EXPECT_TRUE(LogCapture::Logged("VyrStreamingPackFileDriver: Missing " + names.front() + "."));
  }
}

TEST_F(VyrStreamingPackFileDriverTest, AStreamingLookupMakesTheEntryCurrentForTheNextOne) {
  auto driver = Open("infozip.pak", false);
  const std::vector<std::string> names = UnzipNames("infozip.pak");
  // Asking for the sixth entry first makes the scan step over five others. The last check then
  // asks for the fifth, which lies behind the scan.
  const std::string& later = names[5];
  VYR_FILE_ATTRIBUTES attributes;
  // Asking for attributes moves the scan just as opening does, so a lookup that seems to be
  // read-only changes which entries can still be found.
  ASSERT_TRUE(driver->GetFileAttributes(later.c_str(), attributes));
  EXPECT_EQ(attributes.size, UnzipEntry("infozip.pak", later).size());
  // The entry is current: it opens again without a scan, but nothing before it does.
  EXPECT_TRUE(driver->FileExists(later.c_str()));
  EXPECT_TRUE(ReadEntry(*driver, later) == UnzipEntry("infozip.pak", later));
  LogCapture log;
  EXPECT_FALSE(driver->FileExists(names[4].c_str()));
}

TEST_F(VyrStreamingPackFileDriverTest, IndexLookupIgnoresCaseInTheParserLibrarysOrder) {
  auto driver = Open("pyzip.pak", true);
  const std::vector<std::string> root_names = {"a.txt", "B.txt", "_under.txt", "c[1].txt", "~tilde.txt",
                                               "Z.txt", "y.txt", "9.txt",      "@at.txt",  "after_long.txt"};
  for (const std::string& name : root_names) {
    // Both spellings differ from the stored one for mixed names such as "B.txt", so an exact byte
    // comparison would fail here.
    const std::string upper = ns::asciiUppercase(name);
    const std::string lower = ns::asciiLowercase(name);
    EXPECT_TRUE(driver->FileExists(upper.c_str())) << upper;
    EXPECT_TRUE(driver->FileExists(lower.c_str())) << lower;
  }
  EXPECT_TRUE(driver->FileExists("LEVELS/Deflated.BIN"));
  // The literal is split before "es" because a hex escape takes in every hex digit that follows:
  // written as one piece, \xa9 would swallow the 'e'. The bytes spell the stored name in UTF-8.
  EXPECT_TRUE(
      driver->FileExists("donn\xc3\xa9"
                         "es/\xc3\xa9t\xc3\xa9.txt"));
  // Back slashes in the requested name are not turned into slashes, so this spelling misses an
  // entry that the slash form finds.
  EXPECT_FALSE(driver->FileExists("levels\\deflated.bin"));
  // A 309-byte name is known by its first 255 bytes.
  const std::string long_name = "long/" + std::string(300, 'n') + ".txt";
  EXPECT_FALSE(driver->FileExists(long_name.c_str()));
  EXPECT_TRUE(driver->FileExists(IndexName(long_name).c_str()));
  // The whole name has to match; the start of "levels/deflated.bin" is not enough.
  EXPECT_FALSE(driver->FileExists("levels/deflated"));

  // The index lists root entries in the parser library's case-insensitive order, which puts '_'
  // after the letters and differs from plain byte order.
  VyrVector<VyrString> listed;
  driver->GetFilesInDirectory("", listed, nullptr);
  std::vector<std::string> listed_roots;
  // The filter keeps the order of the listing and drops entries in directories, so the sequence
  // left over is the index's own ordering of the root names.
  for (const VyrString& name : listed) {
    if (std::find(root_names.begin(), root_names.end(), std::string(name)) != root_names.end()) {
      listed_roots.emplace_back(name);
    }
  }
  std::vector<std::string> expected = root_names;
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    // The expected order comes from the parser library's own comparison. '_' is 0x5F, between 'Z'
    // (0x5A) and 'a' (0x61), so its place depends on which way a comparison folds case.
    return saxparser::strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  EXPECT_EQ(listed_roots, expected);
  // Guards the test itself. If the expected order were also plain byte order, an index sorted by
  // bytes would pass unnoticed. It is not: 'B' (0x42) comes before 'a' (0x61) by bytes but after
  // it when case is ignored.
  EXPECT_FALSE(std::is_sorted(expected.begin(), expected.end()));

  VyrVector<VyrString> in_levels;
  // Listed names are relative to the directory asked for: "levels/deflated.bin" comes back as
  // "deflated.bin".
  driver->GetFilesInDirectory("levels/", in_levels, nullptr);
  EXPECT_EQ(file_test::ToStrings(in_levels), (std::vector<std::string>{"deflated.bin", "stored.bin"}));
}

TEST_F(VyrStreamingPackFileDriverTest, TheLastBlockCarriesTheEndOfADeflatedEntryButFollowsAStoredOne) {
  const struct {
    const char* name;
    // Whether the end flag is already up once the last data byte has been delivered, before any
    // further read is tried.
    bool end_with_last_byte;
  } cases[] = {
      {"sound/stored.raw", false},  // 65,536 + 34,464 bytes, then an empty last block
      {"sound/exact.raw", false},
      {"text/story.txt", true},
      // 131,072 bytes: the end status rides on the second, full block.
      {"text/two_blocks.txt", true},
      {"levels/a.bin", true},
  };
  auto driver = Open("infozip.pak", true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = UnzipEntry("infozip.pak", c.name);
    void* handle = driver->OpenFile(c.name, "rb");
    ASSERT_NE(handle, nullptr);
    // The buffer holds exactly the entry's size, so the read stops on the last byte without asking
    // for more. Whatever IsEndOfFile then says was learned along with the data.
    std::string contents(expected.size(), '\0');
    EXPECT_EQ(driver->Read(contents.data(), 1, static_cast<uint32_t>(contents.size()), handle),
              expected.size());
    EXPECT_TRUE(contents == expected);
    EXPECT_EQ(driver->IsEndOfFile(handle), c.end_with_last_byte);
    char more[16];
    // Asking for more yields no bytes but takes in the end of a stored entry, so from here both
    // kinds of entry report the end. The repeated read shows that this state lasts and that
    // reading on does not block.
    EXPECT_EQ(driver->Read(more, 1, sizeof(more), handle), 0u);
    EXPECT_TRUE(driver->IsEndOfFile(handle));
    EXPECT_EQ(driver->Read(more, 1, sizeof(more), handle), 0u);
    EXPECT_EQ(driver->CloseFile(handle), 0);
  }
}

TEST_F(VyrStreamingPackFileDriverTest, ReadCountsWholeElements) {
  auto driver = Open("infozip.pak", true);
  const std::string expected = UnzipEntry("infozip.pak", "levels/Small.txt");  // 1,000 bytes
  void* handle = driver->OpenFile("levels/Small.txt", "rb");
  ASSERT_NE(handle, nullptr);
  char buffer[1200];
  // An element size of zero gives zero elements and leaves the position alone, since the next read
  // still gets the entry from its first byte.
  EXPECT_EQ(driver->Read(buffer, 0, 10, handle), 0u);
  // The request is for 4 x 300 = 1,200 bytes and 1,000 are there. The result is 1,000 / 300 = 3,
  // but the remaining 100 bytes are copied and consumed too, as the position of 1,000 and the full
  // comparison show. A caller cannot work out the byte count from the result alone.
  EXPECT_EQ(driver->Read(buffer, 300, 4, handle), 3u);  // 1,000 bytes: three whole elements
  EXPECT_EQ(driver->Tell(handle), 1000);
  EXPECT_EQ(std::string(buffer, 1000), expected);
  EXPECT_EQ(driver->CloseFile(handle), 0);
}

TEST_F(VyrStreamingPackFileDriverTest, SeekSkipsForwardFromTheCurrentPositionOnly) {
  LogCapture log;
  auto driver = Open("infozip.pak", true);
  const std::string expected = UnzipEntry("infozip.pak", "levels/a.bin");
  void* handle = driver->OpenFile("levels/a.bin", "rb");
  ASSERT_NE(handle, nullptr);
  // Offsets from the start or the end and backward steps are refused, even where the target lies
  // ahead. The refusals do not move the position: the later Tell of 70,100 is just 100 + 70,000.
  EXPECT_EQ(driver->Seek(handle, 10, VyrFileSystemDriver::kSeekFromStart), -1);
  EXPECT_EQ(driver->Seek(handle, -1, VyrFileSystemDriver::kSeekFromCurrent), -1);
  EXPECT_EQ(driver->Seek(handle, 0, VyrFileSystemDriver::kSeekFromEnd), -1);
  EXPECT_EQ(driver->Seek(handle, 100, VyrFileSystemDriver::kSeekFromCurrent), 0);
  // A short skip stays silent. The warning is checked after the long one, so this line has to come
  // before it.
  EXPECT_FALSE(LogCapture::Logged("Seeking ahead"));
  EXPECT_EQ(driver->Seek(handle, 70000, VyrFileSystemDriver::kSeekFromCurrent), 0);
  EXPECT_TRUE(LogCapture::Logged(
      "VyrPackedFileSystem::Seek: Seeking ahead 70000 bytes in packed file. Are you sure you want to "
      "be doing this?"));
  EXPECT_EQ(driver->Tell(handle), 70100);
  char buffer[50];
  ASSERT_EQ(driver->Read(buffer, 1, sizeof(buffer), handle), sizeof(buffer));
  EXPECT_EQ(std::string(buffer, sizeof(buffer)), expected.substr(70100, sizeof(buffer)));
  // Past the end of the data: the skip stops there and fails.
  EXPECT_EQ(
      driver->Seek(handle, static_cast<int32_t>(expected.size()), VyrFileSystemDriver::kSeekFromCurrent), -1);
  // The skip began at 70,150, after the 50-byte read, and asked for a whole entry's length more.
  // It fails, but the position has still moved: the rest of the data is used up and the handle
  // stands at the end.
  EXPECT_EQ(driver->Tell(handle), static_cast<int32_t>(expected.size()));
  EXPECT_TRUE(driver->IsEndOfFile(handle));
  EXPECT_EQ(driver->CloseFile(handle), 0);
}

TEST_F(VyrStreamingPackFileDriverTest, WriteModesAreRefusedAndReadModesOpen) {
  LogCapture log;
  auto driver = Open("infozip.pak", true);
  EXPECT_EQ(driver->OpenFile("levels/Small.txt", "wb"), nullptr);
  EXPECT_TRUE(
      LogCapture::Logged("VyrStreamingPackFileDriver: Can't write to packed filesystem (levels/Small.txt)"));
  for (const char* mode : {"rb", "r"}) {
    void* handle = driver->OpenFile("levels/Small.txt", mode);
    EXPECT_NE(handle, nullptr) << mode;
    // EXPECT_NE does not stop the test, so the null check keeps a failed open from being passed on
    // to CloseFile.
    if (handle != nullptr) {
      EXPECT_EQ(driver->CloseFile(handle), 0);
    }
  }
  char byte = 'x';
  EXPECT_EQ(driver->Write(&byte, 1, 1, nullptr), 0u);
  EXPECT_FALSE(driver->EraseFile("levels/Small.txt"));
  EXPECT_FALSE(driver->MakeDirectory("new"));
  EXPECT_FALSE(driver->RemoveDirectory("levels"));
  // "levels" is the leading part of entry names in this pack, yet the driver does not report it as
  // a directory.
  EXPECT_FALSE(driver->DirectoryExists("levels"));
}

TEST_F(VyrStreamingPackFileDriverTest, AnArchiveCommentMakesTheIndexedDriverScanFromTheStart) {
  LogCapture log;
  auto driver = Open("comment.pak", true);
  EXPECT_FALSE(driver->UsesIndex());
  EXPECT_TRUE(LogCapture::Logged("does not end with an end record"));
  VyrVector<VyrString> listed;
  // Listing succeeds but yields nothing, because listings come from the index and this driver has
  // none. An empty list therefore does not mean an empty pack.
  EXPECT_TRUE(driver->GetFilesInDirectory("", listed, nullptr));
  EXPECT_TRUE(listed.empty());
  for (const std::string& name : UnzipNames("comment.pak")) {
    EXPECT_TRUE(ReadEntry(*driver, name) == UnzipEntry("comment.pak", name)) << name;
  }
  EXPECT_EQ(driver->OpenFile("first.txt", "rb"), nullptr);
  EXPECT_TRUE(LogCapture::Logged("VyrStreamingPackFileDriver: Missing first.txt."));
}

TEST_F(VyrStreamingPackFileDriverTest, AnIndexLeftEmptyMakesTheIndexedDriverScan) {
  // Every entry is empty or a directory: the central directory reads but gives no index entry.
  auto driver = Open("empty_only.pak", true);
  EXPECT_FALSE(driver->UsesIndex());
  for (const char* name : {"empty_stored.txt", "empty_deflated.txt"}) {
    // This is the reverse of an indexed lookup, which leaves zero-size entries out: the scan looks
    // at the local headers and finds them. The two names are asked for in stored order.
    EXPECT_TRUE(driver->FileExists(name)) << name;
    EXPECT_EQ(ReadEntry(*driver, name), "") << name;
  }
}

TEST_F(VyrStreamingPackFileDriverTest, DataDescriptorEntriesReadThroughTheIndexOnly) {
  auto indexed = Open("descriptor.pak", true);
  const std::vector<std::string> names = UnzipNames("descriptor.pak");
  // The count is asserted because names[0] and names[1] are used below.
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : names) {
    // The central directory records the sizes that the local header leaves to the descriptor after
    // the data, so the indexed driver knows how much to read.
    EXPECT_TRUE(ReadEntry(*indexed, name) == UnzipEntry("descriptor.pak", name)) << name;
  }

  LogCapture log;
  auto streaming = Open("descriptor.pak", false);
  EXPECT_EQ(streaming->OpenFile(names[0].c_str(), "rb"), nullptr);
  EXPECT_TRUE(LogCapture::Logged("can't read dd/deflated.txt: its sizes follow its data"));
  VYR_FILE_ATTRIBUTES attributes;
  EXPECT_FALSE(streaming->GetFileAttributes(names[0].c_str(), attributes));
  // The scan cannot step over an entry whose size it does not know.
  EXPECT_EQ(streaming->OpenFile(names[1].c_str(), "rb"), nullptr);
  EXPECT_TRUE(LogCapture::Logged("can't look past"));
}

TEST_F(VyrStreamingPackFileDriverTest, EntriesThatCannotBeReadAreRefusedWithALogLine) {
  // Each row gets a driver of its own, so a refused entry or a scan that has moved on cannot
  // affect the next row. The messages are fragments, matched anywhere in a logged line.
  const struct {
    const char* pack;
    const char* name;
    bool indexed;
    const char* message;
  } cases[] = {
      {"bzip2.pak", "packed.bz2.txt", true, "can't read packed.bz2.txt: its compression method is neither"},
      {"bzip2.pak", "packed.bz2.txt", false, "can't read packed.bz2.txt: its compression method is neither"},
      {"size_mismatch.pak", "stored_sizes_differ.bin", true, "stored with two different sizes"},
      {"bad_offsets.pak", "huge_data.txt", true, "can't read huge_data.txt: its data lies beyond the end"},
      {"bad_offsets.pak", "far_header.txt", true, "Missing far_header.txt."},
      {"cut_file.pak", "cut.bin", true, "can't read cut.bin: its data lies beyond the end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + c.name + (c.indexed ? " indexed" : " streaming"));
    LogCapture log;
    auto driver = Open(c.pack, c.indexed);
    EXPECT_EQ(driver->OpenFile(c.name, "rb"), nullptr);
    EXPECT_TRUE(LogCapture::Logged(c.message));
  }
  // What lies next to a refused entry still reads.
  auto bzip2 = Open("bzip2.pak", false);
  EXPECT_EQ(bzip2->OpenFile("packed.bz2.txt", "rb"), nullptr);
  // The refused entry's compressed size is known, so the scan can step over it and go on to the
  // next one.
  EXPECT_TRUE(ReadEntry(*bzip2, "plain.txt") == UnzipEntry("bzip2.pak", "plain.txt"));
  auto cut = Open("cut_file.pak", true);
  // An index was asked for, but cutting the file also cost it the records at its end, so this
  // driver scans and finds the entry that is still whole.
  EXPECT_FALSE(cut->UsesIndex());
  EXPECT_FALSE(ReadEntry(*cut, "whole.txt").empty());
  // The scan cannot step over an entry whose data runs past the end of the pack, and says so.
  LogCapture log;
  EXPECT_EQ(cut->OpenFile("cut.bin", "rb"), nullptr);
  // The second pass shows that the failed step is reported for each lookup, not just the first.
  // Clearing the captured lines makes each pass produce its own message.
  for (int lookup = 0; lookup < 2; ++lookup) {
    LogCapture::lines().clear();
    EXPECT_EQ(cut->OpenFile("later.txt", "rb"), nullptr);
    EXPECT_TRUE(LogCapture::Logged("can't look past the entry at offset")) << lookup;
    // This is a different cause from an entry with a data descriptor, and the log has to tell the
    // two apart.
    EXPECT_FALSE(LogCapture::Logged("sizes follow its data")) << lookup;
  }
}

TEST_F(VyrStreamingPackFileDriverTest, AnUnreadableCentralDirectoryMakesTheDriverScan) {
  LogCapture log;
  auto driver = Open("bad_directory.pak", true);
  EXPECT_FALSE(driver->UsesIndex());
  // Here the trouble lies in the directory records and not in the end record. Entry 0 already
  // fails, so the driver gives up the index and goes by the local headers.
  EXPECT_TRUE(LogCapture::Logged("central directory entry 0 cannot be read"));
  EXPECT_EQ(ReadEntry(*driver, "good.txt").size(), 4000u);
}

TEST_F(VyrStreamingPackFileDriverTest, CorruptOrCutDataEndsTheReadWithAnError) {
  const std::string corrupt_prefix = file_test::ReadWholeFile(pack_test::FixturePath("corrupt.prefix"));
  const std::string cut_whole = file_test::ReadWholeFile(pack_test::FixturePath("truncated_stream.whole"));
  const struct {
    const char* pack;
    const char* name;
    // The bytes the entry should begin with, or null where only the number of delivered bytes is
    // checked.
    const std::string* expected_prefix;
    // A lower bound, since how far a read gets before the fault is noticed can vary. For
    // corrupt.txt it is the full known prefix: data in front of the damage must not be lost.
    std::size_t delivered_at_least;
    const char* message;
  } cases[] = {
      {"corrupt.pak", "corrupt.txt", &corrupt_prefix, corrupt_prefix.size(),
       "corrupt.txt: corrupt compressed data"},
      {"truncated_stream.pak", "cut.bin", &cut_whole, 1,
       "cut.bin: compressed data ends before the entry does"},
      {"size_mismatch.pak", "short.txt", nullptr, 10000,
       "short.txt: data size differs from the entry's header"},
  };
  for (const bool indexed : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.pack) + (indexed ? " indexed" : " streaming"));
      LogCapture log;
      auto driver = Open(c.pack, indexed);
      void* handle = driver->OpenFile(c.name, "rb");
      ASSERT_NE(handle, nullptr);
      const uint32_t size = driver->GetFileSize(handle);
      std::string contents(size, '\0');
      // One read asks for the whole declared size. It returns what could be decoded before the
      // fault, and the error is then read from the handle, not from the count.
      const uint32_t delivered = driver->Read(contents.data(), 1, size, handle);
      EXPECT_LT(delivered, size);
      EXPECT_GE(delivered, c.delivered_at_least);
      contents.resize(delivered);
      if (c.expected_prefix != nullptr) {
        // For corrupt.txt this and the lower bound together demand the exact prefix length: with
        // more bytes delivered, substr would stop at the prefix's end and the strings would
        // differ.
        EXPECT_TRUE(contents == c.expected_prefix->substr(0, delivered));
      }
      EXPECT_EQ(driver->GetErrorNumber(handle), 1);
      // A failed entry does not count as ended, so a caller that loops until IsEndOfFile has to
      // check the error number as well.
      EXPECT_FALSE(driver->IsEndOfFile(handle));
      EXPECT_TRUE(LogCapture::Logged(c.message));
      char more[8];
      EXPECT_EQ(driver->Read(more, 1, sizeof(more), handle), 0u);
      EXPECT_EQ(driver->Seek(handle, 1, VyrFileSystemDriver::kSeekFromCurrent), -1);
      // The read and the seek after the failure meet the same error again, but the message is
      // logged once per handle.
      EXPECT_EQ(
          std::count_if(LogCapture::lines().begin(), LogCapture::lines().end(),
                        [&c](const std::string& line) { return line.find(c.message) != std::string::npos; }),
          1);
      EXPECT_EQ(driver->CloseFile(handle), 0);
      // The failure belongs to the handle and not to the driver. In streaming mode this also shows
      // that the scan gets past the bad entry to one stored after it.
      EXPECT_EQ(ReadEntry(*driver, "good.txt").size(), 4000u);
    }
  }
}

TEST_F(VyrStreamingPackFileDriverTest, DataThatFailsItsChecksEndsTheReadThatWouldDeliverTheLastBytes) {
  constexpr const char* kBadCrc = "data does not match the entry's CRC-32";
  constexpr const char* kBadSize = "data size differs from the entry's header";
  // The data of these entries can be read or inflated, and just the final check of CRC or length
  // fails. That sets them apart from streams that cannot be decoded at all.
  const struct {
    const char* pack;
    const char* name;
    const char* message;
  } cases[] = {
      {"damaged.pak", "stored.bin", kBadCrc},  // damaged in its second block
      {"damaged.pak", "small.txt", kBadCrc},   // one block, read without threads
      {"damaged.pak", "level0.txt", kBadCrc},  // deflate that still inflates
      // The data seems to start 2 bytes on: it reads, but not as written.
      {"damaged_extra.pak", "first.bin", kBadCrc},
      {"overrun.pak", "over_small.txt", kBadSize},
      {"overrun.pak", "over_block.bin", kBadSize},  // declared 65,536: one whole block
      {"overrun.pak", "over_large.txt", kBadSize},
  };
  for (const bool indexed : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.pack) + " " + c.name + (indexed ? " indexed" : " streaming"));
      // unzip agrees that the entry is bad.
      EXPECT_NE(pack_test::RunCommand("unzip -t " + pack_test::ShellQuote(pack_test::FixturePath(c.pack)) +
                                      " " + c.name)
                    .find("bad CRC"),
                std::string::npos);
      // Zero stands for a single read of the declared size. With 4,096 the 65,536-byte entry
      // divides into exactly 16 reads, so the sixteenth must come up short; a check made after it
      // would be too late.
      for (const uint32_t chunk : {0u, 4096u}) {
        LogCapture log;
        auto driver = Open(c.pack, indexed);
        void* handle = driver->OpenFile(c.name, "rb");
        ASSERT_NE(handle, nullptr);
        const uint32_t size = driver->GetFileSize(handle);
        std::string contents(size, '\0');
        // One read of the declared size, or reads of 4 KiB until one comes up short.
        const std::size_t delivered = chunk == 0 ? driver->Read(contents.data(), 1, size, handle)
                                                 : ReadToEnd(*driver, handle, chunk).size();
        // The last bytes are held back until the data has been checked, so a caller that receives
        // the full declared size knows that the check passed.
        EXPECT_LT(delivered, size);
        EXPECT_EQ(driver->GetErrorNumber(handle), 1);
        EXPECT_FALSE(driver->IsEndOfFile(handle));
        EXPECT_TRUE(LogCapture::Logged(std::string(c.name) + ": " + c.message));
        EXPECT_EQ(driver->CloseFile(handle), 0);
      }
    }
  }
  // Entries beside a damaged one still read.
  auto driver = Open("damaged.pak", true);
  EXPECT_EQ(ReadEntry(*driver, "good.txt").size(), 4000u);
  auto extra = Open("damaged_extra.pak", true);
  // The extraction by unzip serves as the reference here as well, so the entry after the shifted
  // one is compared byte for byte.
  EXPECT_TRUE(ReadEntry(*extra, "second.txt") == UnzipEntry("damaged_extra.pak", "second.txt"));
}

TEST_F(VyrStreamingPackFileDriverTest, ANameGivenTwiceOpensTheEntryThatCarriesIt) {
  // "dir\x.txt" and then "dir/x.txt": both have the index path dir/x.txt.
  const std::string slash = std::string("stored under a slash name\n") + "stored under a slash name\n" +
                            "stored under a slash name\n";
  for (const bool indexed : {true, false}) {
    SCOPED_TRACE(indexed ? "indexed" : "streaming");
    LogCapture log;
    auto driver = Open("twice.pak", indexed);
    EXPECT_EQ(driver->UsesIndex(), indexed);
    EXPECT_TRUE(driver->FileExists("dir/x.txt"));
    VYR_FILE_ATTRIBUTES attributes;
    ASSERT_TRUE(driver->GetFileAttributes("dir/x.txt", attributes));
    // The size alone tells the two entries apart: three lines of 26 bytes make 78, while the
    // back-slash entry holds 31.
    EXPECT_EQ(attributes.size, slash.size());
    EXPECT_EQ(ReadEntry(*driver, "dir/x.txt"), slash);
    // Ignoring case is tried with the index alone; the streaming driver is asked for exact names
    // in this test.
    if (indexed) {
      EXPECT_EQ(ReadEntry(*driver, "DIR/X.TXT"), slash);
    }
    EXPECT_EQ(ReadEntry(*driver, "good.txt").size(), 4000u);
    EXPECT_FALSE(LogCapture::Logged("names dir\\x.txt"));
  }
  // Through the index a back-slash name is not found (index paths hold slashes); a scan finds it.
  auto indexed = Open("twice.pak", true);
  EXPECT_EQ(indexed->OpenFile("dir\\x.txt", "rb"), nullptr);
  auto streaming = Open("twice.pak", false);
  EXPECT_EQ(ReadEntry(*streaming, "dir\\x.txt"), "stored under a back-slash name\n");
  // The back-slash entry is stored first, so a single scan can find both, in this order.
  EXPECT_EQ(ReadEntry(*streaming, "dir/x.txt"), slash);
}

TEST_F(VyrStreamingPackFileDriverTest, APackThatShrinksAfterTheDriverOpenedItEndsTheReadWithAnError) {
  file_test::TempDirectory directory;
  // The test cuts the file, so it works on a copy and leaves the shared fixture whole for the
  // other tests.
  const std::string copy = directory / "shrinking.pak";
  std::filesystem::copy_file(pack_test::FixturePath("infozip.pak"), copy);
  LogCapture log;
  VyrStreamingPackFileDriver driver(("fs:" + copy).c_str(), -1, true);
  // The driver checks entries against the size it measured when it opened the pack.
  std::filesystem::resize_file(copy, 1000);
  // Opening still succeeds because the entry fits the size measured earlier. The loss shows when
  // the data is read, which is why the error appears on the handle.
  void* handle = driver.OpenFile("levels/a.bin", "rb");
  ASSERT_NE(handle, nullptr);
  const std::string contents = ReadToEnd(driver, handle, 4096);
  EXPECT_LT(contents.size(), 300000u);
  EXPECT_EQ(driver.GetErrorNumber(handle), 1);
  EXPECT_TRUE(LogCapture::Logged("levels/a.bin: the pack ends inside the entry's data"));
  EXPECT_EQ(driver.CloseFile(handle), 0);
}

TEST_F(VyrStreamingPackFileDriverTest, ClosingNeverWaitsOnBlockedThreads) {
  auto driver = Open("infozip.pak", true);
  // The lengths stop the reader at different points of the 65,536-byte blocks: before any data,
  // inside the first block, exactly at its end, one byte into the second, and in the fourth (3 x
  // 65,536 = 196,608). In each case CloseFile must return although the entry is unfinished.
  for (const uint32_t first_read : {0u, 10u, 65536u, 65537u, 200000u}) {
    void* handle = driver->OpenFile("levels/a.bin", "rb");
    ASSERT_NE(handle, nullptr);
    std::string buffer(first_read, '\0');
    EXPECT_EQ(driver->Read(buffer.data(), 1, first_read, handle), first_read);
    EXPECT_EQ(driver->CloseFile(handle), 0);
  }
  LogCapture log;
  // The driver's own address serves as a pointer that is certainly not one of its handles. It is
  // refused with -1 and a log line.
  EXPECT_EQ(driver->CloseFile(driver.get()), -1);
  EXPECT_TRUE(LogCapture::Logged("CloseFile of a handle it did not open"));
  // Entries left open are closed with the driver.
  ASSERT_NE(driver->OpenFile("levels/a.bin", "rb"), nullptr);
  ASSERT_NE(driver->OpenFile("text/story.txt", "rb"), nullptr);
  // Destroying the driver closes the two handles opened just above. The log line gives their
  // number, which also proves that the handles closed in the loop are no longer counted.
  driver.reset();
  EXPECT_TRUE(LogCapture::Logged("closing 2 entries"));
}

TEST_F(VyrStreamingPackFileDriverTest, EntriesReadConcurrentlyFromSeveralThreadsShareThePack) {
  auto driver = Open("infozip.pak", true);
  const std::vector<std::string> names = {"levels/a.bin", "text/story.txt", "sound/stored.raw", "noise.dat"};
  std::vector<std::string> expected;
  for (const std::string& name : names) expected.push_back(UnzipEntry("infozip.pak", name));
  // Sized before the threads start, so each thread writes to its own element and the vector is
  // never resized while they run.
  std::vector<std::string> read(names.size());
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The index is captured by value because the loop variable changes while the threads run; the
    // rest is shared by reference and outlives them, as they are joined below.
    readers.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round) {
        void* handle = driver->OpenFile(names[i].c_str(), "rb");
        if (handle == nullptr) return;
        // Chunks of 1,000, 1,997, 2,994 and 3,991 bytes keep the readers out of step with one
        // another while they share the pack.
        read[i] = ReadToEnd(*driver, handle, 1000 + static_cast<uint32_t>(i) * 997);
        driver->CloseFile(handle);
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(read[i] == expected[i]) << names[i];
}

TEST_F(VyrStreamingPackFileDriverTest, ReadersThatCloseMidReadOrFailAllEndWhileOthersRead) {
  // Large entries (threads of their own), a small one (read without threads) and damaged ones,
  // each read for a different length and then closed, from several threads at once; the driver
  // is destroyed with entries still open mid-read.
  auto driver = Open("infozip.pak", true);
  auto damaged = Open("damaged.pak", true);
  const struct {
    VyrStreamingPackFileDriver* driver;
    const char* name;
  } entries[] = {{driver.get(), "levels/a.bin"},    {driver.get(), "text/story.txt"},
                 {driver.get(), "levels/Small.txt"}, {driver.get(), "sound/stored.raw"},
                 {damaged.get(), "stored.bin"},      {damaged.get(), "level0.txt"}};
  LogCapture log;
  std::vector<std::thread> readers;
  for (uint32_t reader = 0; reader < 6; ++reader) {
    readers.emplace_back([&, reader] {
      std::string buffer(300000, '\0');
      for (uint32_t round = 0; round < 20; ++round) {
        // Each reader starts at a different entry and moves round the six, so an entry may be open
        // in several threads at once.
        const auto& entry = entries[(reader + round) % std::size(entries)];
        void* handle = entry.driver->OpenFile(entry.name, "rb");
        if (handle == nullptr) continue;
        // Spreads the lengths without random numbers, so each run asks for the same ones. Reader 1
        // in round 1 asks for 7,919 + 104,729 = 112,648 bytes. The remainder stays below 300,000,
        // the buffer's size, and the first reader begins with a read of zero bytes.
        const uint32_t length = (reader * 7919 + round * 104729) % 300000;
        entry.driver->Read(buffer.data(), 1, length, handle);
        entry.driver->CloseFile(handle);
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  // Leaves each of the six entries open on purpose: four on one driver and two on the other. The
  // noise.dat handle opened next brings the first driver to five, and these are the counts
  // expected in the log.
  for (const auto& entry : entries) ASSERT_NE(entry.driver->OpenFile(entry.name, "rb"), nullptr);
  char byte = 0;
  void* mid_read = driver->OpenFile("noise.dat", "rb");
  ASSERT_NE(mid_read, nullptr);
  // One byte is read so that the driver is destroyed with an entry already under way, not merely
  // opened.
  EXPECT_EQ(driver->Read(&byte, 1, 1, mid_read), 1u);
  driver.reset();
  damaged.reset();
  EXPECT_TRUE(LogCapture::Logged("closing 5 entries"));
  EXPECT_TRUE(LogCapture::Logged("closing 2 entries"));
}

TEST_F(VyrStreamingPackFileDriverTest, AMissingPackIsLoggedAndFindsNothing) {
  LogCapture log;
  file_test::TempDirectory directory;
  const std::string name = "fs:" + (directory / "absent.pak");
  for (const bool indexed : {true, false}) {
    // The constructor does not report failure to its caller. It logs the missing pack, and lookups
    // on the driver then find nothing.
    VyrStreamingPackFileDriver driver(name.c_str(), -1, indexed);
    EXPECT_TRUE(LogCapture::Logged("Unable to load Packed file " + name));
    EXPECT_FALSE(driver.FileExists("a.txt"));
    EXPECT_EQ(driver.OpenFile("a.txt", "rb"), nullptr);
    VYR_FILE_ATTRIBUTES attributes;
    EXPECT_FALSE(driver.GetFileAttributes("a.txt", attributes));
  }
}

TEST_F(VyrStreamingPackFileDriverTest, ThePackStateTellsASoundPackFromAMissingOrDamagedOne) {
  using State = VyrStreamingPackFileDriver::PackState;
  file_test::TempDirectory directory;
  const std::string whole = file_test::ReadWholeFile(pack_test::FixturePath("infozip.pak"));
  file_test::WriteWholeFile(directory / "half.pak", whole.substr(0, whole.size() / 2));
  // Dropping the last byte leaves the end record incomplete, although the entries and the central
  // directory are still there.
  file_test::WriteWholeFile(directory / "no_end_record.pak", whole.substr(0, whole.size() - 1));
  // Running without an index is not damage in itself: a streaming driver, an archive comment and a
  // pack of empty entries all count as Scanning. Damaged is kept for packs whose end or directory
  // cannot be read, and Missing for a file that is not there.
  const struct {
    std::string pack;
    bool indexed;
    State state;
  } cases[] = {
      {PackName("infozip.pak"), true, State::Indexed},
      {PackName("infozip.pak"), false, State::Scanning},
      {PackName("comment.pak"), true, State::Scanning},
      {PackName("empty_only.pak"), true, State::Scanning},
      {PackName("bad_directory.pak"), true, State::Damaged},
      {"fs:" + (directory / "half.pak"), true, State::Damaged},
      {"fs:" + (directory / "no_end_record.pak"), true, State::Damaged},
      {"fs:" + (directory / "absent.pak"), true, State::Missing},
  };
  for (const auto& c : cases) {
    VyrStreamingPackFileDriver driver(c.pack.c_str(), -1, c.indexed);
    EXPECT_EQ(driver.GetPackState(), c.state) << c.pack << (c.indexed ? " indexed" : " streaming");
  }
}

// A pack of `count` stored entries "z/NNNNNN.txt" holding their number, with ZIP64 end records as
// writers add past 65,535 entries: the end record's count is 0xFFFF.
std::string Zip64Pack(int count) {
  std::string pack;
  std::string directory;
  // Appends the lowest `bytes` bytes of the value, least significant first, as ZIP stores numbers.
  // 0x04034b50 in 4 bytes becomes 50 4B 03 04, which begins with "PK". More than 8 bytes would
  // shift past the width of the value.
  const auto put = [](std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);  // bytes <= 8
  };
  char name[24];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "z/%06d.txt", i);
    const std::string data = std::to_string(i);
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    // Taken before the loop below adds the local header to the pack, since the central record has
    // to point at the start of that header.
    const uint64_t local_offset = pack.size();
    // The local header and the central record share most of their fields in the same order, so one
    // pass writes both. The fields found only in the central record are added where `central` is
    // true, and their places must not change.
    for (std::string* out : {&pack, &directory}) {
      const bool central = out == &directory;
      put(*out, central ? 0x02014b50 : 0x04034b50, 4);
      if (central) put(*out, 20, 2);  // made by
      put(*out, 20, 2);                // needed
      put(*out, 0, 2);                 // flags
      put(*out, 0, 2);                 // stored
      put(*out, 0, 4);                 // time and date
      put(*out, crc, 4);
      put(*out, data.size(), 4);
      put(*out, data.size(), 4);
      put(*out, std::strlen(name), 2);
      put(*out, 0, 2);   // extra length
      if (central) {
        put(*out, 0, 6);  // comment length, disk, internal attributes
        put(*out, 0, 4);  // external attributes
        put(*out, local_offset, 4);
      }
      *out += name;
    }
    // The data goes into the pack alone, directly after its local header. The directory is
    // collected separately and appended once the last entry is written.
    pack += data;
  }
  const uint64_t directory_offset = pack.size();
  pack += directory;
  const uint64_t zip64_end_offset = pack.size();
  put(pack, 0x06064b50, 4);
  // The ZIP64 end record takes 56 bytes; the 4-byte signature and this 8-byte field are not
  // counted, which leaves 44.
  put(pack, 44, 8);          // size of the rest of the record
  put(pack, 45, 2);          // made by
  put(pack, 45, 2);          // needed
  put(pack, 0, 4 + 4);       // disks
  put(pack, count, 8);       // entries on this disk
  put(pack, count, 8);       // entries
  put(pack, directory.size(), 8);
  put(pack, directory_offset, 8);
  put(pack, 0x07064b50, 4);  // locator
  put(pack, 0, 4);
  // The locator holds the position of the ZIP64 end record, so that offset had to be noted before
  // the record was written.
  put(pack, zip64_end_offset, 8);
  put(pack, 1, 4);
  put(pack, 0x06054b50, 4);  // end record
  put(pack, 0, 4);
  // The 16-bit counts cannot hold the real number, and 0xFFFF sends the reader to the ZIP64 record
  // for it. The directory's size and offset still fit in 32 bits and are given as they are.
  put(pack, 0xFFFF, 2);
  put(pack, 0xFFFF, 2);
  put(pack, directory.size(), 4);
  put(pack, directory_offset, 4);
  put(pack, 0, 2);
  return pack;
}

TEST_F(VyrStreamingPackFileDriverTest, APackOfMoreThan65535EntriesIsIndexedThroughItsZip64EndRecords) {
  file_test::TempDirectory directory;
  // Past 65,535 is what matters; more only slows the sanitized index build.
  std::string bytes = Zip64Pack(70000);
  const std::string path = directory / "many.pak";
  file_test::WriteWholeFile(path, bytes);
  {
    VyrStreamingPackFileDriver driver(("fs:" + path).c_str(), -1, true);
    ASSERT_TRUE(driver.UsesIndex());
    // The entries lie around the 16-bit limit: 65,535 is 0xFFFF, and a count kept in 16 bits would
    // wrap to 0 at 65,536. Number 69,999 is the last one, and the first number past it must be
    // absent.
    for (const int entry : {0, 65534, 65535, 65536, 69999}) {
      char name[24];
      std::snprintf(name, sizeof name, "z/%06d.txt", entry);
      EXPECT_EQ(ReadEntry(driver, name), std::to_string(entry)) << name;
    }
    EXPECT_FALSE(driver.FileExists("z/070000.txt"));
  }
  // A damaged ZIP64 end record is logged, and entries are then found by scanning.
  LogCapture log;
  // Counted back from the end, this steps over the 22-byte end record, the 20-byte locator and the
  // 56-byte ZIP64 end record, and so hits the 'P' of the latter's signature. The scope above has
  // already closed the driver that had this file open.
  bytes[bytes.size() - 22 - 20 - 56] = 'X';
  file_test::WriteWholeFile(path, bytes);
  VyrStreamingPackFileDriver driver(("fs:" + path).c_str(), -1, true);
  EXPECT_FALSE(driver.UsesIndex());
  EXPECT_EQ(driver.GetPackState(), VyrStreamingPackFileDriver::PackState::Damaged);
  EXPECT_TRUE(LogCapture::Logged("the ZIP64 end record cannot be read"));
  EXPECT_EQ(ReadEntry(driver, "z/000002.txt"), "2");
}

// The start-up registers the pack in the bundle as "zqcmn", and the search path "zqcmn:" reaches it.
class VyrStreamingPackFileDriverStartupTest : public ::testing::Test {
 protected:
  // The pack has to be in place and the bundle root set before Initialise, which looks for the
  // pack there and returns Ready when it is sound.
  void SetUp() override {
    std::filesystem::copy_file(pack_test::FixturePath("infozip.pak"), bundle / "zqcmn.pak");
    plat::Paths::setBundleRoot(bundle.path());
    ASSERT_EQ(VyrFileSystemStartup::Initialise(256), VyrFileSystemStartup::Result::Ready);
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystemStartup::AddSearchPaths(VyrFileSystemStartup::kDefaultSearchPaths);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    // The bundle root is process-wide, so it is cleared for the tests that follow.
    plat::Paths::setBundleRoot({});
  }

  // As a member it is removed after TearDown, so the pack is still on disk when the file system
  // closes it.
  file_test::TempDirectory bundle;
};

TEST_F(VyrStreamingPackFileDriverStartupTest, PackEntriesOpenByFullAndRelativeNames) {
  // The rows cover a full name, a full name in different case, and a relative name that only the
  // search path can resolve.
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {
      {"zqcmn:levels/a.bin", "levels/a.bin"},
      {"zqcmn:Sound/Stored.RAW", "sound/stored.raw"},
      {"text/story.txt", "text/story.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = UnzipEntry("infozip.pak", c.entry);
    VyrFilePath opened;
    VyrFile* file = VyrFileSystem::OpenFile(c.name, "rb", true, &opened);
    ASSERT_NE(file, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // "zqcmn:" prefix.
    EXPECT_EQ(std::string(opened.GetPath()).rfind("zqcmn:", 0), 0u);
    std::string contents(VyrFileSystem::GetFileSize(file), '\0');
    EXPECT_EQ(VyrFileSystem::Seek(file, 5, VyrFileSystemDriver::kSeekFromCurrent), 0);
    // After the 5-byte seek the request for the whole size gets 5 bytes less. The unread tail of
    // the buffer is cut off before the comparison.
    EXPECT_EQ(VyrFileSystem::Read(contents.data(), 1, static_cast<uint32_t>(contents.size()), file),
              contents.size() - 5);
    EXPECT_EQ(VyrFileSystem::Tell(file), static_cast<int32_t>(contents.size()));
    contents.resize(contents.size() - 5);
    EXPECT_TRUE(contents == expected.substr(5));
    EXPECT_TRUE(VyrFileSystem::CloseFile(file));
  }
  VYR_FILE_ATTRIBUTES pack;
  VYR_FILE_ATTRIBUTES entry;
  ASSERT_TRUE(VyrFileSystem::GetFileAttributes(VyrFilePath("fs:zqcmn.pak"), pack));
  ASSERT_TRUE(VyrFileSystem::GetFileAttributes(VyrFilePath("zqcmn:sound/stored.raw"), entry));
  EXPECT_EQ(entry.size, 100000u);
  // The equality below would also hold if both sides were zero, so a value that is not zero is
  // required first. An entry carries the driver-defined attributes of the pack file that holds it.
  EXPECT_NE(entry.driver_defined[1], 0u);
  EXPECT_TRUE(std::equal(std::begin(entry.driver_defined), std::end(entry.driver_defined),
                         std::begin(pack.driver_defined)));
}

}  // namespace

TEST(VyrStreamingPackFileDriverStartupSearch,
     LooseBundleFilesWinInSearchOrderAndTheWorkingDirectoryIsNoSearchPath) {
  pack_test::Fixtures();
  file_test::TempDirectory bundle;
  file_test::TempDirectory working;
  std::filesystem::copy_file(pack_test::FixturePath("infozip.pak"), bundle / "zqcmn.pak");
  file_test::WriteWholeFile(bundle / "data/text/story.txt", "data copy");
  file_test::WriteWholeFile(bundle / "iphone/text/story.txt", "iphone copy");
  file_test::WriteWholeFile(bundle / "iphone/levels/a.bin", "iphone copy");
  file_test::WriteWholeFile(bundle / "top.txt", "top");
  // Only relative to the working directory, which no search path names.
  file_test::WriteWholeFile(working / "data/only_here.txt", "working");
  file_test::WriteWholeFile(working / "only_here.txt", "working");
  // The current directory belongs to the whole process. It is saved here and put back at the end,
  // before the temporary directory it points to is destroyed.
  const std::filesystem::path previous_directory = std::filesystem::current_path();
  std::filesystem::current_path(working.path());
  plat::Paths::setBundleRoot(bundle.path());
  ASSERT_EQ(VyrFileSystemStartup::Initialise(256), VyrFileSystemStartup::Result::Ready);
  VyrGlobalStringPool::Initialise(256, 0);
  VyrFileSystemStartup::AddSearchPaths(VyrFileSystemStartup::kDefaultSearchPaths);
  // story.txt exists in data, in iphone and in the pack, and data wins; a.bin exists in iphone and
  // in the pack, and iphone wins; stored.raw is in the pack alone. The last three names exist only
  // under the working directory and must not open, even with an explicit "fs:".
  const struct {
    const char* name;
    const char* opened;  // "" when nothing opens
    std::string contents;
  } cases[] = {
      {"text/story.txt", "fs:data/text/story.txt", "data copy"},
      {"levels/a.bin", "fs:iphone/levels/a.bin", "iphone copy"},
      {"top.txt", "fs:top.txt", "top"},
      {"sound/stored.raw", "zqcmn:sound/stored.raw", UnzipEntry("infozip.pak", "sound/stored.raw")},
      {"only_here.txt", "", ""},
      {"data/only_here.txt", "", ""},
      {"fs:only_here.txt", "", ""},
  };
  VyrFileSystem::SetShowMissingFileError(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VyrFilePath opened;
    VyrFile* file = VyrFileSystem::OpenFile(c.name, "rb", true, &opened);
    // FileExists must give the same answer as OpenFile, both for names that resolve and for names
    // that do not.
    EXPECT_EQ(VyrFileSystem::FileExists(VyrFilePath(c.name)), c.opened[0] != '\0');
    if (c.opened[0] == '\0') {
      EXPECT_EQ(file, nullptr);
      continue;
    }
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(opened.GetPath()), c.opened);
    std::string contents(VyrFileSystem::GetFileSize(file), '\0');
    EXPECT_EQ(VyrFileSystem::Read(contents.data(), 1, static_cast<uint32_t>(contents.size()), file),
              contents.size());
    EXPECT_TRUE(contents == c.contents);
    EXPECT_TRUE(VyrFileSystem::CloseFile(file));
  }
  // The switch is global, so it is turned back on for later tests.
  VyrFileSystem::SetShowMissingFileError(true);
  VyrFileSystem::Cleanup();
  plat::Paths::setBundleRoot({});
  std::filesystem::current_path(previous_directory);
}

TEST(VyrStreamingPackFileDriverStartupResult, APackCutShortIsTheStartUpsResult) {
  pack_test::Fixtures();
  file_test::TempDirectory bundle;
  const std::string whole = file_test::ReadWholeFile(pack_test::FixturePath("infozip.pak"));
  file_test::WriteWholeFile(bundle / "zqcmn.pak", whole.substr(0, whole.size() / 2));
  plat::Paths::setBundleRoot(bundle.path());
  // Start-up tells its caller about the damage through its result, not just through the log.
  // Cleanup follows all the same, since Initialise may have registered drivers before it met the
  // bad pack.
  EXPECT_EQ(VyrFileSystemStartup::Initialise(256), VyrFileSystemStartup::Result::PackDamaged);
  VyrFileSystem::Cleanup();
  plat::Paths::setBundleRoot({});
}
