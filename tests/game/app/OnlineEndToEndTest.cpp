// End to end online: two processes of the game's test build meet over the loopback matchmaker on a
// free port through the menu's online button and play head-to-head to its end, their frames kept to
// real time. Matchmaking takes a varying number of frames, so each script repeats its moves every
// cycle from the match's earliest start: a kick (only the kicker's counts) and a tap where the
// results page shows its exit. One side kicks wide every time, so the game ends in the third round.
// Both logs must show screen 7 in a match (one side player 0, the other 1), the same levels, spots,
// kickers and results in the same order, the kickers alternating, the same letters at the end, and
// a return to the menu with the quote handed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "engine/VyrCore/math/VyrVector2.h"
#include "game/frontend/results/BaseResultsScreen.h"
#include "game/gameplay/modes/HorseMode.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/MenuDriver.h"
#include "tests/game/context/SwipeScript.h"
#include "tests/platform/gk/FreePort.h"

namespace {

using game_process::WithoutFrames;
using menu_driver::FindButton;
using menu_driver::Tap;
using menu_driver::WindowPoint;
using Point = std::pair<float, float>;

constexpr unsigned kOnlineSeed = 20261213;
constexpr int kOnlinePageTap = 320;
constexpr int kOnlineTap = 380;
// The earliest a match can have started, and one cycle of moves (a kick, then the exit's tap).
constexpr int kFirstCycle = 700;
constexpr int kCycle = 100;
constexpr int kExitTapInCycle = 60;
// Generous for a slow machine: at real time a game takes about half of it.
constexpr int kMostFrames = 6000;
// The menu's frames after the return, before the run ends: fewer than a menu button takes to
// build another screen, so the script's later moves cannot change the log's end.
constexpr int kFramesAtMenu = 30;

// Up and to the left from the ball: a kick well wide of the goal.
constexpr VyrVector2 kWideLeft[] = {{160, 43}, {148, 58}, {136, 73}, {124, 88}, {112, 103}, {104, 113}};

struct OnlinePoints {
  Point page;
  Point online;
  Point exit;
};

// The head-to-head page and its online button in the menu, and the exit of head-to-head's results.
OnlinePoints ReadPoints() {
  AppTestGame& game = AppTestGame::Get();
  OnlinePoints points;
  MainMenu* menu = menu_driver::FreshMenu(false);
  game.RunFrames(60);
  points.page = WindowPoint(*FindButton(menu->GetRoot(), 1));
  menu->ButtonReleased(1);
  game.RunFrames(40);
  points.online = WindowPoint(*FindButton(menu->GetRoot(), 33));
  game.SwitchScreen(ZubViewController::kHeadToHead);
  game.RunFrames(10);
  auto* mode = dynamic_cast<HorseMode*>(game.controller().CurrentScreen());
  EXPECT_NE(mode, nullptr);
  if (mode != nullptr) {
    mode->GameOver();
    game.RunFrames(200);
    points.exit = WindowPoint(*FindButton(mode->GetResultsScreen().GetRoot(), BaseResultsScreen::kExit));
  }
  menu_driver::FreshMenu(false);
  return points;
}

std::string OnlineScript(const OnlinePoints& points, bool kicks_wide) {
  std::string script =
      menu_driver::TitleDraggedUp() + Tap(kOnlinePageTap, 2, points.page) + Tap(kOnlineTap, 3, points.online);
  int touch = 10;
  for (int frame = kFirstCycle; frame + kCycle < kMostFrames; frame += kCycle) {
    script += kicks_wide ? SwipeScript::Swipe(kWideLeft, touch++, frame)
                         : SwipeScript::Swipe(SwipeScript::ExampleKickPoints(0), touch++, frame);
    script += Tap(frame + kExitTapInCycle, touch++, points.exit);
  }
  return script;
}

game_process::Run PlaySide(const std::string& id, int port, const std::string& script) {
  game_process::Options options;
  options.name = "online_" + id;
  options.script = script;
  options.frames = kMostFrames;
  options.seed = kOnlineSeed;
  // The online game's help was seen before, so no help alert holds the script.
  options.storedValues = "{\"help:played_online_horse\": true}";
  options.extraArguments = "--match-port " + std::to_string(port) + " --player-id " + id +
                           " --real-time --end-after-return " + std::to_string(kFramesAtMenu);
  return game_process::Play(options);
}

bool IsModeBuilt(const std::string& line) {
  const std::size_t space = line.find(' ');
  return space != std::string::npos && line.substr(space + 1).starts_with("screen 7 quote ");
}

// The frame the mode was built on, -1 for none.
int ModeBuiltFrame(const std::vector<std::string>& events) {
  const auto built = std::find_if(events.begin(), events.end(), IsModeBuilt);
  return built == events.end() ? -1 : std::stoi(*built);
}

// The lines of the game: from the one after "screen 7 ..." to "game over ..." included; the
// "online as" line comes first.
std::vector<std::string> GameLines(const std::vector<std::string>& lines) {
  const auto built = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("screen 7 quote "); });
  if (built == lines.end()) return {};
  const auto over =
      std::find_if(built, lines.end(), [](const std::string& l) { return l.starts_with("game over"); });
  return {built + 1, over == lines.end() ? over : over + 1};
}

std::vector<int> Kickers(const std::vector<std::string>& game) {
  std::vector<int> kickers;
  for (const std::string& line : game) {
    const std::size_t by = line.find(" by ");
    if (line.starts_with("kick ") && by != std::string::npos)
      kickers.push_back(std::stoi(line.substr(by + 4)));
  }
  return kickers;
}

// The menu came back last, given the quote the game's screen handed on.
void ExpectReturnWithQuote(const std::vector<std::string>& lines) {
  ASSERT_GE(lines.size(), 2u);
  const std::string& released = lines[lines.size() - 2];
  ASSERT_TRUE(released.starts_with("released quote ")) << testing::PrintToString(lines);
  EXPECT_EQ(lines.back(), "screen 1 quote " + released.substr(std::string("released quote ").size()));
}

TEST(EndToEndOnline, TwoProcessesMeetThroughTheMenuAndPlayTheSameGame) {
  ASSERT_TRUE(AppTestGame::Get().started());
  const OnlinePoints points = ReadPoints();
  const int port = gk_test::FreePort();
  ASSERT_GT(port, 0);
  auto first = std::async(std::launch::async, PlaySide, "A", port, OnlineScript(points, false));
  auto second = std::async(std::launch::async, PlaySide, "B", port, OnlineScript(points, true));
  const game_process::Run a = first.get();
  const game_process::Run b = second.get();
  ASSERT_TRUE(a.ok) << a.folder;
  ASSERT_TRUE(b.ok) << b.folder;
  // The script's moves start at the earliest a mode is ready: the match must have been made by then.
  for (const game_process::Run* run : {&a, &b}) {
    const int built = ModeBuiltFrame(run->events);
    EXPECT_GE(built, 0) << run->folder;
    EXPECT_LT(built, kFirstCycle) << "matchmaking too slow for the script: " << run->folder;
  }
  const std::vector<std::string> a_lines = WithoutFrames(a.events);
  const std::vector<std::string> b_lines = WithoutFrames(b.events);

  const std::vector<std::string> a_game = GameLines(a_lines);
  const std::vector<std::string> b_game = GameLines(b_lines);
  ASSERT_FALSE(a_game.empty()) << testing::PrintToString(a_lines);
  ASSERT_FALSE(b_game.empty()) << testing::PrintToString(b_lines);
  const std::vector<std::string> seats{a_game.front(), b_game.front()};
  EXPECT_TRUE(seats == (std::vector<std::string>{"online as 0", "online as 1"}) ||
              seats == (std::vector<std::string>{"online as 1", "online as 0"}))
      << testing::PrintToString(seats);
  EXPECT_TRUE(a_game.back().starts_with("game over letters ")) << testing::PrintToString(a_lines);
  EXPECT_EQ(std::vector<std::string>(a_game.begin() + 1, a_game.end()),
            std::vector<std::string>(b_game.begin() + 1, b_game.end()));

  // Three rounds, as one side misses every kick: five or six kicks, the first set up as the mode is
  // built (before the log listens); the kickers take turns.
  const std::vector<int> kickers = Kickers(a_game);
  EXPECT_GE(kickers.size(), 4u);
  EXPECT_LE(kickers.size(), 5u);
  for (std::size_t i = 1; i < kickers.size(); ++i) EXPECT_NE(kickers[i], kickers[i - 1]) << i;

  ExpectReturnWithQuote(a_lines);
  ExpectReturnWithQuote(b_lines);
}

}  // namespace
