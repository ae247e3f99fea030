// VyrLog's file target: "log.txt" in the documents directory, one flushed line per message, closed by
// Cleanup, dropped from the mask when it cannot be opened, and whole lines from several threads.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrFileSystemStartup.h"
#include "platform/plat/files/Paths.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/support/TestDocuments.h"

namespace {

using file_test::ReadWholeFile;
using file_test::TempDirectory;

// Drives the static VyrLog functions with a log file in a temporary directory, then reads that
// file back and compares it with the exact text expected. The log writes through VyrFileSystem, so
// the file system must be started before the log and cleaned up after it, and the number of open
// files tells whether the log holds its file. This constant is the line that Initialise sends to
// the enabled targets, so it opens each expected text.
const char* const kStartLine = "======================= LOG INITIALISED =======================";

class VyrLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    documentsFolder_.emplace(documents.path());
    // An empty bundle: the build writes a real one (with its pack) next to the test program, and
    // the open-file counts below must see only the log.
    plat::Paths::setBundleRoot(documents.path());
    ASSERT_EQ(VyrFileSystemStartup::Initialise(256), VyrFileSystemStartup::Result::PackMissing);
    log_file = documents / "log.txt";
    log_path = ("fs:" + log_file).c_str();
  }
  void TearDown() override {
    // The log goes first because it closes its file through the file system, which must still be
    // running then.
    VyrLog::Cleanup();
    VyrFileSystem::Cleanup();
    documentsFolder_.reset();
    plat::Paths::setBundleRoot({});
  }

  TempDirectory documents;
  // Optional, so that it can be created in SetUp and ended in TearDown at a fixed point, before
  // the temporary directory it was given goes away.
  std::optional<test_support::TestDocuments> documentsFolder_;
  std::string log_file;
  VyrFilePath log_path;
};

TEST_F(VyrLogFileTest, EachMessageIsALineOfTheFileAssoonAsItIsLogged) {
  ASSERT_TRUE(VyrLog::Initialise(log_path, VyrLog::kTargetFile));
  EXPECT_EQ(VyrLog::EnabledTargets(), VyrLog::kTargetFile);
  EXPECT_EQ(ReadWholeFile(log_file), std::string(kStartLine) + "\n");

  VyrLog::EnableChannels(LOGCHANNEL_GAME);
  VyrLog::EnableType(LOGTYPE_WARN, true);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "kick %d of %s", 3, "five");
  // WARN is enabled, but the UI channel is not; a message needs both its channel and its type to
  // pass.
  VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "filtered");
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s", std::string(3000, 'z').c_str());
  // No prefix in the file; long messages are cut to 2,046 characters there too.
  EXPECT_EQ(ReadWholeFile(log_file),
            std::string(kStartLine) + "\nkick 3 of five\n" + std::string(2046, 'z') + "\n");
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 1);

  VyrLog::Cleanup();
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "after cleanup");
  EXPECT_EQ(ReadWholeFile(log_file).find("after cleanup"), std::string::npos);
}

TEST_F(VyrLogFileTest, AReInitialisedLogStartsTheFileAfreshAndKeepsOneFileOpen) {
  VyrLog::Initialise(log_path, VyrLog::kTargetFile);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "first run");
  VyrLog::Initialise(log_path, VyrLog::kTargetFile | VyrLog::kTargetStdout);
  // Still one, so the second Initialise closed the earlier file before opening it anew; the
  // missing "first run" in the text below shows that it was emptied.
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 1);
  // Capturing begins after Initialise, which has already sent the start line to stdout, so the
  // captured text holds just the one message.
  testing::internal::CaptureStdout();
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "second run");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "       : second run\n");
  EXPECT_EQ(ReadWholeFile(log_file), std::string(kStartLine) + "\nsecond run\n");
}

TEST_F(VyrLogFileTest, AFileThatCannotBeOpenedDropsOnlyTheFileTarget) {
  static std::vector<std::string> delivered;
  delivered.clear();
  VyrLog::log_function = [](const char* text) { delivered.emplace_back(text); };
  // The parent directories do not exist, so opening the file for writing fails.
  const VyrFilePath unwritable(("fs:" + (documents / "no/such/dir/log.txt")).c_str());
  ASSERT_TRUE(VyrLog::Initialise(unwritable, VyrLog::kTargetFile | VyrLog::kTargetCallback));
  EXPECT_EQ(VyrLog::EnabledTargets(), VyrLog::kTargetCallback);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "still here");
  // The start line arrives too: losing the file target does not stop Initialise from announcing
  // itself to the callback.
  EXPECT_EQ(delivered, (std::vector<std::string>{kStartLine, "still here"}));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);

  // An empty path keeps the bit and writes no file.
  VyrLog::Initialise("", VyrLog::kTargetFile | VyrLog::kTargetCallback);
  EXPECT_EQ(VyrLog::EnabledTargets(), VyrLog::kTargetFile | VyrLog::kTargetCallback);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "no file");
  EXPECT_EQ(delivered.back(), "no file");
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  // log_function is static and would otherwise keep pointing at this test's lambda.
  VyrLog::log_function = nullptr;
}

TEST_F(VyrLogFileTest, MessagesFromSeveralThreadsNeverShareALine) {
  VyrLog::Initialise(log_path, VyrLog::kTargetFile);
  // -1 has all bits set, which enables every channel.
  VyrLog::EnableChannels(-1);
  VyrLog::EnableType(LOGTYPE_ALL, true);
  constexpr int kThreads = 4;
  constexpr int kMessages = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // Each thread writes 40 copies of its own letter, so a line mixing two threads matches none
      // of the expected ones.
      const std::string body(40, static_cast<char>('a' + t));
      for (int i = 0; i < kMessages; ++i)
        VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "%s %d", body.c_str(), i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Closes the file before it is read back.
  VyrLog::Cleanup();

  std::istringstream lines(ReadWholeFile(log_file));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, kStartLine);
  // The order in which the threads' lines interleave is not fixed, so the 4 x 300 = 1,200 distinct
  // lines are compared as sets. The start line was taken off first.
  std::set<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kMessages; ++i)
      expected.insert(std::string(40, static_cast<char>('a' + t)) + " " + std::to_string(i));
  }
  std::set<std::string> written;
  while (std::getline(lines, line)) written.insert(line);
  EXPECT_EQ(written, expected);
}

}  // namespace
