// Atomic file replacement: new contents or old, never a mixture (also with writers racing), the
// permission bits where the file system keeps them (and a write all the same where it keeps none),
// and no temporary file left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/system/Log.h"
#include "tests/support/FailingFileWrites.h"
#include "tests/support/FileSystemLacking.h"
#include "tests/support/TestFolder.h"

namespace {

// Files are written through writeFileAtomically into a folder that starts out absent, and each
// test then looks at both the contents and the names left there. New contents go to a temporary
// file that is renamed over the target, so a failure at either step must leave the target as it
// was and no temporary file beside it. Support objects make writes fail or take permission bits
// away, and threads race to show that a reader meets only whole versions.
class PlatAtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("atomic_file");
    std::filesystem::remove_all(folder_);
  }

  // The file is opened once and read to its end. A rename in the meantime does not disturb this,
  // because the open stream stays with the version it opened; the racing test depends on that.
  static std::string read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  // The names in the folder.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder_;
};

TEST_F(PlatAtomicFile, WritesCreatesFoldersAndReplaces) {
  std::filesystem::path file = folder_ / "deeper" / "values.json";
  ASSERT_TRUE(plat::writeFileAtomically(file, "first"));
  EXPECT_EQ(read(file), "first");
  // The length is passed because the text holds a zero byte. Without it the string would end after
  // "sec" and the test would miss contents cut at that byte.
  ASSERT_TRUE(plat::writeFileAtomically(file, std::string("sec\0ond", 7)));
  EXPECT_EQ(read(file), std::string("sec\0ond", 7));
  EXPECT_EQ(std::filesystem::directory_iterator(folder_ / "deeper")->path().filename(), "values.json");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "deeper"), {}), 1);
}

TEST_F(PlatAtomicFile, FailedWriteLeavesTheOldFileIntact) {
  std::filesystem::path file = folder_ / "values.json";
  ASSERT_TRUE(plat::writeFileAtomically(file, "old contents"));
  {
    test_support::FailingFileWrites fullDisk;
    EXPECT_FALSE(plat::writeFileAtomically(file, "new contents"));
  }
  EXPECT_EQ(read(file), "old contents");
  EXPECT_EQ(entries(), std::vector<std::string>{"values.json"}) << "the temporary file is removed";
}

TEST_F(PlatAtomicFile, TheReasonOfAFailureCanBeHadInPlaceOfTheLogLine) {
  std::filesystem::path target = folder_ / "occupied";
  std::filesystem::create_directories(target / "child");
  std::string problem;
  ::testing::internal::CaptureStderr();
  // Given a place for the reason, the function fills it and logs nothing, leaving the caller to
  // report the failure.
  EXPECT_FALSE(plat::writeFileAtomically(target, "contents", 0644, problem));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(problem, "cannot replace " + target.string() + ": Is a directory");
}

TEST_F(PlatAtomicFile, TemporaryFilesOfWritesCutShortAreRemovedAndNothingElse) {
  std::filesystem::path file = folder_ / "values.json";
  ASSERT_TRUE(plat::writeFileAtomically(file, "kept"));
  // Only this file's name followed by .tmp- and exactly six characters counts as a leftover.
  // Ab12Cd and zzzzzz go; "short" with five and "toolong1" with eight stay, as do the temporary
  // file of other.json and the .bad file.
  for (const char* name : {"values.json.tmp-Ab12Cd", "values.json.tmp-zzzzzz", "values.json.tmp-short",
                           "values.json.tmp-toolong1", "other.json.tmp-Ab12Cd", "values.json.bad"}) {
    std::ofstream(folder_ / name) << "left";
  }
  std::vector<std::string> lines;
  {
    const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    EXPECT_EQ(plat::removeInterruptedWrites(file), 2);
    // The second pass finds nothing, returns 0 and stays silent, which is why a single line is
    // expected below.
    EXPECT_EQ(plat::removeInterruptedWrites(file), 0);
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{"other.json.tmp-Ab12Cd", "values.json", "values.json.bad",
                                                 "values.json.tmp-short", "values.json.tmp-toolong1"}));
  EXPECT_EQ(read(file), "kept");
  EXPECT_EQ(lines, std::vector<std::string>{"plat: removed 2 temporary file(s) of writes to " +
                                            file.string() + " cut short"})
      << "one line, and none when nothing went";
}

TEST_F(PlatAtomicFile, FailedRenameRemovesTheTemporaryFile) {
  std::filesystem::path target = folder_ / "occupied";
  std::filesystem::create_directories(target / "child");  // a non-empty folder cannot be renamed over
  // Here the contents can be written and only the last step, the rename, fails. The temporary file
  // is complete by then and still has to be removed.
  EXPECT_FALSE(plat::writeFileAtomically(target, "contents"));
  EXPECT_TRUE(std::filesystem::is_directory(target / "child"));
  EXPECT_EQ(entries(), std::vector<std::string>{"occupied"});
}

TEST_F(PlatAtomicFile, RacingWritersEachPublishAWholeFile) {
  // Two writers replace the file over and over while a reader checks every version it sees.
  std::filesystem::path file = folder_ / "Keychain.json";
  // Each version repeats one letter and the two differ in length, so a mixed, shortened or empty
  // read equals neither of them.
  const std::string versions[] = {std::string(200000, 'a'), std::string(150000, 'b')};
  // The file has to exist before the reader starts, since a missing one would read as empty and be
  // counted as torn.
  ASSERT_TRUE(plat::writeFileAtomically(file, versions[0]));
  std::atomic<int> failedWrites = 0;
  std::atomic<bool> writing = true;
  auto writer = [&](const std::string& contents) {
    for (int round = 0; round < 40; ++round) {
      if (!plat::writeFileAtomically(file, contents, 0600)) ++failedWrites;
    }
  };
  std::thread first(writer, versions[0]);
  std::thread second(writer, versions[1]);
  // A plain int is enough: only the reader changes it, and it is looked at after that thread is
  // joined. failedWrites is atomic because both writers may count at once.
  int tornReads = 0;
  std::thread reader([&] {
    while (writing) {
      std::string seen = read(file);
      if (seen != versions[0] && seen != versions[1]) ++tornReads;
    }
  });
  first.join();
  second.join();
  // Cleared only after both writers are joined, so the reader goes on checking until the last of
  // the 80 replacements is done.
  writing = false;
  reader.join();
  EXPECT_EQ(failedWrites, 0);
  EXPECT_EQ(tornReads, 0);
  EXPECT_EQ(entries(), std::vector<std::string>{"Keychain.json"});
}

TEST_F(PlatAtomicFile, PrivateModeHoldsForNewReplacedAndStaleTemporaryFiles) {
  auto permissions = [](const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // The mask drops the file type, which st_mode also holds, and leaves the nine permission bits.
    return status.st_mode & 0777;
  };
  std::filesystem::path file = folder_ / "secrets";
  ASSERT_TRUE(plat::writeFileAtomically(file, "readable"));
  // The old file is readable by everyone, so the 0600 found later must come from the request and
  // not from the file that was replaced.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  // A stale temporary file with wide bits must not lend them to the new file, and is not another
  // writer's to remove.
  std::filesystem::path stale = folder_ / "secrets.tmp";
  std::ofstream(stale) << "stale";
  ASSERT_EQ(::chmod(stale.c_str(), 0666), 0);

  ASSERT_TRUE(plat::writeFileAtomically(file, "private", 0600));
  EXPECT_EQ(permissions(file), 0600u);
  EXPECT_EQ(read(file), "private");
  EXPECT_EQ(read(stale), "stale");

  // The umask narrows the requested bits, as it does for any file the process creates.
  mode_t previous = ::umask(077);
  ASSERT_TRUE(plat::writeFileAtomically(folder_ / "narrowed", "x", 0644));
  ::umask(previous);
  // 0644 with the bits of the umask 077 taken away leaves 0600.
  EXPECT_EQ(permissions(folder_ / "narrowed"), 0600u);
}

TEST_F(PlatAtomicFile, WhereTheFileSystemKeepsNoPermissionBitsFilesAreWrittenAndThatIsSaidOnce) {
  for (const int error : {ENOSYS, EPERM}) {
    SCOPED_TRACE(std::strerror(error));
    // Each error starts with an empty folder, so the files found afterwards are from this round.
    std::filesystem::remove_all(folder_);
    // 1: a write failed; 2: the lines were not the one expected.
    const int status = test_support::runLacking({false, 0, error}, [this, error] {
      std::vector<std::string> lines;
      const plat::ScopedLogSink sink(
          [&lines](plat::LogLevel, const char* line) { lines.emplace_back(line); });
      // Two files go to the same folder, yet one line is expected: it is said for the file system,
      // not for each file.
      if (!plat::writeFileAtomically(folder_ / "Keychain.json", "private", 0600) ||
          !plat::writeFileAtomically(folder_ / "UserDefaults.json", "{}"))
        return 1;
      const std::string said = "plat: the file system of " + folder_.string() +
                               " keeps no permission bits (fchmod: " + std::strerror(error) +
                               "); the files written there take the ones it was mounted with";
      return lines == std::vector<std::string>{said} ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read(folder_ / "Keychain.json"), "private");
    EXPECT_EQ(entries(), (std::vector<std::string>{"Keychain.json", "UserDefaults.json"}));
  }
}

}  // namespace
