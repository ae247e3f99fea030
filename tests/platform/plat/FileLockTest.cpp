// plat::FileLock: a lock another process holds is waited for after one line that says so, also when
// its file gets a second name meanwhile; something else in the lock file's place is refused and never
// opened through, while a lock file that cannot be made lets the holder go on unlocked.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/plat/files/FileLock.h"
#include "platform/plat/system/Log.h"
#include "tests/support/TestFolder.h"

namespace {

class PlatFileLock : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("file_lock");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  std::filesystem::path folder_;
};

TEST_F(PlatFileLock, ALockAnotherProcessHoldsIsWaitedForAfterOneLineSayingSo) {
  const std::filesystem::path file = folder_ / "values.json";
  const std::filesystem::path lockFile = folder_ / "values.json.lock";
  const std::filesystem::path backup = folder_ / "backup.lock";
  // The second time, the lock file gets a second name while it is held (a backup of the folder): the
  // waiter still waits for the holder, then holds a lock file of its own.
  for (const bool backedUp : {false, true}) {
    SCOPED_TRACE(backedUp ? "backed up while held" : "one name");
    int held[2];
    int release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      plat::FileLock lock(file);
      char signal = lock.held() ? 'y' : 'n';
      [[maybe_unused]] const ssize_t done = ::write(held[1], &signal, 1);
      // Let go when told, or after a while: a waiter that never says so must not wait for ever.
      pollfd told{release[0], POLLIN, 0};
      ::poll(&told, 1, 30000);
      ::_exit(0);  // the lock goes with the process
    }
    char signal = 'n';
    ASSERT_EQ(::read(held[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'y');
    if (backedUp) std::filesystem::create_hard_link(lockFile, backup);
    std::vector<std::string> lines;
    {
      // The holder lets go only once the waiting line is out: the wait is certain, not a race.
      const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
        lines.emplace_back(line);
        [[maybe_unused]] const ssize_t sent = ::write(release[1], "x", 1);
      });
      const plat::FileLock lock(file);
      EXPECT_TRUE(lock.held());
      EXPECT_EQ(lock.refusal(), "");
      EXPECT_EQ(std::filesystem::hard_link_count(lockFile), 1u);
    }
    EXPECT_EQ(lines, std::vector<std::string>{"plat: waiting for the lock " + lockFile.string() +
                                              ", which another process holds"});
    if (backedUp) {
      EXPECT_EQ(std::filesystem::hard_link_count(backup), 1u) << "the backup's name kept its file";
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    for (const int descriptor : {held[0], held[1], release[0], release[1]}) ::close(descriptor);
  }
}

TEST_F(PlatFileLock, SomethingElseInTheLockFilesPlaceIsRefusedAndNeverMadeThroughALink) {
  const std::filesystem::path file = folder_ / "values.json";
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "values.json.lock");
  const plat::FileLock refused(file);
  EXPECT_FALSE(refused.held());
  EXPECT_EQ(refused.refusal(),
            "the lock " + (folder_ / "values.json.lock").string() + " cannot be used: it is a symbolic link");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));

  // A lock file that cannot be made is no refusal: the holder's own write reports what is wrong.
  std::ofstream(folder_ / "a_file") << "not a folder";
  const plat::FileLock unlocked(folder_ / "a_file" / "values.json");
  EXPECT_FALSE(unlocked.held());
  EXPECT_EQ(unlocked.refusal(), "");
}

}  // namespace
