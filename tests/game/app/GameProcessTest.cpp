// The runner of the game's processes on plain commands: a poll for a frame does not take the ending
// away from the wait, the wait names how the run ended, and a run past its bound is killed with
// its process group.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/game/app/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace {

class GameProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("game_process");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  game_process::Started Shell(const char* command) const {
    return game_process::Start("/bin/sh", {"-c", command}, folder_ / "output.txt");
  }

  std::filesystem::path folder_;
};

TEST_F(GameProcess, AWaitAfterAFramePollStillSeesHowTheRunEnded) {
  const struct {
    const char* command;
    int status;
    int signal;
  } cases[] = {{"echo done; exit 0", 0, 0}, {"exit 3", 3, 0}, {"kill -TERM $$", -1, SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const game_process::Started started = Shell(c.command);
    ASSERT_GT(started.pid, 0);
    // No frame is ever captured: the poll returns once the run has ended.
    game_process::WaitForFrame(started, 0);
    EXPECT_FALSE(game_process::Running(started));
    const game_process::Ended ended = game_process::Wait(started, std::chrono::seconds(60));
    EXPECT_TRUE(ended.ended);
    EXPECT_EQ(ended.status, c.status);
    EXPECT_EQ(ended.signal, c.signal);
  }
  EXPECT_EQ(game_process::Wait(Shell("echo out; echo err >&2")).output, "out\nerr\n");
}

TEST_F(GameProcess, ARunPastItsBoundIsKilledWithItsGroup) {
  // The shell's child is in the group too.
  const game_process::Started started = Shell("sleep 60 & wait");
  ASSERT_GT(started.pid, 0);
  const auto before = std::chrono::steady_clock::now();
  const game_process::Ended ended = game_process::Wait(started, std::chrono::seconds(1));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
  EXPECT_FALSE(ended.ended);
  EXPECT_EQ(ended.status, -1);
  // The killed child is gone once whoever adopted it has reaped it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (kill(-started.pid, 0) == 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(kill(-started.pid, 0), -1) << "the group outlived the bound";
}

}  // namespace
