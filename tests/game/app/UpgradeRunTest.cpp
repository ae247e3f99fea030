// What the previous release stored keeps working: documents folders its own build wrote
// (tests/fixtures/previous-release, see the README there) are copied to fresh documents and run
// through this release's build against a stand-in that gives an account only to a login signed with
// that account's token, as a real service does. Checked value by value from what the server
// received: the logged-in player comes back as the same account, its login signed with the token the
// previous release kept, its waiting score and unlock sent once, the sound still off; a first start
// at another server gets none of it, and the account's own server all of it afterwards; the no-server
// player's queued unlock shows unlocked, and its first login sends it once, at 100 %, and keeps it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/OfflineDatabase.h"
#include "tests/standin/StandinServer.h"

namespace {

using game_process::FileText;
using offline_database::Query;
using standin::RecordedRequest;
using Account = standin::StandinServer::Account;

// What the fixtures hold (their README): the logged-in player's account, and the score and unlock
// both players earned in the attract game.
const Account kFixtureAccount{"1001", "account-token-1001", "account-secret-1001"};
constexpr const char* kClassic = "340083";
constexpr const char* kPendingScore = "3";
constexpr const char* kFirstTime = "357894";

using dashboard_runs::kLoggedInFrame;

// A script of one harmless line: no attract game plays, so none adds records of its own.
constexpr const char* kNoAttractGame = "0 memory\n";
// The pages a player goes through on meeting a server for the first time: "Use ZuraDuzav" on the
// approval page, "Continue" as the account the login found, "Skip" on the social networks' page and
// "Continue" on the game network's; what waited is sent once they are done. The login runs between
// the first two.
const std::string kFirstRunPages =
    dashboard_runs::Tap(200, {160, 278}) + dashboard_runs::Tap(400, {160, 277}) +
    dashboard_runs::Tap(480, {160, 345}) + dashboard_runs::Tap(560, {160, 345});
constexpr int kFirstRunFrames = 560 + kLoggedInFrame;

// The game's leaderboards and achievements as the bundle lists them: what a real server's login
// lists for the game.
std::string GameOfflineData() {
  const std::string configuration =
      FileText(std::filesystem::path(GAME_BUNDLE_DIR) / "zuraduzav_offline_config.xml");
  const std::size_t start = configuration.find("<offline>");
  const std::size_t end = configuration.find("</offline>");
  if (start == std::string::npos || end == std::string::npos) return "";
  return configuration.substr(start, end + std::string("</offline>").size() - start);
}

// The stand-in over HTTPS, knowing the game and keeping each account to its token.
struct AccountServer : standin::StandinServer {
  explicit AccountServer(const std::vector<Account>& accounts)
      : standin::StandinServer(standin::StandinServer::Transport::Https) {
    addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    setAccounts(accounts, GameOfflineData());
  }
};

// One entry of a list a request sent, with the token that signed it and that token's account.
struct SentEntry {
  std::map<std::string, std::string> fields;
  std::optional<std::string> token;
  std::optional<std::string> account;

  std::optional<std::string> field(const std::string& name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
};

// The entries of `list` ("list[][field]" parameters, an entry starting at `first`) that POSTs to
// the path sent, in order.
std::vector<SentEntry> EntriesSent(const std::vector<RecordedRequest>& requests, const std::string& path,
                                   const std::string& list, const std::string& first) {
  const std::regex field("^" + list + R"(\[\]\[([a-z_]+)\]$)");
  std::vector<SentEntry> entries;
  for (const RecordedRequest& request : requests) {
    if (request.method != "POST" || request.path != path) continue;
    for (const auto& [name, value] : request.parameters) {
      std::smatch match;
      if (!std::regex_match(name, match, field)) continue;
      if (match[1] == first || entries.empty())
        entries.push_back({{}, request.parameter("oauth_token"), request.account});
      entries.back().fields[match[1]] = value;
    }
  }
  return entries;
}

std::vector<SentEntry> ScoresSent(const std::vector<RecordedRequest>& requests) {
  return EntriesSent(requests, "/client_applications/@me/high_scores.xml", "high_scores", "leaderboard_id");
}

std::vector<SentEntry> UnlocksSent(const std::vector<RecordedRequest>& requests) {
  return EntriesSent(requests, "/users/@me/unlocked_achievements.xml", "achievement_list",
                     "achievement_definition_id");
}

std::vector<std::string> UserIds(const std::vector<Account>& accounts) {
  std::vector<std::string> ids;
  for (const Account& account : accounts) ids.push_back(account.userId);
  return ids;
}

std::vector<RecordedRequest> Logins(const std::vector<RecordedRequest>& requests) {
  std::vector<RecordedRequest> logins;
  for (const RecordedRequest& request : requests)
    if (request.path == "/bootstrap.xml") logins.push_back(request);
  return logins;
}

// What the entries say, in one line for a failure's message.
std::string Described(const std::vector<SentEntry>& entries) {
  std::string text;
  for (const SentEntry& entry : entries) {
    text += "{";
    for (const auto& [name, value] : entry.fields) text += name + "=" + value + " ";
    text += "by " + entry.account.value_or("no account") + "} ";
  }
  return text;
}

// The score waiting in the fixture, sent once, for the account, signed with its token.
void ExpectTheScoreSentOnce(const std::vector<RecordedRequest>& requests, const Account& account) {
  const std::vector<SentEntry> scores = ScoresSent(requests);
  ASSERT_EQ(scores.size(), 1u) << Described(scores);
  EXPECT_EQ(scores[0].field("leaderboard_id"), kClassic);
  EXPECT_EQ(scores[0].field("score"), kPendingScore);
  EXPECT_EQ(scores[0].account, account.userId);
  EXPECT_EQ(scores[0].token, account.token);
}

double Percent(const SentEntry& entry) {
  return std::strtod(entry.field("percent_complete").value_or("").c_str(), nullptr);
}

// The unlock waiting in the fixture, sent once, whole, for the account, signed with its token. A
// list of where every achievement stands (the game network's catch-up at a first login) may name
// the others, at 0 %: the player unlocked none of them.
void ExpectTheUnlockSentOnce(const std::vector<RecordedRequest>& requests, const Account& account) {
  std::vector<SentEntry> unlocks;
  for (const SentEntry& entry : UnlocksSent(requests)) {
    EXPECT_EQ(entry.account, account.userId) << Described({entry});
    EXPECT_EQ(entry.token, account.token) << Described({entry});
    if (entry.field("achievement_definition_id") == kFirstTime) {
      unlocks.push_back(entry);
    } else {
      EXPECT_EQ(Percent(entry), 0.0) << Described({entry});
    }
  }
  ASSERT_EQ(unlocks.size(), 1u) << Described(unlocks);
  EXPECT_EQ(Percent(unlocks[0]), 100.0) << Described(unlocks);
}

// A run of the game's own build over a copy of the fixture (or of a run's documents folder).
game_process::Options UpgradeRun(const std::string& name, const std::filesystem::path& documents,
                                 const std::string& script, int frames, const std::string& serverArguments) {
  game_process::Options options = dashboard_runs::RunOptions(name, script, frames, "", serverArguments);
  options.documentFiles = game_process::StoredFiles(documents);
  return options;
}

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/previous-release" / name;
}

// The next start, over the documents the run left, logs in again and sends nothing of what was sent.
void ExpectNothingSentAgain(standin::StandinServer& server, const game_process::Run& last) {
  server.clearRequests();
  const game_process::Run next =
      game_process::Play(UpgradeRun(last.folder.filename().string() + "_next", last.folder / "documents",
                                    kNoAttractGame, kLoggedInFrame, dashboard_runs::ServerArguments(server)));
  ASSERT_TRUE(next.ok) << FileText(next.folder / "output.txt");
  const std::vector<RecordedRequest> requests = server.requests();
  EXPECT_EQ(Logins(requests).size(), 1u);
  EXPECT_TRUE(ScoresSent(requests).empty()) << Described(ScoresSent(requests));
  EXPECT_TRUE(UnlocksSent(requests).empty()) << Described(UnlocksSent(requests));
}

TEST(UpgradeRun, ALoggedInPlayerComesBackAsItsAccountWithItsTokenItsWaitingRecordsAndItsSoundOff) {
  AccountServer server({kFixtureAccount});
  const game_process::Run run =
      game_process::Play(UpgradeRun("upgrade_logged_in", Fixture("logged-in-player"), kNoAttractGame,
                                    kLoggedInFrame, dashboard_runs::ServerArguments(server)));
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::vector<RecordedRequest> requests = server.requests();

  const std::vector<RecordedRequest> logins = Logins(requests);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].parameter("oauth_token"), kFixtureAccount.token) << "the previous release's token";
  EXPECT_EQ(logins[0].account, kFixtureAccount.userId);
  EXPECT_EQ(UserIds(server.accounts()), std::vector<std::string>{kFixtureAccount.userId})
      << "the login made a new account";
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.signatureOutcome, "ok") << request.method << " " << request.path;
    if (request.parameter("oauth_token")) {
      EXPECT_EQ(request.account, kFixtureAccount.userId) << request.path;
    }
  }
  ExpectTheScoreSentOnce(requests, kFixtureAccount);
  ExpectTheUnlockSentOnce(requests, kFixtureAccount);

  const nlohmann::json store =
      nlohmann::json::parse(FileText(run.folder / "documents" / "UserDefaults.json"), nullptr, false);
  ASSERT_TRUE(store.is_object());
  EXPECT_EQ(store.value("settings:sound_off", false), true) << "the sound came back on";
  ExpectNothingSentAgain(server, run);
}

// A first start that names another server (the same stand-in's host by another name, numbering its
// players alike) is asked about as a fresh install is and logs in there as a stranger: the previous
// release's token, user and waiting records stay off it, even though its new account has the same
// number. Back at the server the previous release knew, the account, its token and its records are
// there, and what waited is sent once.
TEST(UpgradeRun, AFirstStartAtAnotherServerSendsItNothingOfTheAccountAndItsOwnServerGetsItAll) {
  AccountServer other({});
  std::string otherUrl = dashboard_runs::ServerArguments(other);
  otherUrl.replace(otherUrl.find("127.0.0.1"), std::string("127.0.0.1").size(), "localhost");
  const game_process::Run elsewhere = game_process::Play(UpgradeRun(
      "upgrade_other_server", Fixture("logged-in-player"), kFirstRunPages, kFirstRunFrames, otherUrl));
  ASSERT_TRUE(elsewhere.ok) << FileText(elsewhere.folder / "output.txt");
  const std::vector<RecordedRequest> otherRequests = other.requests();
  const std::vector<RecordedRequest> otherLogins = Logins(otherRequests);
  ASSERT_EQ(otherLogins.size(), 1u) << "the approval page was answered and the login ran";
  EXPECT_EQ(otherLogins[0].parameter("oauth_token"), std::nullopt) << "the first server's token";
  EXPECT_NE(otherLogins[0].parameter("user_id"), kFixtureAccount.userId) << "the first server's user";
  ASSERT_EQ(UserIds(other.accounts()), std::vector<std::string>{kFixtureAccount.userId})
      << "the stranger's account has the number the first server gave its player";
  EXPECT_TRUE(ScoresSent(otherRequests).empty()) << Described(ScoresSent(otherRequests));
  for (const SentEntry& entry : UnlocksSent(otherRequests)) EXPECT_EQ(Percent(entry), 0.0) << Described({entry});

  AccountServer own({kFixtureAccount});
  const game_process::Run back =
      game_process::Play(UpgradeRun("upgrade_other_server_back", elsewhere.folder / "documents", kNoAttractGame,
                                    kLoggedInFrame, dashboard_runs::ServerArguments(own)));
  ASSERT_TRUE(back.ok) << FileText(back.folder / "output.txt");
  const std::vector<RecordedRequest> requests = own.requests();
  const std::vector<RecordedRequest> logins = Logins(requests);
  ASSERT_EQ(logins.size(), 1u) << "no approval page: the player answered it for this server";
  EXPECT_EQ(logins[0].parameter("oauth_token"), kFixtureAccount.token);
  EXPECT_EQ(UserIds(own.accounts()), std::vector<std::string>{kFixtureAccount.userId});
  ExpectTheScoreSentOnce(requests, kFixtureAccount);
  ExpectTheUnlockSentOnce(requests, kFixtureAccount);
}

// Without a server the queued unlock shows as the player's; a first login later (the player
// approves the service on the page a server brings) sends it at 100 % once, as the new account's,
// and it stays unlocked.
TEST(UpgradeRun, ANoServerPlayersQueuedUnlockShowsAndItsFirstLoginSendsItOnceWhole) {
  const std::string unlocked =
      std::string("SELECT percent_complete FROM unlocked_achievements WHERE achievement_definition_id = ") +
      kFirstTime;
  const game_process::Run offline = game_process::Play(
      UpgradeRun("upgrade_no_server", Fixture("no-server-player"), "120 dashboard achievements\n", 240, ""));
  ASSERT_TRUE(offline.ok) << FileText(offline.folder / "output.txt");
  EXPECT_NE(
      FileText(offline.folder / "documents" / "log.txt").find("Showing page ZDAchievementListController"),
      std::string::npos);
  EXPECT_EQ(Query(offline.folder / "documents" / "rivez_offline", unlocked + " AND user_id = 0"), "100.0\n");

  AccountServer server({});
  const game_process::Run login =
      game_process::Play(UpgradeRun("upgrade_no_server_login", Fixture("no-server-player"), kFirstRunPages,
                                    kFirstRunFrames, dashboard_runs::ServerArguments(server)));
  ASSERT_TRUE(login.ok) << FileText(login.folder / "output.txt");
  const std::vector<RecordedRequest> requests = server.requests();
  ASSERT_EQ(Logins(requests).size(), 1u);
  const std::vector<Account> accounts = server.accounts();
  ASSERT_EQ(accounts.size(), 1u) << "a first login makes one account";
  ExpectTheUnlockSentOnce(requests, accounts[0]);
  ExpectTheScoreSentOnce(requests, accounts[0]);
  EXPECT_EQ(
      Query(login.folder / "documents" / "rivez_offline", unlocked + " AND user_id = " + accounts[0].userId),
      "100.0\n");
  ExpectNothingSentAgain(server, login);
}

}  // namespace
