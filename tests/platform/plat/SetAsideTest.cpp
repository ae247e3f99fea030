// plat::SetFileAside: a damaged file moves to the first free kept name, its companions with it, and
// a file kept earlier is never overwritten, also on file systems without RENAME_NOREPLACE or hard
// links (exFAT or FAT through FUSE).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plat/files/SetAside.h"
#include "tests/support/FileSystemLacking.h"
#include "tests/support/TestFolder.h"

namespace {

// Each test empties the same test folder, puts something in a file's place, has it moved with
// plat::SetFileAside and then checks the returned name and what the folder holds. The tests differ
// in what stands there: damaged files one after another, things that are no regular file, and file
// systems that lack some calls. Read gives a file's whole text, following links, and an empty
// string when the file can't be opened, so a missing file fails the text comparison instead of
// stopping the test.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlatSetAside, EachDamagedFileGetsTheNextFreeKeptNameWithItsCompanions) {
  const std::filesystem::path folder = test_support::testFolder("set_aside");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "values.json";
  // Every round writes the same name again, so the earlier kept files are what pushes the number
  // up: "first" goes to .bad, "second" to .bad.1 and "third" to .bad.2.
  for (const char* contents : {"first", "second", "third"}) {
    std::ofstream(file) << contents;
    std::ofstream(folder / "values.json-journal") << contents;
    // No -wal file is ever made here: a listed companion that doesn't exist must not make the move
    // fail.
    ASSERT_TRUE(plat::SetFileAside(file, {"-journal", "-wal"}).has_value());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "values.json-journal"));
  }
  EXPECT_EQ(Read(folder / "values.json.bad"), "first");
  // A companion's suffix follows the whole kept name, number included, so the third journal is
  // values.json.bad.2-journal.
  EXPECT_EQ(Read(folder / "values.json.bad-journal"), "first");
  EXPECT_EQ(Read(folder / "values.json.bad.1"), "second");
  EXPECT_EQ(Read(folder / "values.json.bad.2"), "third");
  EXPECT_EQ(Read(folder / "values.json.bad.2-journal"), "third");

  // With nothing in the file's place there is no kept name to return.
  EXPECT_FALSE(plat::SetFileAside(folder / "missing.json").has_value());
}

TEST(PlatSetAside, WhateverIsInTheFilesPlaceMovesAsItIsAndWhatALinkNamesStaysPut) {
  const std::filesystem::path folder = test_support::testFolder("set_aside");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "rivez_offline";
  std::ofstream(folder / "victim") << "someone else's";
  const struct {
    const char* name;
    std::filesystem::file_type type;
    void (*make)(const std::filesystem::path& file);
  } cases[] = {
      {"link", std::filesystem::file_type::symlink,
       [](const std::filesystem::path& file) { std::filesystem::create_symlink("victim", file); }},
      {"FIFO", std::filesystem::file_type::fifo,
       [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"folder", std::filesystem::file_type::directory,
       [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "inside"); }},
  };
  // Paired with the cases by index. The folder isn't emptied between rounds, so each later case
  // finds the earlier kept names taken and gets the next number.
  const char* kept[] = {"rivez_offline.bad", "rivez_offline.bad.1", "rivez_offline.bad.2"};
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].name);
    cases[index].make(file);
    std::ofstream(folder / "rivez_offline-journal") << cases[index].name;
    ASSERT_EQ(plat::SetFileAside(file, {"-journal"}), folder / kept[index]);
    // symlink_status looks at the entry itself. A plain exists would follow a link and answer for
    // the file it names.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    // The kept entry must still be a link, FIFO or folder: a link replaced by a copy of its target
    // would show up here as a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(folder / kept[index]).type(), cases[index].type);
    EXPECT_EQ(Read(folder / (std::string(kept[index]) + "-journal")), cases[index].name);
  }
  EXPECT_EQ(Read(folder / "victim"), "someone else's");
  EXPECT_TRUE(std::filesystem::exists(folder / "rivez_offline.bad.2" / "inside"));
}

TEST(PlatSetAside, OnFileSystemsWithoutNoReplaceRenamesOrHardLinksWhatIsSetAsideTakesAFreeName) {
  const std::filesystem::path folder = test_support::testFolder("set_aside");
  const struct {
    const char* name;
    test_support::FileSystemLacks lacks;
  } fileSystems[] = {
      {"every call", {}},
      {"no RENAME_NOREPLACE", {true, 0, 0}},
      {"exFAT or FAT through FUSE", {true, EPERM, 0}},
      {"FUSE without the operations", {true, ENOSYS, 0}},
  };
  for (const auto& fileSystem : fileSystems) {
    SCOPED_TRACE(fileSystem.name);
    // Emptied for every file system, since a kept name left by the round before would shift the
    // expected ones.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "cache" / "inside");
    std::ofstream(folder / "values.json") << "damaged";
    std::ofstream(folder / "values.json-journal") << "its journal";
    // This name is taken beforehand, so values.json must go to .bad.1, while cache and linked find
    // their plain .bad names free.
    std::ofstream(folder / "values.json.bad") << "kept earlier";
    std::ofstream(folder / "victim") << "someone else's";
    std::filesystem::create_symlink("victim", folder / "linked");
    // Each call's kept name, as the number of the first that differs.
    const int status = test_support::runLacking(fileSystem.lacks, [&folder] {
      const std::filesystem::path expected[] = {folder / "values.json.bad.1", folder / "cache.bad",
                                                folder / "linked.bad"};
      // Braced initializers run from left to right, and all three calls finish before the first
      // comparison, so one wrong name doesn't keep the later moves from happening.
      const std::optional<std::filesystem::path> kept[] = {
          plat::SetFileAside(folder / "values.json", {"-journal", "-wal"}),
          plat::SetFileAside(folder / "cache"), plat::SetFileAside(folder / "linked")};
      for (int index = 0; index < 3; ++index) {
        // An empty optional differs from any path, so a failed move counts too: if only cache
        // could not be moved, the status would be 2.
        if (kept[index] != expected[index]) return index + 1;
      }
      return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(folder / "values.json.bad"), "kept earlier");
    EXPECT_EQ(Read(folder / "values.json.bad.1"), "damaged");
    EXPECT_EQ(Read(folder / "values.json.bad.1-journal"), "its journal");
    EXPECT_TRUE(std::filesystem::exists(folder / "cache.bad" / "inside"));
    EXPECT_EQ(std::filesystem::read_symlink(folder / "linked.bad"), "victim");
    EXPECT_EQ(Read(folder / "victim"), "someone else's");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename());
    // A directory iterator gives entries in no set order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    // Six entries were made and the same number must remain, five of them as kept names or the
    // victim's and one as the journal's.
    EXPECT_EQ(names, (std::vector<std::string>{"cache.bad", "linked.bad", "values.json.bad",
                                               "values.json.bad.1", "values.json.bad.1-journal", "victim"}))
        << "nothing left in the old places, and no placeholder";
  }
}

}  // namespace
