// Replies as a player meets them in the game's own build, headless against the loopback stand-in
// over HTTPS: a chat room polled with answers that have nothing in them stays quiet; a start before
// the game's id is known asks for no path with an empty id, and an announcements list that breaks
// off is not taken for the whole list; a pass-phrase longer than any bound of a new password signs
// the player in as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;
using game_process::Occurrences;

constexpr const char* kActivities = "/users/@me/activities.xml";

// The request paths the stand-in recorded, in arrival order.
std::vector<std::string> Paths(const standin::StandinServer& server) {
  std::vector<std::string> paths;
  for (const standin::RecordedRequest& request : server.requests()) paths.push_back(request.path);
  return paths;
}

// A chat room polls every 3 s; each poll here is answered with nothing in it, as a 204, an empty 200
// or a document of its declaration alone. None of them is a failed poll: the log never calls one
// cut short, and the room goes on polling.
TEST(RepliesRun, AChatRoomPolledWithAnswersThatHoldNothingGoesOnQuietly) {
  dashboard_runs::Server server;
  for (const auto& [status, body] : {std::pair<int, std::string>{204, ""},
                                     {200, ""},
                                     {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"}}) {
    standin::ScriptedReply nothing;
    nothing.path = kActivities;
    nothing.status = status;
    nothing.body = body;
    nothing.headers = {{"Content-Type", "application/xml"}};
    server.scriptReply(nothing);
  }
  standin::ScriptedReply nothingAfter;
  nothingAfter.path = kActivities;
  nothingAfter.status = 204;
  nothingAfter.repeat = true;
  server.scriptReply(nothingAfter);
  // The chat rooms, "Room 1", then its instance "Room 41": the room's page polls from there.
  const int chat = dashboard_runs::kLoggedInFrame;
  const std::string script = std::to_string(chat) + " dashboard chat\n" +
                             dashboard_runs::Tap(chat + 90, {160, 100}) +
                             dashboard_runs::Tap(chat + 180, {160, 100});
  const game_process::Run run = dashboard_runs::Play(server, "replies_chat_room", script,
                                                     chat + 180 + 4 * 180, approved_player::StoredValues());
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  ASSERT_NE(log.find("ZuraDuzav: Showing page ZDChatRoomController\n"), std::string::npos) << log;
  int polls = 0;
  for (const standin::RecordedRequest& request : server.requests()) polls += request.path == kActivities;
  EXPECT_GE(polls, 4) << testing::PrintToString(Paths(server));
  EXPECT_EQ(log.find("cut short or garbled"), std::string::npos) << log;
  EXPECT_EQ(log.find("not well-formed"), std::string::npos) << log;
}

// An approved player whose stored values hold no id of the game yet (a first start, or a release
// that kept none): the announcements the game asks for at its start wait for the login, which
// names the game (901); no request goes out with a segment left empty. The login's own download of
// the list breaks off after its second announcement: those two are not the list, and the log says
// the call failed.
TEST(RepliesRun, AStartBeforeTheGamesIdIsKnownSendsNoEmptyIdAndABrokenListIsNoList) {
  dashboard_runs::Server server;
  const std::string announcement =
      "<discussion><id>1%d</id><subject>News %d</subject><unread>true</unread>"
      "<created_at>2026-11-0%dT10:00:00Z</created_at><post><body>Text</body></post>"
      "</discussion>";
  std::string list =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resource_sections><resource_section>"
      "<identifier>game</identifier><resources>";
  for (int number = 1; number <= 3; ++number) {
    std::string item = announcement;
    for (size_t at = item.find("%d"); at != std::string::npos; at = item.find("%d"))
      item.replace(at, 2, std::to_string(number));
    list += item;
  }
  list += "</resources></resource_section></resource_sections>";
  const size_t second =
      list.find("</discussion>", list.find("</discussion>") + 1) + std::string("</discussion>").size();
  standin::ScriptedReply cut;
  cut.path = "/client_applications/901/forums/announcements.xml";
  cut.headers = {{"Content-Type", "application/xml"}};
  cut.body = list.substr(0, second);
  server.scriptReply(cut);

  const game_process::Run run = dashboard_runs::Play(
      server, "replies_unknown_id", "", dashboard_runs::kLoggedInFrame + 60, approved_player::StoredValues());
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  const std::vector<std::string> paths = Paths(server);
  for (const std::string& path : paths) {
    EXPECT_EQ(path.find("//"), std::string::npos) << path;
    EXPECT_EQ(path.find("/.xml"), std::string::npos) << path;
  }
  EXPECT_EQ(Occurrences(log,
                        "No request for client_applications//forums/announcements.xml: an id in its path is "
                        "empty (not known yet)"),
            1)
      << log;
  EXPECT_EQ(Occurrences(log,
                        "the reply to GET /client_applications/901/forums/announcements.xml is cut short or "
                        "garbled; the call failed"),
            1)
      << log;
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/client_applications/901/forums/announcements.xml"), 1)
      << testing::PrintToString(paths);
}

// A player whose account was secured by a release that took a password of any length signs in with
// it: the e-mail and the pass-phrase go as typed, past the 128 characters a new password may hold,
// with no alert, and the client logs in as the account's owner.
TEST(RepliesRun, APassPhraseLongerThanANewPasswordsBoundSignsIn) {
  dashboard_runs::Server server;
  dashboard_runs::AcceptSignIn(server);
  std::string passPhrase = "the ball curls round the wall and in off the far post";
  while (passPhrase.size() < 300) passPhrase += " again and again";
  // Approve, "This Isn't Me", the e-mail field, the e-mail; return moves to the password, the
  // pass-phrase, and return sends.
  const std::string script = dashboard_runs::Tap(200, {160, 278}) + dashboard_runs::Tap(620, {160, 336}) +
                             dashboard_runs::Tap(700, {165, 125}) +
                             "710 type kicker@example.com\n720 key return\n" + "730 type " + passPhrase +
                             "\n740 key return\n";
  const game_process::Run run = dashboard_runs::Play(server, "replies_pass_phrase", script, 1000, "");
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_EQ(log.find("Oops! There was a problem:"), std::string::npos) << log;
  EXPECT_EQ(log.find(passPhrase), std::string::npos) << "the pass-phrase reaches no log line";
  std::vector<std::string> sentPasswords;
  for (const standin::RecordedRequest& request : server.requests()) {
    if (request.path == "/session.xml")
      sentPasswords.push_back(request.parameter("credential[password]").value_or(""));
  }
  EXPECT_EQ(sentPasswords, std::vector<std::string>{passPhrase});
  const std::vector<std::string> paths = Paths(server);
  const auto sent = std::find(paths.begin(), paths.end(), "/session.xml");
  EXPECT_NE(std::find(sent, paths.end(), "/bootstrap.xml"), paths.end()) << testing::PrintToString(paths);
}

}  // namespace
