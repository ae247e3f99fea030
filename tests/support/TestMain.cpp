// The main of every test executable: GoogleTest's, run with a data folder of the process's own. The
// game's and the client's default documents folder lies under XDG_DATA_HOME: a case left to the
// default would read and write the user's own saved game, tokens and tables, and test processes
// running side by side would share one folder. The folder is reached through a symbolic link, as a
// home folder on a machine where /home is one: every file the suite stores is written so.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Removed when the process returns from main or calls exit, and not by a forked child that exits.
const std::string* dataFolder = nullptr;
pid_t dataFolderOwner = 0;

void removeDataFolder() {
  if (getpid() != dataFolderOwner) return;
  std::error_code ignored;
  std::filesystem::remove_all(*dataFolder, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string folder = (std::filesystem::temp_directory_path() / "test-data-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("test main: no data folder of its own");
    return 2;
  }
  dataFolder = new std::string(folder);
  dataFolderOwner = getpid();
  std::atexit(removeDataFolder);
  const std::filesystem::path linked = std::filesystem::path(folder) / "linked-data";
  std::error_code error;
  std::filesystem::create_directory(std::filesystem::path(folder) / "data", error);
  if (!error) std::filesystem::create_directory_symlink("data", linked, error);
  if (error) {
    std::fprintf(stderr, "test main: no linked data folder in %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 2;
  }
  setenv("XDG_DATA_HOME", linked.c_str(), 1);
  return RUN_ALL_TESTS();
}
