// Making the folders a run writes into: made private with their parents, through links that lead
// somewhere, or refused with the reason, naming a link that leads nowhere or round in a loop; one
// that is there but takes no file is told as read-only, never as one that cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat/files/Folders.h"
#include "platform/plat/files/WritableFolder.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

TEST(WritableFolder, MakesMissingFoldersPrivateAndAcceptsExistingOnesAndOnesReachedThroughLinks) {
  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "writable_folder_made";
  std::filesystem::remove_all(root);
  EXPECT_EQ(plat::MakeWritableFolder(root / "a" / "b"), "");
  EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
  for (const char* made : {"a", "a/b"}) {
    struct stat facts {};
    ASSERT_EQ(::stat((root / made).c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0700u) << made;
  }
  EXPECT_EQ(plat::MakeWritableFolder(root / "a"), "");
  // A home that is a link, a data folder through two links (one of them relative), a trailing slash.
  std::filesystem::create_symlink(root / "a", root / "home");
  std::filesystem::create_symlink("home/b", root / "data");
  EXPECT_EQ(plat::MakeWritableFolder(root / "home" / "documents"), "");
  EXPECT_EQ(plat::MakeWritableFolder(root / "data" / "game" / "frames/"), "");
  EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "documents"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b" / "game" / "frames"));
}

TEST(WritableFolder, SaysWhyAFolderCannotBeUsed) {
  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "writable_folder_refused";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::ofstream(root / "file") << "x";
  std::filesystem::create_symlink(root / "unmounted" / "stick", root / "dangling");
  std::filesystem::create_symlink("loop", root / "loop");
  const struct {
    std::filesystem::path folder;
    std::string reason;  // empty: any
  } cases[] = {
      {root / "file", "Not a directory"},
      {root / "file" / "frames", "Not a directory"},
      {root / "dangling", (root / "dangling").string() + " is a symbolic link to " +
                              (root / "unmounted" / "stick").string() + ", which leads nowhere"},
      {root / "dangling" / "documents", (root / "dangling").string() + " is a symbolic link to " +
                                            (root / "unmounted" / "stick").string() +
                                            ", which leads nowhere"},
      {root / "loop" / "documents",
       (root / "loop").string() + " is a symbolic link that leads round in a loop"},
      // No folder can be made there, by root either.
      {"/proc/frames", ""},
  };
  for (const auto& c : cases) {
    const std::string reason = plat::MakeWritableFolder(c.folder);
    EXPECT_TRUE(reason.starts_with("cannot be made: ")) << c.folder << ": " << reason;
    if (!c.reason.empty()) {
      EXPECT_EQ(reason, "cannot be made: " + c.reason) << c.folder;
    }
    // A look without making anything says the same wherever something is in the way already.
    if (c.folder != "/proc/frames") {
      EXPECT_EQ(plat::folderProblem(c.folder), c.reason) << c.folder;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(root / "unmounted")) << "nothing made through the link";
  EXPECT_EQ(plat::folderProblem(root / "missing" / "documents"), "") << "missing, to be made";
}

TEST(WritableFolder, AFolderThereThatTakesNoFileIsToldAsReadOnly) {
  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "writable_folder_read_only";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "documents");
  const test_support::ReadOnlyFolder readOnly(root / "documents");
  if (!readOnly.applied()) GTEST_SKIP() << "the folder cannot be made read-only here";
  const std::string reason = plat::MakeWritableFolder(root / "documents");
  EXPECT_TRUE(reason.starts_with("is read-only (")) << reason;
  EXPECT_EQ(reason.find("cannot be made"), std::string::npos) << reason;
  // A folder to be made below it cannot be.
  EXPECT_TRUE(plat::MakeWritableFolder(root / "documents" / "frames").starts_with("cannot be made: "));
}

}  // namespace
