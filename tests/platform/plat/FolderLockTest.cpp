// plat::FolderLock: one process at a time in a folder. A second process is refused and told who
// holds the folder; the kernel frees it when the holder ends, however it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat/files/FolderLock.h"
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

TEST_F(PlatFolderLock, ALinkOrASecondNameInThePlaceOfTheLockFileIsRefusedAndWhatItLeadsToIsNotWritten) {
  const std::filesystem::path file = folder_ / "in-use.lock";
  const std::filesystem::path victim = folder_.parent_path() / (folder_.filename().string() + "-victim");
  const struct {
    const char* problem;
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& victim);
  } cases[] = {
      {"it is a symbolic link",
       [](const std::filesystem::path& file, const std::filesystem::path& victim) {
         std::filesystem::create_symlink(victim, file);
       }},
      {"it has another name (a hard link)",
       [](const std::filesystem::path& file, const std::filesystem::path& victim) {
         std::filesystem::create_hard_link(victim, file);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    std::filesystem::remove(file);
    std::ofstream(victim) << "someone else's";
    c.make(file, victim);
    const plat::FolderLock lock(folder_);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.problem(), file.string() + ": " + c.problem);
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "someone else's");
  }
  std::filesystem::remove(victim);
}

}  // namespace
