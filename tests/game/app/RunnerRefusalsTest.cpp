// The runner refusing what it cannot use, as a newcomer meets it: a folder it cannot make (a link on
// its way that leads nowhere or round in a loop named as the cause) or that is read-only, a bundle without a
// whole pack, a display that is named but cannot be opened, server settings of the wrong form or type, a
// touch script it cannot read, an event log or stored values it cannot write, a documents folder another run
// holds. Each stops the test build before the game starts, with status 2 and one line that names what is
// wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/app/GameProcess.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using game_process::Ended;
using game_process::FileText;

// Text with each "@" replaced by the work folder.
std::string InWork(const std::string& text, const std::filesystem::path& work) {
  std::string placed;
  for (const char c : text) placed += c == '@' ? work.string() : std::string(1, c);
  return placed;
}

class RunnerRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test its own folder: ctest runs the tests of this file side by side.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    work_ = std::filesystem::path(TEST_BINARY_DIR) / "runner_refusals" / test.test_suite_name() / test.name();
    std::filesystem::remove_all(work_);
    std::filesystem::create_directories(work_ / "empty_bundle");
    std::filesystem::create_directories(work_ / "cut_bundle");
    std::filesystem::create_directories(work_ / "stored_in_a_folder" / "UserDefaults.json");
    std::ofstream(work_ / "a_file") << "not a folder";
    // A documents folder on a disk not mounted now, and a link above one that leads to itself.
    std::filesystem::create_symlink(work_ / "unmounted" / "documents", work_ / "dangling");
    std::filesystem::create_symlink("loop", work_ / "loop");
    const std::string pack = FileText(std::filesystem::path(GAME_BUNDLE_DIR) / "zqcmn.pak");
    ASSERT_GT(pack.size(), 1000u);
    std::ofstream(work_ / "cut_bundle" / "zqcmn.pak", std::ios::binary) << pack.substr(0, pack.size() / 2);
  }

  // Runs the test build with the arguments (and the environment settings before them), its documents
  // in the work folder unless the arguments name others.
  Ended RunGame(const std::string& environment, const std::string& arguments) const {
    const std::string command = environment + " " GAMETEST_PATH " --frames 5 --documents " +
                                (work_ / "documents").string() + " " + arguments;
    return game_process::Wait(game_process::Start("/bin/sh", {"-c", command}, work_ / "output.txt"));
  }

  std::filesystem::path work_;
};

// A refusal: "@" in the arguments and the line stands for the work folder.
struct Refusal {
  const char* name;
  const char* environment;
  const char* arguments;
  const char* line;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class EachRefusal : public RunnerRefusals, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EachRefusal, StopsWithStatusTwoAndALineNamingWhatIsWrong) {
  const Refusal& refusal = GetParam();
  const std::string arguments = InWork(refusal.arguments, work_);
  const Ended ended = RunGame(refusal.environment, arguments);
  EXPECT_EQ(ended.status, 2) << arguments << "\n" << ended.output;
  EXPECT_NE(ended.output.find(InWork(refusal.line, work_)), std::string::npos) << arguments << "\n" << ended.output;
  EXPECT_EQ(ended.output.find("frames drawn"), std::string::npos) << ended.output;
  // That line alone: nothing a library prints on its own comes before it.
  EXPECT_EQ(std::count(ended.output.begin(), ended.output.end(), '\n'), 1) << ended.output;
}

INSTANTIATE_TEST_SUITE_P(
    RunnerRefusals, EachRefusal,
    ::testing::Values(
        Refusal{"CaptureUnderAFile", "", "--headless --capture @/a_file/frames",
                "game: the capture folder @/a_file/frames cannot be made: Not a directory"},
        Refusal{"CaptureInProc", "", "--headless --capture /proc/frames",
                "game: the capture folder /proc/frames cannot be made: "},
        Refusal{"DocumentsAFile", "", "--headless --documents @/a_file",
                "game: the documents folder @/a_file cannot be made: Not a directory"},
        Refusal{"DocumentsADanglingLink", "", "--headless --documents @/dangling",
                "game: the documents folder @/dangling cannot be made: @/dangling is a symbolic link to "
                "@/unmounted/documents, which leads nowhere"},
        Refusal{"DocumentsBelowALinkLoop", "", "--headless --documents @/loop/documents",
                "game: the documents folder @/loop/documents cannot be made: @/loop is a symbolic link that "
                "leads round in a loop"},
        Refusal{"EmptyBundle", "", "--headless --bundle @/empty_bundle",
                "game: the bundle folder @/empty_bundle has no readable pack zqcmn.pak"},
        Refusal{"CutPack", "", "--headless --bundle @/cut_bundle",
                "game: the pack zqcmn.pak in the bundle folder @/cut_bundle is damaged"},
        // A display that is named but answers nobody: no hidden buffer in its place. The display's
        // libraries keep allocations LeakSanitizer cannot attribute (as in the window runs).
        Refusal{"UnreachableDisplay",
                "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                "DISPLAY=:87",
                "--window", "game: no display could be opened (DISPLAY=:87)"},
        // A Wayland display named without the runtime folder it lives in.
        Refusal{"UnreachableWaylandDisplay",
                "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" env -u DISPLAY -u XDG_RUNTIME_DIR "
                "WAYLAND_DISPLAY=wayland-87",
                "--window", "game: no display could be opened (WAYLAND_DISPLAY=wayland-87)"},
        Refusal{"ServerUrlOfTheWrongForm", "", "--headless --server-url http://127.0.0.1/",
                "bad value for --server-url: server-url \"http://127.0.0.1/\" is not https: the game talks "
                "to its "
                "server over https only"},
        Refusal{"TouchScriptAFolder", "", "--headless --touch-script @", "TouchSource: cannot read script @"},
        Refusal{"EventLogAFolder", "", "--headless --event-log @",
                "game: the event log @ cannot be written: it is a folder"},
        Refusal{"EventLogInProc", "", "--headless --event-log /proc/events.txt",
                "game: the event log /proc/events.txt cannot be written: "},
        Refusal{
            "StoredValuesAFolder", "", "--headless --documents @/stored_in_a_folder",
            "game: the stored values @/stored_in_a_folder/UserDefaults.json cannot be used: it is a folder"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(RunnerRefusals, ADamagedSettingsFileOrASettingOfTheWrongTypeInTheDocumentsStopsTheRun) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{\"presence-port\": ", "is not a JSON object"},
      {"{\"presence-host\": [\"a\"]}", "presence-host must be text, not a list"},
      {"{\"presence-port\": true}", "presence-port must be a whole number, not true or false"},
  };
  std::filesystem::create_directories(work_ / "documents");
  for (const auto& c : cases) {
    std::ofstream(work_ / "documents" / "server.json") << c.text;
    const Ended ended = RunGame("", "--headless");
    EXPECT_EQ(ended.status, 2) << ended.output;
    EXPECT_NE(ended.output.find("game: the server settings " + (work_ / "documents" / "server.json").string() +
                                ": " + c.reason),
              std::string::npos)
        << ended.output;
  }
}

// A documents or capture folder that is there but takes no new file is told as read-only, never as
// a folder that cannot be made.
TEST_F(RunnerRefusals, AReadOnlyDocumentsOrCaptureFolderIsToldAsReadOnly) {
  const struct {
    const char* folder;
    const char* arguments;
    const char* line;
  } cases[] = {
      {"read_only_documents", "--headless --documents @/read_only_documents",
       "game: the documents folder @/read_only_documents is read-only ("},
      {"read_only_frames", "--headless --capture @/read_only_frames",
       "game: the capture folder @/read_only_frames is read-only ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    std::filesystem::create_directories(work_ / c.folder);
    const test_support::ReadOnlyFolder readOnly(work_ / c.folder);
    if (!readOnly.applied()) GTEST_SKIP() << "a folder cannot be made read-only here";
    const Ended ended = RunGame("", InWork(c.arguments, work_));
    EXPECT_EQ(ended.status, 2) << ended.output;
    EXPECT_EQ(ended.output.rfind(InWork(c.line, work_), 0), 0u) << ended.output;
    EXPECT_EQ(std::count(ended.output.begin(), ended.output.end(), '\n'), 1) << ended.output;
  }
}

TEST_F(RunnerRefusals, ASecondRunOnTheSameDocumentsIsRefusedNamingTheRunThatHoldsThem) {
  game_process::Options first;
  first.name = "runner_refusals_holder";
  first.frames = 1000000;
  const game_process::Started holder = game_process::Start(first);
  ASSERT_GT(holder.pid, 0);
  const std::filesystem::path documents = holder.folder / "documents";
  game_process::WaitForFrame(holder, 0);
  const Ended second = RunGame("", "--headless --documents " + documents.string());
  kill(holder.pid, SIGKILL);
  game_process::Finish(holder);
  EXPECT_EQ(second.status, 2) << second.output;
  EXPECT_NE(second.output.find("game: the documents folder " + documents.string() + " is in use by process " +
                               std::to_string(holder.pid) + " (gametest)"),
            std::string::npos)
      << second.output;
}

TEST_F(RunnerRefusals, OfTwoRunsStartedTogetherOnAFolderNotMadeYetOnePlaysAndTheOtherIsRefusedInALine) {
  // Under a home folder that is a link, as a data folder often is.
  std::filesystem::create_directories(work_ / "real_home");
  std::filesystem::create_directory_symlink("real_home", work_ / "home");
  const std::filesystem::path documents = work_ / "home" / "data" / "documents";
  std::vector<game_process::Started> runs;
  for (int run = 0; run < 2; ++run)
    runs.push_back(game_process::Start(
        GAMETEST_PATH, {"--headless", "--frames", "1000000", "--documents", documents.string()},
        work_ / ("output_" + std::to_string(run) + ".txt")));
  // The refused run ends at once; the other plays on until it is killed.
  std::optional<std::size_t> refused;
  const auto give_up = std::chrono::steady_clock::now() + game_process::kRunBound;
  while (!refused && std::chrono::steady_clock::now() < give_up) {
    for (std::size_t run = 0; run < runs.size() && !refused; ++run) {
      if (!game_process::Running(runs[run])) refused = run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(refused.has_value());
  const game_process::Started& playing = runs[1 - *refused];
  EXPECT_TRUE(game_process::Running(playing));
  kill(playing.pid, SIGKILL);
  game_process::Wait(playing);
  const Ended refusal = game_process::Wait(runs[*refused]);
  EXPECT_EQ(refusal.status, 2) << refusal.output;
  EXPECT_EQ(refusal.output, "game: the documents folder " + documents.string() + " is in use by process " +
                                std::to_string(playing.pid) + " (gametest); one run at a time\n");
  EXPECT_TRUE(std::filesystem::is_directory(work_ / "real_home" / "data" / "documents"));
}

}  // namespace
