// The dashboard as a player meets it in the game's own build, headless against the loopback
// stand-in over HTTPS (the run-time server settings name it): every launcher opens the dashboard
// with its page on top, as the client's log names the page it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"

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
  // Approved and past the first-run pages: the login runs and no page stands over the dashboard.
  const game_process::Run run = dashboard_runs::Play(server, "dashboard_launchers", script, frame + 60,
                                                     approved_player::StoredValues());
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
  for (const standin::RecordedRequest& request : server.requests())
    logins += request.path == "/bootstrap.xml";
  EXPECT_EQ(logins, 1) << log;
  EXPECT_NE(FileText(run.folder / "documents" / "UserDefaults.json")
                .find("\"ZuraDuzavUserOptionUserRivezApproval\": \"YES\""),
            std::string::npos);
}

// Signing in by e-mail on a first run, by taps and typing alone: approve, "This Isn't Me", then the
// e-mail typed through the window's keyboard line and the password tapped key by key on the drawn
// keyboard; its send key submits. An e-mail that only looks blank (an ideographic space) is kept
// back with the form's alert and nothing is sent; once mended, the service gets the credential and
// the client logs in again.
TEST(DashboardEndToEnd, APlayerSignsInByEmailByTapsAndTyping) {
  dashboard_runs::Server server;
  dashboard_runs::AcceptSignIn(server);
  // Approve, "This Isn't Me", the e-mail field; a blank-looking e-mail typed, return moves to the
  // password.
  std::string script = dashboard_runs::Tap(200, {160, 278}) + dashboard_runs::Tap(620, {160, 336}) +
                       dashboard_runs::Tap(700, {165, 125}) + "710 type \u3000\n720 key return\n";
  // The password on the drawn keys: g o a l, the digits' layer, 1; then the send key.
  int frame = 730;
  for (const ui::Point key :
       {ui::Point{160, 345}, ui::Point{272, 291}, ui::Point{32, 345}, ui::Point{288, 345}, ui::Point{40, 453},
        ui::Point{16, 291}, ui::Point{280, 453}}) {
    script += dashboard_runs::Tap(frame, key);
    frame += 6;
  }
  // The alert's button, then the e-mail mended: the field, the space deleted, the address typed;
  // return to the password and return again sends.
  script += dashboard_runs::Tap(810, {160, 280}) + dashboard_runs::Tap(840, {165, 125}) +
            "850 key backspace\n860 type kicker@example.com\n870 key return\n880 key return\n";
  const game_process::Run run = dashboard_runs::Play(server, "dashboard_sign_in", script, 1200, "");
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_EQ(log.find("goal1"), std::string::npos) << "the password reaches no log line";

  // The blank-looking e-mail was named in the form's alert, and the alert closed by its button.
  const std::size_t form = log.find("ZuraDuzav: Showing page ZDZuraDuzavAccountLoginController\n");
  const std::size_t refused =
      log.find("plat: ui: alert \"Oops! There was a problem:\": \"- email: can't be blank\n\" [Ok]\n", form);
  EXPECT_NE(refused, std::string::npos) << log;
  EXPECT_NE(log.find("plat: ui: alert \"Oops! There was a problem:\" closed with button 0\n", refused),
            std::string::npos)
      << log;

  std::vector<std::string> paths;
  const std::vector<standin::RecordedRequest> requests = server.requests();
  const standin::RecordedRequest* session = nullptr;
  for (const standin::RecordedRequest& request : requests) {
    paths.push_back(request.path);
    if (request.path == "/session.xml") session = &request;
  }
  ASSERT_EQ(std::count(paths.begin(), paths.end(), "/session.xml"), 1) << "only the mended form is sent";
  ASSERT_NE(session, nullptr) << testing::PrintToString(paths);
  EXPECT_EQ(session->parameter("credential[email]"), "kicker@example.com");
  EXPECT_EQ(session->parameter("credential[password]"), "goal1");
  EXPECT_EQ(session->parameter("credential_type"), "http_basic");
  // Signed in, the client logs in again as the account's owner and the first-run flow goes on.
  const auto sent = std::find(paths.begin(), paths.end(), "/session.xml");
  EXPECT_NE(std::find(sent, paths.end(), "/bootstrap.xml"), paths.end()) << testing::PrintToString(paths);
  EXPECT_NE(log.find("ZuraDuzav: Showing page ZDLinkSocialNetworksController\n", form), std::string::npos)
      << log;
}

// A forum reply as a player writes one: the forums opened, a topic and a thread tapped, the reply
// button, the message typed, Post. The service gets the reply's body for that thread.
TEST(DashboardEndToEnd, APlayerRepliesInAForumThread) {
  dashboard_runs::Server server;
  // The forums, the topic "General", its thread "Best curler", the reply button; the message box
  // has the focus: the words typed, "!" tapped from the keys' second layer, then Post.
  const std::string script = std::to_string(dashboard_runs::kLoggedInFrame) + " dashboard forums\n" +
                             dashboard_runs::Tap(400, {160, 100}) + dashboard_runs::Tap(460, {160, 150}) +
                             dashboard_runs::Tap(520, {298, 45}) + "580 type Curl it round the wall\n" +
                             dashboard_runs::Tap(590, {40, 453}) + dashboard_runs::Tap(600, {160, 399}) +
                             dashboard_runs::Tap(610, {290, 45});
  // Approved and past the first-run pages: the login runs and no page stands over the dashboard.
  const game_process::Run run =
      dashboard_runs::Play(server, "dashboard_forum_reply", script, 700, approved_player::StoredValues());
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  const std::size_t form = log.find("ZuraDuzav: Showing page ZDPostNewMessage\n");
  ASSERT_NE(form, std::string::npos) << log;
  EXPECT_NE(log.find("ZuraDuzav: Showing page ZDForumThreadViewController\n", form), std::string::npos)
      << "the form goes back to the thread once posted\n"
      << log;
  std::vector<std::string> bodies;
  for (const standin::RecordedRequest& request : server.requests()) {
    if (request.method == "POST" && request.path.ends_with("/discussions/32/posts.xml"))
      bodies.push_back(request.parameter("post[body]").value_or("(none)"));
  }
  EXPECT_EQ(bodies, std::vector<std::string>{"Curl it round the wall!"});
}

}  // namespace
