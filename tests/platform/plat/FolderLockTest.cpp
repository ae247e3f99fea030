// plat::FolderLock: one process at a time in a folder. A second process is refused and told who
// holds the folder; the kernel frees it when the holder ends, however it ends. A lock file that has a
// second name (a backup of the folder) is taken in a file of its own, never past its holder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat/files/FolderLock.h"
#include "tests/support/FileText.h"
#include "tests/support/TestFolder.h"

namespace {

class PlatFolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("folder_lock");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  // A child process that takes the folder's lock, says so through a pipe, and waits to be killed.
  pid_t StartHolder() const {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      plat::FolderLock lock(folder_);
      const char held = lock.held() ? 'y' : 'n';
      [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 'n';
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    return told && held == 'y' ? child : -1;
  }

  std::filesystem::path folder_;
};

TEST_F(PlatFolderLock, ASecondProcessIsRefusedAndToldWhoHoldsTheFolderUntilTheHolderIsKilled) {
  const pid_t holder = StartHolder();
  ASSERT_GT(holder, 0);
  {
    plat::FolderLock refused(folder_);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.holder(), holder);
    EXPECT_FALSE(refused.holderName().empty());
  }
  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
  plat::FolderLock taken(folder_);
  EXPECT_TRUE(taken.held());
  EXPECT_EQ(taken.holder(), 0);
}

TEST_F(PlatFolderLock, AFolderThatCannotHoldTheLockFileSaysWhy) {
  plat::FolderLock lock(folder_ / "missing");
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.holder(), 0);
  EXPECT_NE(lock.problem().find("No such file or directory"), std::string::npos) << lock.problem();
}

TEST_F(PlatFolderLock, ALinkInThePlaceOfTheLockFileIsRefusedAndWhatItLeadsToIsNotWritten) {
  const std::filesystem::path file = folder_ / "in-use.lock";
  const std::filesystem::path victim = folder_.parent_path() / (folder_.filename().string() + "-victim");
  std::ofstream(victim) << "someone else's";
  std::filesystem::create_symlink(victim, file);
  const plat::FolderLock lock(folder_);
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.problem(), file.string() + ": it is a symbolic link");
  EXPECT_EQ(test_support::fileText(victim), "someone else's");
  std::filesystem::remove(victim);
}

TEST_F(PlatFolderLock, ALockFileWithASecondNameIsTakenInAFileOfItsOwnButItsHolderIsNeverPassedBy) {
  const std::filesystem::path file = folder_ / "in-use.lock";
  const std::filesystem::path backup = folder_.parent_path() / (folder_.filename().string() + "-backup.lock");
  std::filesystem::remove(backup);
  // A backup of the folder made while a process holds it (a snapshot of a running game's folder).
  const pid_t holder = StartHolder();
  ASSERT_GT(holder, 0);
  std::filesystem::create_hard_link(file, backup);
  const std::string holders = std::to_string(holder) + "\n";
  {
    const plat::FolderLock refused(folder_);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.holder(), holder);
  }
  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
  {
    const plat::FolderLock taken(folder_);
    EXPECT_TRUE(taken.held()) << taken.problem();
    EXPECT_EQ(test_support::fileText(file), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(test_support::fileText(backup), holders) << "the backup keeps what it held";
    EXPECT_EQ(std::filesystem::hard_link_count(file), 1u);
    // Another process's lock on the backup's name is another folder's: it does not stand in the way.
    const pid_t child = ::fork();
    if (child == 0) {
      const int descriptor = ::open(backup.c_str(), O_RDWR | O_CLOEXEC);
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      ::_exit(descriptor >= 0 && ::fcntl(descriptor, F_SETLK, &whole) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the backup's lock file is free";
  }
  std::filesystem::remove(backup);
}

}  // namespace
