// The more-games page through the game's test build as a process, headless and in a window under
// Xvfb: the title dragged up, MORE GAMES, the page shown (its grey ground in a frame captured while
// it is up), its MENU button, then PLAY and classic, which the menu must still answer. Every frame
// asked for is drawn, and the console carries none of the interface's own lines (the page, its web
// view, alerts) nor the sound and display libraries' chatter. The touch points are read from the
// same screens built in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/IPhoneApp/screens/MoreGamesViewController.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/PngDecoder.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/MenuDriver.h"

namespace {

using menu_driver::FindButton;
using menu_driver::FreshMenu;
using menu_driver::Tap;
using menu_driver::WindowPoint;
using Point = std::pair<float, float>;

constexpr int kMoreGamesTap = 320;
// Captured while the page is up (every 30th frame is kept).
constexpr int kPageFrame = 420;
constexpr int kBackTap = 520;
constexpr int kPlayTap = 700;
constexpr int kClassicTap = 760;
constexpr int kFrames = 1200;
constexpr int kClassicScreen = 2;
constexpr int kClassicButton = 23;
constexpr int kMoreGamesButton = 4;
constexpr int kPlayButton = 0;

struct MoreGamesPoints {
  Point more_games;
  Point back;
  Point play;
  Point classic;
};

// The page's back button at the centre of its frame, in window points.
Point BackButtonPoint() {
  const ns::Ref<MoreGamesViewController> page = MoreGamesViewController::sharedInstance();
  ui::Button* back = page->backButton();
  if (back == nullptr) return {};
  const ui::Rect bounds = back->bounds();
  const ui::Point centre = back->convertPointToView(
      ui::Point{bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2}, nullptr);
  return {static_cast<float>(centre.x), static_cast<float>(centre.y)};
}

MoreGamesPoints PointsFromTheScreens() {
  AppTestGame& game = AppTestGame::Get();
  MoreGamesPoints points;
  MainMenu* menu = FreshMenu(false);
  game.RunFrames(60);
  points.more_games = WindowPoint(*FindButton(menu->GetRoot(), kMoreGamesButton));
  points.play = WindowPoint(*FindButton(menu->GetRoot(), kPlayButton));
  IPhoneApplication::LaunchMoreGamesBrowser();
  game.RunFrames(60);
  points.back = BackButtonPoint();
  MoreGamesViewController::sharedInstance()->backButtonPressed();
  game.RunFrames(60);
  menu->ButtonReleased(kPlayButton);
  game.RunFrames(40);
  points.classic = WindowPoint(*FindButton(menu->GetRoot(), kClassicButton));
  FreshMenu(false);
  return points;
}

std::string MoreGamesScript(const MoreGamesPoints& points) {
  return menu_driver::TitleDraggedUp() + Tap(kMoreGamesTap, 2, points.more_games) +
         Tap(kBackTap, 3, points.back) + Tap(kPlayTap, 4, points.play) + Tap(kClassicTap, 5, points.classic);
}

// The RGBA pixel at window point (x, y) of a captured frame; all -1 when it cannot be read.
std::vector<int> PixelOf(const std::filesystem::path& png, int x, int y) {
  const std::string bytes = game_process::FileText(png);
  const auto image = ui::decodePng(ns::Data(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  if (!image || x >= image->width || y >= image->height) return {-1, -1, -1, -1};
  const std::size_t at = (static_cast<std::size_t>(y) * image->width + x) * 4;
  return {image->rgba[at], image->rgba[at + 1], image->rgba[at + 2], image->rgba[at + 3]};
}

// Lines of the run's console that a player should not have to read.
std::vector<std::string> Chatter(const std::string& console) {
  const char* const kNotForPlayers[] = {"ui: ", "ALSA lib", "AL lib", "XDG_RUNTIME_DIR", "ERROR"};
  std::vector<std::string> found;
  std::istringstream lines(console);
  for (std::string line; std::getline(lines, line);) {
    for (const char* text : kNotForPlayers) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
  }
  return found;
}

int LinesWith(const std::string& console, const std::string& text) {
  int count = 0;
  std::istringstream lines(console);
  for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

class MoreGamesRun : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ASSERT_TRUE(AppTestGame::Get().started()); }
};

TEST_P(MoreGamesRun, ThePageOpensAndComesBackAndTheMenuPlaysOn) {
  const bool window = GetParam();
  game_process::Options options;
  options.name = window ? "more_games_window" : "more_games_headless";
  options.script = MoreGamesScript(PointsFromTheScreens());
  options.frames = kFrames;
  options.captureEvery = 30;
  options.seed = 7;
  options.window = window;
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << game_process::FileText(run.folder / "output.txt");
  const std::string console = game_process::FileText(run.folder / "output.txt");
  EXPECT_NE(console.find("game: " + std::to_string(kFrames) + " frames drawn"), std::string::npos) << console;
  EXPECT_EQ(Chatter(console), std::vector<std::string>{}) << console;
  // A machine without a sound device gets one line saying so, once.
  EXPECT_LE(LinesWith(console, "audio: "), 1) << console;
  // The page's grey ground (0.88) in the middle of the screen while it is up.
  char name[32];
  std::snprintf(name, sizeof name, "frame_%05d.png", kPageFrame);
  const std::vector<int> pixel = PixelOf(run.folder / "frames" / name, 160, 240);
  for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(pixel[channel], 224, 2) << name;
  // Back on the menu, PLAY and classic still lead to the mode.
  const std::vector<std::string> lines = game_process::WithoutFrames(run.events);
  const std::string classic = "screen " + std::to_string(kClassicScreen) + " quote ";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.starts_with(classic);
  })) << testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndWindow, MoreGamesRun, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Window" : "Headless";
                         });

}  // namespace
