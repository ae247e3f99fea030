#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "plat/AtomicFile.h"

namespace {

class PlatAtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(TEST_BINARY_DIR) / "atomic_file" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
  }

  static std::string read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
};

TEST_F(PlatAtomicFile, WritesCreatesFoldersAndReplaces) {
  std::filesystem::path file = folder_ / "deeper" / "values.json";
  ASSERT_TRUE(plat::writeFileAtomically(file, "first"));
  EXPECT_EQ(read(file), "first");
  ASSERT_TRUE(plat::writeFileAtomically(file, std::string("sec\0ond", 7)));
  EXPECT_EQ(read(file), std::string("sec\0ond", 7));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "deeper" / "values.json.tmp"));
}

TEST_F(PlatAtomicFile, FailedWriteLeavesTheOldFileIntact) {
  std::filesystem::path file = folder_ / "values.json";
  ASSERT_TRUE(plat::writeFileAtomically(file, "old contents"));
  // A folder where the temporary file must go makes the write fail before the old file is touched.
  std::filesystem::create_directories(folder_ / "values.json.tmp");
  EXPECT_FALSE(plat::writeFileAtomically(file, "new contents"));
  EXPECT_EQ(read(file), "old contents");
}

TEST_F(PlatAtomicFile, FailedRenameRemovesTheTemporaryFile) {
  std::filesystem::path target = folder_ / "occupied";
  std::filesystem::create_directories(target / "child");  // a non-empty folder cannot be renamed over
  EXPECT_FALSE(plat::writeFileAtomically(target, "contents"));
  EXPECT_TRUE(std::filesystem::is_directory(target / "child"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "occupied.tmp"));
}

}  // namespace
