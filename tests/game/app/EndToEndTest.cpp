// End to end, one script per mode at a fixed seed, played by the game's test build as a process:
// launch, the title dragged up, play, the mode's button, the mode, scripted swipes, then quitting
// through the pause menu, and back to the menu with the quote handed on. Each script gives the same
// event log on every run, and a frame-exact window run under Xvfb gives the headless run's log.
// The touch points are read from the same screens built in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "MenuDriver.h"
#include "context/SwipeScript.h"
#include "gameplay/GameModeBase.h"
#include "frontend/InGameHUD.h"
#include "frontend/PauseMenu.h"

namespace {

using game_process::WithoutFrames;
using menu_driver::FindButton;
using menu_driver::FreshMenu;
using menu_driver::Tap;
using menu_driver::WindowPoint;
using Point = std::pair<float, float>;

constexpr unsigned kSeed = 20261213;
constexpr int kTitleDrag = 160;
constexpr int kPlayTap = 320;
constexpr int kModeTap = 380;
// The mode is built about 0.5 s after its button; its intro is over 4 s later.
constexpr int kFirstKick = 660;
constexpr int kKickEvery = 360;

struct Plan {
  const char* name;
  int button;  // on the game modes page
  int screen;
  std::vector<int> kicks;  // example kicks, in order
};

// Where the player touches, read from the screens as they show.
struct Points {
  Point play;
  Point mode;
  Point pause;
  Point quit;
};

Points PointsFor(const Plan& plan) {
  AppTestGame& game = AppTestGame::Get();
  Points points;
  MainMenu* menu = FreshMenu(false);
  game.RunFrames(60);
  points.play = WindowPoint(*FindButton(menu->GetRoot(), 0));
  menu->ButtonReleased(0);
  game.RunFrames(40);
  points.mode = WindowPoint(*FindButton(menu->GetRoot(), plan.button));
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

std::string Script(const Plan& plan, const Points& points, int& pause_frame) {
  std::string script =
      "# title dragged up\n"
      "160 began 1 160 420\n162 moved 1 160 360\n164 moved 1 160 300\n166 moved 1 160 240\n"
      "168 moved 1 160 180\n170 moved 1 160 120\n172 ended 1 160 120\n";
  static_assert(kTitleDrag == 160);
  script += Tap(kPlayTap, 2, points.play) + Tap(kModeTap, 3, points.mode);
  int frame = kFirstKick;
  int touch = 10;
  for (const int kick : plan.kicks) {
    script += SwipeScript::Swipe(SwipeScript::ExampleKickPoints(kick), touch++, frame);
    frame += kKickEvery;
  }
  pause_frame = frame;
  script += Tap(pause_frame, touch, points.pause);
  script += Tap(pause_frame + 60, touch + 1, points.quit);
  return script;
}

class EndToEnd : public ::testing::TestWithParam<Plan> {
 protected:
  void SetUp() override { ASSERT_TRUE(AppTestGame::Get().started()); }
};

TEST_P(EndToEnd, TheScriptPlaysTheModeAndReturnsToTheMenuTheSameWayEveryRun) {
  const Plan& plan = GetParam();
  int pause_frame = 0;
  const std::string script = Script(plan, PointsFor(plan), pause_frame);
  const int frames = pause_frame + 600;
  const game_process::Run first = game_process::Play(std::string(plan.name) + "_1", script, frames, kSeed);
  const game_process::Run second = game_process::Play(std::string(plan.name) + "_2", script, frames, kSeed);
  ASSERT_TRUE(first.ok);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(first.events, second.events);

  const std::vector<std::string> lines = WithoutFrames(first.events);
  // The menu leaves for the mode with its quote, the mode kicks, and hands its quote back.
  ASSERT_GE(lines.size(), 4u);
  const std::string mode_built = "screen " + std::to_string(plan.screen) + " quote ";
  auto built = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(mode_built); });
  ASSERT_NE(built, lines.end()) << testing::PrintToString(lines);
  ASSERT_NE(built, lines.begin());
  EXPECT_EQ(*(built - 1), "released quote " + built->substr(mode_built.size()));
  EXPECT_GE(std::count_if(built, lines.end(), [](const std::string& l) { return l.starts_with("kick "); }),
            static_cast<long>(plan.kicks.size()));
  ASSERT_GE(lines.size(), 2u);
  const std::string& released = lines[lines.size() - 2];
  ASSERT_TRUE(released.starts_with("released quote ")) << testing::PrintToString(lines);
  EXPECT_EQ(lines.back(), "screen 1 quote " + released.substr(std::string("released quote ").size()));
}

const Plan kPlans[] = {
    {"classic", 23, 2, {0, 1, 2}},
    {"time_attack", 25, 3, {0, 1, 2}},
    {"practice", 26, 4, {0, 1, 2}},
    {"tutorial", 24, 5, {0, 1}},
    {"skill_shot", 30, 9, {0, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Modes, EndToEnd, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<Plan>& info) { return std::string(info.param.name); });

TEST(EndToEndWindow, AFrameExactWindowRunUnderXvfbGivesTheHeadlessLog) {
  ASSERT_TRUE(AppTestGame::Get().started());
  const Plan plan = kPlans[2];
  int pause_frame = 0;
  const std::string script = Script(plan, PointsFor(plan), pause_frame);
  const int frames = pause_frame + 600;
  const game_process::Run headless = game_process::Play("window_headless", script, frames, kSeed);
  const game_process::Run window = game_process::Play("window_xvfb", script, frames, kSeed, true);
  ASSERT_TRUE(headless.ok);
  ASSERT_TRUE(window.ok);
  EXPECT_EQ(window.events, headless.events);
}

}  // namespace
