// What a new player with no server configured earns, through the game's own build and bundle: a
// first run from an empty documents folder plays the attract game (a classic score, the first
// achievement), and a second run on the documents it left opens every launcher that leads to them:
// the dashboard's `dashboard` lines, the game tab's own buttons, MY PROGRESS's online achievements
// and the game network's two screens. Each shows the score or the unlock; the offline tables hold
// them for the player who never logged in (user 0); neither run's console carries a warning. Both
// runs reach their documents through a link (as a home folder that is one), and the second starts
// from second names of every file the first left (as a backup made with `cp -al` shares them), which
// stay byte for byte as they were. The menu's touch points are read from the same screens built in
// this process.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/MenuDriver.h"
#include "tests/game/app/OfflineDatabase.h"

namespace {

using game_process::FileText;
using game_process::Occurrences;
using menu_driver::FindButton;
using menu_driver::FreshMenu;
using menu_driver::Tap;
using menu_driver::WindowPoint;
using offline_database::Query;
using Point = std::pair<float, float>;

// The classic score the attract game of the runs' seed ends with.
constexpr int kAttractScore = 3;
constexpr int kMyProgressButton = 35;
constexpr int kOnlineAchievementsButton = 2;
constexpr int kGameNetworkAchievementsButton = 37;
constexpr int kGameNetworkLeaderboardsButton = 36;

// Points of the dashboard and of the game network's screens, in window points.
constexpr Point kDashboardClose{306, 12};
constexpr Point kDashboardBack{45, 46};
constexpr Point kTabLeaderboards{84, 302};
constexpr Point kTabAchievements{236, 302};
constexpr Point kRecordScreenDone{290, 22};

constexpr const char* kShowing = "ZuraDuzav: Showing page ";
constexpr const char* kStoredScores = "SELECT user_id, leaderboard_id, score FROM high_scores";

struct MyProgressPoints {
  Point myProgress;
  Point onlineAchievements;
  Point networkLeaderboards;
  Point networkAchievements;
};

MyProgressPoints MyProgressPointsFromTheScreens() {
  AppTestGame& game = AppTestGame::Get();
  MyProgressPoints points;
  MainMenu* menu = FreshMenu(false);
  game.RunFrames(60);
  points.myProgress = WindowPoint(*FindButton(menu->GetRoot(), kMyProgressButton));
  menu->ButtonReleased(kMyProgressButton);
  game.RunFrames(60);
  points.onlineAchievements = WindowPoint(*FindButton(menu->GetRoot(), kOnlineAchievementsButton));
  points.networkLeaderboards = WindowPoint(*FindButton(menu->GetRoot(), kGameNetworkLeaderboardsButton));
  points.networkAchievements = WindowPoint(*FindButton(menu->GetRoot(), kGameNetworkAchievementsButton));
  FreshMenu(false);
  return points;
}

// Every launcher that leads to the scores and achievements, one after the other.
std::string LaunchersScript(const MyProgressPoints& points) {
  return menu_driver::TitleDraggedUp() + "260 dashboard leaderboards\n" + "380 dashboard highscores 340083\n" +
         "500 dashboard achievements\n" + "620 dashboard start\n" + Tap(720, 2, kTabAchievements) +
         Tap(820, 3, kDashboardBack) + Tap(920, 4, kTabLeaderboards) + Tap(1020, 5, kDashboardClose) +
         Tap(1140, 6, points.myProgress) + Tap(1240, 7, points.onlineAchievements) +
         Tap(1360, 8, kDashboardClose) + Tap(1480, 9, points.networkLeaderboards) +
         Tap(1580, 10, kRecordScreenDone) + Tap(1680, 11, points.networkAchievements) +
         Tap(1780, 12, kRecordScreenDone);
}

// Every file in `folder` and its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(folder).string()] = FileText(entry.path());
  return files;
}

class NoServerRecordsRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AppTestGame::Get().started()); }

  static game_process::Options Options(const std::string& name) {
    game_process::Options options;
    options.name = name;
    options.executable = BRAMBLEHOOFBALL_PATH;
    options.seed = 7;
    options.captureEvery = 30;
    options.documentsThroughLink = true;
    return options;
  }
};

TEST_F(NoServerRecordsRun, WhatTheAttractGameEarnsIsKeptAndEveryLauncherShowsIt) {
  game_process::Options first = Options("no_server_attract");
  first.frames = dashboard_runs::kAttractGameFrames;
  const game_process::Run attract = game_process::Play(first);
  const std::string attractConsole = FileText(attract.folder / "output.txt");
  ASSERT_TRUE(attract.ok) << attractConsole;
  EXPECT_EQ(attractConsole.find("WARNING"), std::string::npos) << attractConsole;
  const std::filesystem::path database = attract.folder / "documents" / "rivez_offline";
  const std::string storedScore = "0|340083|" + std::to_string(kAttractScore) + "\n";
  EXPECT_EQ(Query(database, kStoredScores), storedScore);
  EXPECT_EQ(Query(database, "SELECT user_id, achievement_definition_id, percent_complete, server_sync_at IS NULL "
                            "FROM unlocked_achievements"),
            "0|357894|100.0|1\n");
  EXPECT_EQ(Query(database, "SELECT count(*) FROM achievement_definitions"), "40\n");

  game_process::Options second = Options("no_server_launchers");
  second.script = LaunchersScript(MyProgressPointsFromTheScreens());
  second.frames = 1860;
  second.documentsLinkedFrom = attract.folder / "documents";
  const std::map<std::string, std::string> backup = FilesIn(second.documentsLinkedFrom);
  ASSERT_EQ(backup.count("rivez_offline"), 1u);
  ASSERT_EQ(backup.count("log.txt"), 1u);
  const game_process::Run launchers = game_process::Play(second);
  const std::string console = FileText(launchers.folder / "output.txt");
  ASSERT_TRUE(launchers.ok) << console;
  EXPECT_EQ(console.find("WARNING"), std::string::npos) << console;
  EXPECT_TRUE(FilesIn(second.documentsLinkedFrom) == backup) << "the first run's files are as they were";
  EXPECT_EQ(Query(launchers.folder / "documents" / "rivez_offline", kStoredScores), storedScore);

  // Each launcher's page, in the order the script opens them.
  const std::string log = FileText(launchers.folder / "documents" / "log.txt");
  std::size_t after = 0;
  for (const char* page : {"ZDLeaderboardController", "ZDHighScoreController", "ZDAchievementListController",
                           "ZDEnableZuraDuzavInDashboardController", "ZDAchievementListController",
                           "ZDLeaderboardController", "ZDAchievementListController"}) {
    after = log.find(std::string(kShowing) + page + "\n", after);
    ASSERT_NE(after, std::string::npos) << page << "\n" << log;
    ++after;
  }
  // The game network's screens say in the log what they show: the stored score and the unlock.
  const std::size_t leaderboards =
      log.find("gk: Leaderboards shows Classic: " + std::to_string(kAttractScore) + "\n");
  ASSERT_NE(leaderboards, std::string::npos) << log;
  EXPECT_EQ(Occurrences(log, "gk: Leaderboards shows "), 1) << log;
  EXPECT_NE(log.find("gk: Achievements shows First time: 100% complete\n", leaderboards), std::string::npos)
      << log;
  EXPECT_EQ(Occurrences(log, "ZuraDuzav: Showing page ZDDeadEndErrorController"), 0) << log;
}

}  // namespace
