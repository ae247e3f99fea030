// The start-up's file-system steps over a temporary bundle: the native driver "fs", the default
// search paths in their order, and relative names found through them.
#include <gtest/gtest.h>

#include <string>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrFileSystemStartup.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "platform/plat/files/Paths.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

using file_test::TempDirectory;
using file_test::WriteWholeFile;

class VyrFileSystemStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Paths::setBundleRoot(bundle.path());
    WriteWholeFile(bundle / "data/a.txt", "data a");
    WriteWholeFile(bundle / "a.txt", "root a");
    WriteWholeFile(bundle / "iphone/b.txt", "iphone b");
    WriteWholeFile(bundle / "c.txt", "root c");
    ASSERT_EQ(VyrFileSystemStartup::Initialise(256), VyrFileSystemStartup::Result::PackMissing);
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystemStartup::AddSearchPaths(VyrFileSystemStartup::kDefaultSearchPaths);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    plat::Paths::setBundleRoot({});
  }

  TempDirectory bundle;
};

TEST_F(VyrFileSystemStartupTest, TheDefaultSearchPathsAreAddedInTheOrderWritten) {
  EXPECT_EQ(file_test::ToStrings(VyrFileSystem::GetSearchPaths()),
            (std::vector<std::string>{"fs:data/", "fs:iphone/", "fs:", "zqcmn:"}));
  EXPECT_TRUE(VyrFileSystem::IsAsyncReadThreadRunning());
  EXPECT_NE(VyrFileSystem::GetDriverAndPath("fs:x", nullptr), nullptr);
  // The bundle holds no pack: its driver is registered all the same and finds nothing.
  EXPECT_NE(VyrFileSystem::GetDriverAndPath("zqcmn:x", nullptr), nullptr);
}

TEST_F(VyrFileSystemStartupTest, RelativeNamesResolveThroughTheBundleInSearchOrder) {
  const struct {
    const char* name;
    const char* resolved;
    const char* contents;
  } cases[] = {
      {"a.txt", "fs:data/a.txt", "data a"},
      {"b.txt", "fs:iphone/b.txt", "iphone b"},
      {"c.txt", "fs:c.txt", "root c"},
  };
  for (const auto& c : cases) {
    VyrFilePath opened;
    VyrFile* file = VyrFileSystem::OpenFile(c.name, "rb", true, &opened);
    ASSERT_NE(file, nullptr) << c.name;
    EXPECT_EQ(opened.GetPath(), VyrString(c.resolved));
    std::string contents(VyrFileSystem::GetFileSize(file), '\0');
    EXPECT_EQ(VyrFileSystem::Read(contents.data(), 1, static_cast<uint32_t>(contents.size()), file),
              contents.size());
    EXPECT_EQ(contents, c.contents);
    EXPECT_TRUE(VyrFileSystem::CloseFile(file));
  }
  // Without a pack file the "zqcmn:" path finds nothing and harms nothing.
  VyrFileSystem::SetShowMissingFileError(false);
  EXPECT_EQ(VyrFileSystem::OpenFile("d.txt", "rb"), nullptr);
  VyrFileSystem::SetShowMissingFileError(true);
}

}  // namespace
