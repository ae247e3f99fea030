// The dashboard as a player meets it in the game's own build, headless against the loopback
// stand-in over HTTPS (the run-time server settings name it): every launcher opens the dashboard
// with its page on top, as the client's log names the page it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DashboardRuns.h"
#include "GameProcess.h"

namespace {

using game_process::FileText;

TEST(DashboardEndToEnd, EachLauncherOpensTheDashboardWithItsPageOnTop) {
  const struct {
    const char* line;  // the script's dashboard line
    const char* page;  // the class of the page on top
  } launchers[] = {
      {"start", "ZDGameProfileController"},
      {"leaderboards", "ZDLeaderboardController"},
      {"highscores 340083", "ZDHighScoreController"},
      {"achievements", "ZDAchievementListController"},
      {"challenges", "ZDChallengeListController"},
      {"friends", "ZDImportFriendsController"},
      {"forums", "ZDForumTopicListController"},
      {"chat", "ZDSelectChatRoomDefinitionController"},
      {"invitations", "ZDSelectInviteTypeController"},
      {"switch-user", "ZDUseNewOrOldAccountController"},
  };
  dashboard_runs::Server server;
  std::string script;
  int frame = dashboard_runs::kLoggedInFrame;
  for (const auto& launcher : launchers) {
    script += std::to_string(frame) + " dashboard " + launcher.line + "\n";
    frame += 90;
  }
  const game_process::Run run = dashboard_runs::Play(server, "dashboard_launchers", script, frame + 60,
                                                     dashboard_runs::kApprovedPlayer);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  // Each page shown after the one before it.
  std::size_t after = log.find("ZuraDuzav: Using ZuraDuzav version");
  ASSERT_NE(after, std::string::npos) << log;
  for (const auto& launcher : launchers) {
    after = log.find(std::string("ZuraDuzav: Showing page ") + launcher.page + "\n", after);
    ASSERT_NE(after, std::string::npos) << launcher.line << "\n" << log;
  }
}

// A newcomer's first run: the approval page comes up over the game (and the log names it); a tap on
// "Use ZuraDuzav" stores the approval, logs in once and goes on to the account page.
TEST(DashboardEndToEnd, AFreshInstallAsksForApprovalAndLogsInOnceApproved) {
  dashboard_runs::Server server;
  const std::string script = dashboard_runs::Tap(200, {160, 278});
  const game_process::Run run = dashboard_runs::Play(server, "dashboard_approval", script, 600, "");
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_NE(log.find("ZuraDuzav: Showing page ZDUserRivezApprovalController\n"), std::string::npos) << log;
  EXPECT_NE(log.find("ZuraDuzav: Showing page ZDDoBootstrapController\n"), std::string::npos) << log;
  EXPECT_NE(log.find("ZuraDuzav: Showing page ZDExistingAccountController\n"), std::string::npos) << log;
  int logins = 0;
  for (const standin::RecordedRequest& request : server.requests()) logins += request.path == "/bootstrap.xml";
  EXPECT_EQ(logins, 1) << log;
  EXPECT_NE(FileText(run.folder / "documents" / "UserDefaults.json").find("\"ZuraDuzavUserOptionUserRivezApproval\": \"YES\""),
            std::string::npos);
}

}  // namespace
