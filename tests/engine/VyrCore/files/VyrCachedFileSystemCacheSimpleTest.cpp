// VyrCachedFileSystemCacheSimple: reads served from one block, refills, the end of the file, two
// files sharing the block, and the cache a driver makes for itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/VyrCore/files/VyrCachedFileSystemCacheSimple.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

using file_test::MemoryFileDriver;

class VyrCachedFileSystemCacheSimpleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.files["alphabet"] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40 bytes
    driver.files["digits"] = "0123456789";
  }

  VYRCACHEDFILE Open(const char* name) {
    VYRCACHEDFILE file;
    file.handle = driver.OpenFile(name, "rb");
    return file;
  }

  std::string ReadText(VYRCACHEDFILE& file, uint32_t length) {
    std::string buffer(length, '\0');
    buffer.resize(cache.Read(buffer.data(), length, &file));
    return buffer;
  }

  MemoryFileDriver driver;
  VyrCachedFileSystemCacheSimple cache{-1, &driver, 16};
};

TEST_F(VyrCachedFileSystemCacheSimpleTest, ReadsWithinTheBlockDoNotReachTheDriver) {
  VYRCACHEDFILE file = Open("alphabet");
  EXPECT_EQ(ReadText(file, 4), "abcd");
  EXPECT_EQ(driver.reads, 1);
  const int seeks_for_first_fill = driver.seeks;
  EXPECT_EQ(ReadText(file, 10), "efghijklmn");
  EXPECT_EQ(driver.reads, 1);
  EXPECT_EQ(file.position, 14u);
  // Crossing the block's end refills it once, from where the handle already is (no seek).
  EXPECT_EQ(ReadText(file, 6), "opqrst");
  EXPECT_EQ(driver.reads, 2);
  EXPECT_EQ(driver.seeks, seeks_for_first_fill);
  EXPECT_GT(cache.HitCount(), 0);
}

TEST_F(VyrCachedFileSystemCacheSimpleTest, AReadAcrossTheEndReturnsWhatWasThereAndThenNothing) {
  VYRCACHEDFILE file = Open("alphabet");
  file.position = 30;
  EXPECT_EQ(ReadText(file, 100), "EFGHIJKLMN");
  EXPECT_EQ(file.position, 40u);
  EXPECT_EQ(ReadText(file, 100), "");
  file.position = 1000;  // past the end altogether
  EXPECT_EQ(ReadText(file, 5), "");
}

TEST_F(VyrCachedFileSystemCacheSimpleTest, TwoFilesTakeTheBlockInTurnAndEachGetsItsOwnBytes) {
  VYRCACHEDFILE letters = Open("alphabet");
  VYRCACHEDFILE digits = Open("digits");
  EXPECT_EQ(ReadText(letters, 3), "abc");
  EXPECT_EQ(ReadText(digits, 3), "012");
  EXPECT_EQ(ReadText(letters, 3), "def");  // the block went to the digits: refilled at position 3
  EXPECT_EQ(ReadText(digits, 20), "3456789");
  letters.position = 20;  // a jump backwards within the file is served by seeking its handle
  EXPECT_EQ(ReadText(letters, 5), "uvwxy");
  EXPECT_GT(driver.seeks, 0);
}

TEST_F(VyrCachedFileSystemCacheSimpleTest, AClosedFileLeavesNothingBehindInTheBlock) {
  VYRCACHEDFILE file = Open("alphabet");
  EXPECT_EQ(ReadText(file, 2), "ab");
  cache.NotifyFileClosed(&file);
  const int reads_before = driver.reads;
  file.position = 0;
  EXPECT_EQ(ReadText(file, 2), "ab");
  EXPECT_EQ(driver.reads, reads_before + 1);
  // Closing another file does not empty the block.
  VYRCACHEDFILE other = Open("digits");
  cache.NotifyFileClosed(&other);
  EXPECT_EQ(ReadText(file, 2), "cd");
  EXPECT_EQ(driver.reads, reads_before + 1);
}

TEST_F(VyrCachedFileSystemCacheSimpleTest, DriversMakeA64KiBSimpleCacheOverThemselves) {
  std::unique_ptr<VyrCachedFileSystemCache> made = driver.CreateCacheInstance(3);
  auto* simple = dynamic_cast<VyrCachedFileSystemCacheSimple*>(made.get());
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(simple->BlockSize(), 65536u);
  VYRCACHEDFILE file = Open("digits");
  char buffer[16] = {};
  EXPECT_EQ(made->Read(buffer, sizeof(buffer), &file), 10u);
  EXPECT_STREQ(buffer, "0123456789");
}

}  // namespace
