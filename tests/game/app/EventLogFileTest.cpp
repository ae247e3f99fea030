// EventLogFile: the file is reached as its name is spelt (through links, /proc/self/fd/N), emptied at
// the start and written at the end; what cannot take the log (no regular file, one of the run's
// inputs) is refused in one line before a byte of it changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/app/EventLogFile.h"
#include "game/app/GameOptions.h"
#include "game/app/RunInputs.h"
#include "platform/plat/files/Paths.h"
#include "tests/support/FileText.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

// Gives each test a freshly emptied folder with an empty bundle folder inside it, and points the
// bundle root there while the test runs.
class EventLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("event_log_file");
    // Leftovers of an earlier run must go first: create_symlink, create_hard_link and mkfifo all
    // fail when the name already exists.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    plat::Paths::setBundleRoot(folder_ / "bundle");
  }
  // The root is set through a static call and would otherwise outlast the fixture, still naming
  // this test's folder.
  void TearDown() override { plat::Paths::setBundleRoot({}); }

  std::filesystem::path Made(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }

  test_support::TestDocuments documents_;
  std::filesystem::path folder_;
};

TEST_F(EventLogFileTest, AFileReachedThroughALinkIsEmptiedAtTheStartAndTakesTheLinesAtTheEnd) {
  const std::filesystem::path target = Made("events.txt", "an older run's lines\n");
  std::filesystem::create_symlink(target, folder_ / "events");
  const std::unique_ptr<EventLogFile> log =
      EventLogFile::Open(folder_ / "events", RunInputs(GameOptions(), {}));
  ASSERT_NE(log, nullptr);
  // Read before Write is called, so the emptying is shown to come from Open alone.
  EXPECT_EQ(test_support::fileText(target), "");
  EXPECT_TRUE(log->Write({"0 screen 1 quote 0", "12 goal"}));
  EXPECT_EQ(test_support::fileText(target), "0 screen 1 quote 0\n12 goal\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "events")) << "the link stays";
}

TEST_F(EventLogFileTest, WhatCannotTakeTheLogIsRefusedInOneLineAndKeepsItsBytes) {
  GameOptions options;
  options.touchScript = Made("script.touches", "# no touches\n");
  // A hard link is a second name for the same inode, so neither comparing path text nor resolving
  // links would show that it is the script.
  std::filesystem::create_hard_link(options.touchScript, folder_ / "script_again");
  const std::filesystem::path held = Made("held.txt", "held bytes");
  // Kept open until the loop is over, because /proc/self/fd/N names the file only while the
  // descriptor is open.
  const int descriptor = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  // With no reader on the FIFO, an ordinary blocking open for writing would hang the test instead
  // of failing.
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder_ / "fifo", folder_ / "fifo_link");
  const RunInputs inputs(options, {});
  const std::string by_descriptor = "/proc/self/fd/" + std::to_string(descriptor);
  const struct {
    std::filesystem::path log;
    std::string line;
  } cases[] = {
      {folder_ / "fifo_link", "cannot be written: it is a FIFO"},
      {folder_ / "script_again", "cannot be used: it is the touch script " + options.touchScript.string()},
      {by_descriptor, "cannot be used: it is the game's open file " + held.string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(EventLogFile::Open(c.log, inputs), nullptr);
    // Compares the whole of stderr, so a second line, or the link's target in place of the name as
    // given, fails the case.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "game: the event log " + c.log.string() + " " + c.line + "\n");
  }
  ::close(descriptor);
  // The hard link shares these bytes, so this covers script_again too.
  EXPECT_EQ(test_support::fileText(options.touchScript), "# no touches\n");
  EXPECT_EQ(test_support::fileText(held), "held bytes");
}

}  // namespace
