// Atomic file replacement: new contents or old, never a mixture, and the permission bits.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST_F(PlatAtomicFile, PrivateModeHoldsForNewReplacedAndStaleTemporaryFiles) {
  auto permissions = [](const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
  };
  std::filesystem::path file = folder_ / "secrets";
  ASSERT_TRUE(plat::writeFileAtomically(file, "readable"));
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  // A stale temporary file with wide bits must not lend them to the new file.
  std::filesystem::path stale = folder_ / "secrets.tmp";
  std::ofstream(stale) << "stale";
  ASSERT_EQ(::chmod(stale.c_str(), 0666), 0);

  ASSERT_TRUE(plat::writeFileAtomically(file, "private", 0600));
  EXPECT_EQ(permissions(file), 0600u);
  EXPECT_EQ(read(file), "private");
  EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
