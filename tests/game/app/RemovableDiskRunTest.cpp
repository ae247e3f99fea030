// The game's own build on a documents folder whose file system lacks what ext4 has, as one on a USB
// stick reached through FUSE does (lackingfs gives the answers such a file system gives): exFAT has
// no hard links and no RENAME_NOREPLACE, FAT no permission bits either. A damaged offline database
// and keychain are set aside there and fresh ones take their places, a start goes on where no
// permission bits can be set, and each of these is said once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;
using game_process::Occurrences;

TEST(RemovableDisk, DamagedFilesAreSetAsideAndAStartGoesOnWithoutPermissionBitsEachSaidOnce) {
  const struct {
    const char* name;
    std::vector<std::string> lacks;  // lackingfs's options
    const char* modeError;           // what chmod answers; null where it works
  } disks[] = {
      // As exfat-fuse and fusefat answer.
      {"exfat", {"--no-replace-rename", "--links", "EPERM"}, nullptr},
      {"fat", {"--no-replace-rename", "--links", "EPERM", "--modes", "ENOSYS"}, "Function not implemented"},
      // A FUSE file system without the operations.
      {"bare_fuse",
       {"--no-replace-rename", "--links", "ENOSYS", "--modes", "EPERM"},
       "Operation not permitted"},
  };
  for (const auto& disk : disks) {
    SCOPED_TRACE(disk.name);
    const std::filesystem::path work = std::filesystem::path(TEST_BINARY_DIR) / "removable_disk" / disk.name;
    const std::filesystem::path documents = work / "documents";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(documents);
    const std::filesystem::path database = documents / "rivez_offline";
    const std::filesystem::path keychain = documents / "Keychain.json";
    const std::string damaged(4096, 'x');
    std::ofstream(database) << damaged;
    std::ofstream(keychain) << "not json";

    std::vector<std::string> arguments = disk.lacks;
    for (const std::string& argument :
         {std::string("--"), std::string(BRAMBLEHOOFBALL_PATH), std::string("--headless"),
          std::string("--frames"), std::string("5"), std::string("--bundle"), std::string(GAME_BUNDLE_DIR),
          std::string("--documents"), documents.string()})
      arguments.push_back(argument);
    const game_process::Ended ended =
        game_process::Wait(game_process::Start(LACKINGFS_PATH, arguments, work / "output.txt"));
    ASSERT_TRUE(ended.ended) << ended.output;
    EXPECT_EQ(ended.status, 0) << ended.output;
    // Warnings all reach the console, before the engine's log starts and after.
    const std::string& said = ended.output;
    EXPECT_EQ(Occurrences(said, "The offline database " + database.string() + " was damaged: kept as " +
                                    database.string() + ".bad, a fresh one replaces it"),
              1)
        << said;
    EXPECT_EQ(Occurrences(said, "keychain: " + keychain.string() + " is not a keychain file; it is kept as " +
                                    keychain.string() + ".bad and the keychain starts empty"),
              1)
        << said;
    EXPECT_EQ(Occurrences(said, "aside:"), 0) << said;
    EXPECT_EQ(Occurrences(said, "keeps no permission bits"), disk.modeError != nullptr ? 1 : 0) << said;
    if (disk.modeError != nullptr) {
      EXPECT_EQ(Occurrences(said, "the file system of " + documents.string() +
                                      " keeps no permission bits (fchmod: " + disk.modeError + ")"),
                1)
          << said;
    }
    EXPECT_TRUE(FileText(database.string() + ".bad") == damaged);
    EXPECT_EQ(FileText(keychain.string() + ".bad"), "not json");
    EXPECT_EQ(FileText(database).rfind("SQLite format 3", 0), 0u) << "a fresh database in its place";
  }
}

}  // namespace
