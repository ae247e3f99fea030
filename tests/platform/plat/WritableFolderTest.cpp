// Making the folders a run writes into: made with their parents, or refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat/files/WritableFolder.h"

namespace {

TEST(WritableFolder, MakesMissingFoldersAndAcceptsExistingOnes) {
  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "writable_folder_made";
  std::filesystem::remove_all(root);
  EXPECT_EQ(plat::MakeWritableFolder(root / "a" / "b"), "");
  EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
  EXPECT_EQ(plat::MakeWritableFolder(root / "a"), "");
}

TEST(WritableFolder, SaysWhyAFolderCannotBeUsed) {
  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "writable_folder_refused";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::ofstream(root / "file") << "x";
  const struct {
    std::filesystem::path folder;
    const char* reason;
  } cases[] = {
      {root / "file", "Not a directory"},
      {root / "file" / "frames", "Not a directory"},
      // No folder can be made there, by root either.
      {"/proc/frames", ""},
  };
  for (const auto& c : cases) {
    const std::string reason = plat::MakeWritableFolder(c.folder);
    EXPECT_FALSE(reason.empty()) << c.folder;
    if (c.reason[0] != '\0') {
      EXPECT_EQ(reason, c.reason) << c.folder;
    }
  }
}

}  // namespace
