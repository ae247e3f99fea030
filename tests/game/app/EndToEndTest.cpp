// End to end, one script per mode at a fixed seed, played by the game's test build as a process:
// launch, the title dragged up, the page and the mode's button, the mode, scripted swipes, then
// quitting through the pause menu, and back to the menu with the quote handed on; send-a-shot
// creating a challenge and then answering it through the fake. Each script gives the same
// event log on every run, and a frame-exact window run under Xvfb gives the headless run's log; the
// game's own build gives the same log and frames when one of two runs is held back. The touch points
// are read from the same screens built in this process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/gameplay/modes/ChallengeInfo.h"
#include "game/gameplay/modes/GameModeBase.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/MenuDriver.h"
#include "tests/game/context/SwipeScript.h"

namespace {

using game_process::FileText;
using game_process::WithoutFrames;
using menu_driver::FindButton;
using menu_driver::FreshMenu;
using menu_driver::Tap;
using menu_driver::WindowPoint;
using Point = std::pair<float, float>;

constexpr unsigned kSeed = 20261213;
// A seed whose game sequence, were the crowd to draw its chants from it, would queue a second chant
// while the first still plays, before the first kick; the next kick's set-up shows where the
// sequence went.
constexpr unsigned kDeterminismSeed = 105;
constexpr int kPageTap = 320;
constexpr int kModeTap = 380;
// The mode is built about 0.5 s after its button; its intro is over 4 s later.
constexpr int kFirstKick = 660;
constexpr int kKickEvery = 360;
// A received challenge: the menu leaves at once, the challenger's kick replays, then the attempt.
constexpr int kAnswerFirstKick = 900;
// From the pause tap until the menu shows: 183 frames in every mode's run, twice that and more.
constexpr int kBackToMenu = 400;
// A send-a-shot attempt ends at game over and goes back to the menu by itself: from the swipe that
// ends it until the menu shows, 236 frames creating and 243 answering; twice that and more.
constexpr int kGameOverToMenu = 500;
// These runs compare event logs, not frames: only frame 0 is captured.
constexpr int kCaptureOnlyTheFirstFrame = 1000000;

struct Plan {
  const char* name;
  int page_button;  // on the main page: 0 the game modes, 1 head-to-head
  int mode_button;  // on that page
  int screen;
  std::vector<int> kicks;  // example kicks, in order
  // Stored values the run starts with (the store's JSON) and the fake's options.
  std::string stored_values;
  std::string fake_options;
};

// Test names and failure messages show the plan's name.
[[maybe_unused]] void PrintTo(const Plan& plan, std::ostream* out) { *out << plan.name; }

// Where the player touches, read from the screens as they show.
struct Points {
  Point page;
  Point mode;
  Point pause;
  Point quit;
};

Points PointsFor(const Plan& plan) {
  AppTestGame& game = AppTestGame::Get();
  Points points;
  MainMenu* menu = FreshMenu(false);
  game.RunFrames(60);
  points.page = WindowPoint(*FindButton(menu->GetRoot(), plan.page_button));
  menu->ButtonReleased(plan.page_button);
  game.RunFrames(40);
  points.mode = WindowPoint(*FindButton(menu->GetRoot(), plan.mode_button));
  game.SwitchScreen(plan.screen);
  game.RunFrames(120);
  auto* mode = dynamic_cast<GameModeBase*>(game.controller().CurrentScreen());
  EXPECT_NE(mode, nullptr);
  if (mode != nullptr) {
    points.pause = WindowPoint(*FindButton(mode->GetHUD().GetRoot(), PauseMenu::kOpen));
    mode->GetPauseMenu().ButtonReleased(PauseMenu::kOpen);
    game.RunFrames(40);
    points.quit = WindowPoint(*FindButton(mode->GetPauseMenu().GetRoot(), PauseMenu::kQuit));
  }
  FreshMenu(false);
  return points;
}

// The swipes from `first_frame`, then the pause menu's quit; the frame of the pause tap.
int AddKicksAndQuit(std::string& script, const Plan& plan, const Points& points, int first_frame) {
  int frame = first_frame;
  int touch = 10;
  for (const int kick : plan.kicks) {
    script += SwipeScript::Swipe(SwipeScript::ExampleKickPoints(kick), touch++, frame);
    frame += kKickEvery;
  }
  script += Tap(frame, touch, points.pause);
  script += Tap(frame + 60, touch + 1, points.quit);
  return frame;
}

// Launch, the title dragged up, the page and the mode's button, the kicks and the quit.
std::string Script(const Plan& plan, const Points& points, int& frames) {
  std::string script = menu_driver::TitleDraggedUp();
  script += Tap(kPageTap, 2, points.page) + Tap(kModeTap, 3, points.mode);
  frames = AddKicksAndQuit(script, plan, points, kFirstKick) + kBackToMenu;
  return script;
}

game_process::Options RunOptions(const Plan& plan, const std::string& name, const std::string& script,
                                 int frames) {
  game_process::Options options;
  options.name = name;
  options.script = script;
  options.frames = frames;
  options.seed = kSeed;
  options.storedValues = plan.stored_values;
  options.extraArguments = plan.fake_options;
  options.captureEvery = kCaptureOnlyTheFirstFrame;
  return options;
}

// The menu leaves for the mode with its quote, the mode kicks, and hands its quote back to the menu.
void ExpectModeAndReturn(const std::vector<std::string>& lines, const Plan& plan) {
  const std::string mode_built = "screen " + std::to_string(plan.screen) + " quote ";
  auto built = std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(mode_built); });
  ASSERT_NE(built, lines.end()) << testing::PrintToString(lines);
  ASSERT_NE(built, lines.begin());
  EXPECT_EQ(*(built - 1), "released quote " + built->substr(mode_built.size()));
  EXPECT_GE(std::count_if(built, lines.end(), [](const std::string& l) { return l.starts_with("kick "); }),
            1);
  ASSERT_GE(lines.size(), 2u);
  const std::string& released = lines[lines.size() - 2];
  ASSERT_TRUE(released.starts_with("released quote ")) << testing::PrintToString(lines);
  EXPECT_EQ(lines.back(), "screen 1 quote " + released.substr(std::string("released quote ").size()));
}

class EndToEnd : public ::testing::TestWithParam<Plan> {
 protected:
  void SetUp() override { ASSERT_TRUE(AppTestGame::Get().started()); }
};

TEST_P(EndToEnd, TheScriptPlaysTheModeAndReturnsToTheMenuTheSameWayEveryRun) {
  const Plan& plan = GetParam();
  int frames = 0;
  const std::string script = Script(plan, PointsFor(plan), frames);
  const game_process::Run first =
      game_process::Play(RunOptions(plan, std::string(plan.name) + "_1", script, frames));
  const game_process::Run second =
      game_process::Play(RunOptions(plan, std::string(plan.name) + "_2", script, frames));
  ASSERT_TRUE(first.ok);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(first.events, second.events);
  ExpectModeAndReturn(WithoutFrames(first.events), plan);
}

const Plan kPlans[] = {
    {"classic", 0, 23, 2, {0, 1, 2}, "", ""},
    {"time_attack", 0, 25, 3, {0, 1, 2}, "", ""},
    {"practice", 0, 26, 4, {0, 1, 2}, "", ""},
    {"tutorial", 0, 24, 5, {0, 1}, "", ""},
    {"target_practice", 0, 27, 6, {0, 1, 2}, "", ""},
    {"skill_shot", 0, 30, 9, {0, 1, 2}, "", ""},
    // The explanation was seen before: pass and play starts at once.
    {"pass_and_play", 1, 20, 7, {0, 1, 2, 3}, "{\"help:played_passandplay_horse\": true}", ""},
};

INSTANTIATE_TEST_SUITE_P(Modes, EndToEnd, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<Plan>& info) {
                           return std::string(info.param.name);
                         });

// Send-a-shot through the fake: one run creates a challenge (swipes until one scores, the challenge
// goes to the fake's send page, the mode quits to the menu); a second answers it, launched by the
// fake at start-up as the dashboard launches it (the title menu takes it and leaves for screen 8).
TEST(EndToEndSendAShot, CreatingThenAnsweringThroughTheFakeRepeats) {
  ASSERT_TRUE(AppTestGame::Get().started());
  const Plan create{"send_a_shot_create", 1, 29, 8, {0, 1}, "", "--fake-approved-online"};
  int frames = 0;
  const Points points = PointsFor(create);
  const std::string create_script = Script(create, points, frames);
  // The first swipe scores and ends the attempt.
  frames = kFirstKick + kGameOverToMenu;
  const std::filesystem::path work = std::filesystem::path(TEST_BINARY_DIR) / "game_runs";
  std::vector<std::string> created_logs;
  for (const char* run_name : {"send_a_shot_create_1", "send_a_shot_create_2"}) {
    game_process::Options options = RunOptions(create, run_name, create_script, frames);
    options.extraArguments += " --fake-sent-data " +
                              (work / (std::string(run_name) + ".challenge")).string() + " --fake-calls " +
                              (work / (std::string(run_name) + ".calls")).string();
    const game_process::Run run = game_process::Play(options);
    ASSERT_TRUE(run.ok) << run_name;
    created_logs.push_back(testing::PrintToString(run.events));
    ExpectModeAndReturn(WithoutFrames(run.events), create);
  }
  EXPECT_EQ(created_logs[0], created_logs[1]);
  const std::string challenge = FileText(work / "send_a_shot_create_1.challenge");
  EXPECT_EQ(challenge.size(), 10672u) << "a scoring kick was sent";
  EXPECT_EQ(challenge, FileText(work / "send_a_shot_create_2.challenge"));
  EXPECT_NE(FileText(work / "send_a_shot_create_1.calls").find("displaySendChallengeModal 20613"),
            std::string::npos);

  // Answering: the challenge comes in at start-up; the attempt, then the pause menu's quit.
  const Plan answer{
      "send_a_shot_answer",
      1,
      29,
      8,
      {0, 1},
      "",
      "--fake-approved-online --fake-launch-challenge " + (work / "send_a_shot_create_1.challenge").string()};
  std::string answer_script;
  AddKicksAndQuit(answer_script, answer, points, kAnswerFirstKick);
  // The challenger's kick replays, then the attempt; its second swipe ends it.
  const int answer_frames = kAnswerFirstKick + kKickEvery + kGameOverToMenu;
  std::vector<std::vector<std::string>> answered;
  for (const char* run_name : {"send_a_shot_answer_1", "send_a_shot_answer_2"}) {
    game_process::Options options = RunOptions(answer, run_name, answer_script, answer_frames);
    options.extraArguments += " --fake-calls " + (work / (std::string(run_name) + ".calls")).string();
    const game_process::Run run = game_process::Play(options);
    ASSERT_TRUE(run.ok) << run_name;
    answered.push_back(WithoutFrames(run.events));
  }
  EXPECT_EQ(answered[0], answered[1]);
  // The title menu took the challenge and left for screen 8 with its quote.
  ASSERT_GE(answered[0].size(), 2u);
  const std::string title_quote = answered[0][0].substr(answered[0][0].rfind(' ') + 1);
  EXPECT_EQ(answered[0][0], "released quote " + title_quote);
  EXPECT_EQ(answered[0][1], "screen 8 quote " + title_quote);
  const std::string calls = FileText(work / "send_a_shot_answer_1.calls");
  EXPECT_EQ(calls, FileText(work / "send_a_shot_answer_2.calls"));
  EXPECT_NE(calls.find("submitChallengeResult"), std::string::npos) << calls;
}

// A challenge whose recorded flight runs backward in time (every number in range) is refused as it
// comes in: the game logs why and stays where it was instead of starting a replay that never ends.
TEST(EndToEndSendAShot, AChallengeWhoseFlightRunsBackwardIsRefusedAndNothingStarts) {
  ASSERT_TRUE(AppTestGame::Get().started());
  ChallengeInfo record;
  record.level = 12;
  record.sent = 1;
  for (std::size_t i = 0; i < 30; ++i) {
    Kx8BallExtrapolationNode& node = record.kick.nodes[i];
    node.valid = true;
    node.time = static_cast<float>(29 - i) / 15.0f;
    node.position = VyrVector3(0.5f, 1.0f, 20.0f - static_cast<float>(i));
    node.velocity = VyrVector3(0.0f, 0.0f, -15.0f);
    node.orientation = VyrQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
  }
  const std::filesystem::path file =
      std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / "backward.challenge";
  std::filesystem::create_directories(file.parent_path());
  const std::vector<uint8_t> bytes = record.ToBytes();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  game_process::Options options;
  options.name = "send_a_shot_backward";
  options.frames = 240;
  options.seed = kSeed;
  options.extraArguments = "--fake-approved-online --fake-launch-challenge " + file.string();
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  for (const std::string& line : WithoutFrames(run.events))
    EXPECT_FALSE(line.starts_with("screen 8")) << line;
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_NE(log.find("flight out of order at node 0"), std::string::npos) << log;
  EXPECT_NE(log.find("challenge refused, nothing launched"), std::string::npos) << log;
}

TEST(EndToEndWindow, AFrameExactWindowRunUnderXvfbGivesTheHeadlessLog) {
  ASSERT_TRUE(AppTestGame::Get().started());
  const Plan& plan = kPlans[2];
  int frames = 0;
  const std::string script = Script(plan, PointsFor(plan), frames);
  const game_process::Run headless = game_process::Play(RunOptions(plan, "window_headless", script, frames));
  game_process::Options window_options = RunOptions(plan, "window_xvfb", script, frames);
  window_options.window = true;
  const game_process::Run window = game_process::Play(window_options);
  ASSERT_TRUE(headless.ok);
  ASSERT_TRUE(window.ok);
  EXPECT_EQ(window.events, headless.events);
}

// The game's own build with real music under the null sound driver, twice at one seed at the same
// time, one run held back by stopping and continuing it: the crowd's chants then last different
// numbers of frames, and nothing the game draws at random may follow them.
TEST(EndToEndDeterminism, ARunHeldBackByStopsGivesTheSameLogAndFrames) {
  ASSERT_TRUE(AppTestGame::Get().started());
  const Plan& plan = kPlans[2];
  int frames = 0;
  const std::string script = Script(plan, PointsFor(plan), frames);
  // Frames 0 to 1000, short of the second swipe: the first kick has flown and the next is set up.
  game_process::Options options = RunOptions(plan, "determinism_steady", script, 1001);
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.seed = kDeterminismSeed;
  options.captureEvery = 200;
  const game_process::Started steady = game_process::Start(options);
  options.name = "determinism_held_back";
  const game_process::Started held_back = game_process::Start(options);
  ASSERT_GT(steady.pid, 0);
  ASSERT_GT(held_back.pid, 0);
  // Stopped for a third of the time, in stops shorter than the sound's queued buffers, so that the
  // music keeps to the wall clock while the game falls behind it.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(held_back.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0) {
    kill(held_back.pid, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(held_back.pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  const game_process::Run steady_run = game_process::Finish(steady);
  const game_process::Run held_back_run = game_process::Finish(held_back);
  ASSERT_TRUE(steady_run.ok);
  ASSERT_TRUE(held_back_run.ok);
  EXPECT_EQ(held_back_run.events, steady_run.events);
  int compared = 0;
  for (const auto& frame : std::filesystem::directory_iterator(steady_run.folder / "frames")) {
    const std::string name = frame.path().filename().string();
    EXPECT_EQ(FileText(frame.path()), FileText(held_back_run.folder / "frames" / name)) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 6);
}

}  // namespace
