// What the previous release stored keeps working: documents folders its own build wrote
// (tests/fixtures/previous-release, see the README there) are copied to fresh documents and run
// through this release's build against a stand-in that gives an account only to a login signed with
// that account's token, as a real service does. Checked value by value from what the server
// received: the logged-in player comes back as the same account, its login signed with the token the
// previous release kept, its waiting score and unlock sent once, the sound still off; a first start
// at another server gets none of it, and the account's own server all of it afterwards; the no-server
// player's queued unlock shows unlocked, and its first login sends it once, at 100 %, and keeps it.
// Started without a server (that release stored none), the logged-in player is known but its server
// is not: what it earns is kept once as its own, and the first start that names the server sends it.
// A player who went back to the previous release for a while after this one (the folders that
// release wrote over this one's, tests/fixtures/previous-release/downgraded-*) finds what it earned
// there sent once, and the token it kept under the host alone goes to no other port of the host.
// On a nearly full disk the first start after the upgrade cannot migrate: it keeps what it makes in
// the layout it has, or says it could not, and the score reaches the server at the next start. A
// host the previous release was only started at (its keychain names it, with no token) holds nothing
// back; a game played as the stranger that release made in place of the player's own reaches the
// account the next login settles on. A player with no account yet, on a nearly full disk, has none
// made that the device could not keep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "platform/plat/system/Keychain.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/OfflineDatabase.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/TestFolder.h"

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

// The logged-in player's folder without the score that waits in it: the score of the attract game
// the run plays is then the run's own.
std::vector<std::pair<std::string, std::string>> LoggedInPlayerWithoutItsScore() {
  const std::filesystem::path copy = test_support::testFolder("upgrade_fixtures") / "without_score";
  std::filesystem::remove_all(copy);
  std::filesystem::create_directories(copy);
  std::filesystem::copy(Fixture("logged-in-player"), copy, std::filesystem::copy_options::recursive);
  EXPECT_EQ(Query(copy / "rivez_offline", "DELETE FROM high_scores"), "");
  return game_process::StoredFiles(copy);
}

// The launcher that runs the game with its documents folder on a filesystem with that much room.
std::string OnASmallDisk(int freeKiB) {
  return "unshare -rm /bin/sh " TEST_SOURCE_DIR "/tests/game/app/small_disk.sh " + std::to_string(freeKiB);
}

// The server's origin as the stored values and the keychain name it.
std::string OriginOf(const standin::StandinServer& server) {
  const std::string url = server.baseUrl();
  return url.substr(0, url.size() - 1);
}

// A fixture this release's build wrote at the generator's stand-in, moved to the port of the test's:
// every text naming that server (the owner in the stored values, the keychain's items, the records'
// server column) names the test's instead, as if the folder had been made there; nothing else
// changes. A port is all that tells the two apart, and a fixed one would only fail when taken.
std::vector<std::pair<std::string, std::string>> AtServer(const std::filesystem::path& fixture,
                                                          const standin::StandinServer& server) {
  const std::filesystem::path copy = test_support::testFolder("upgrade_fixtures") / fixture.filename();
  std::filesystem::remove_all(copy);
  std::filesystem::create_directories(copy);
  const nlohmann::json store = nlohmann::json::parse(FileText(fixture / "UserDefaults.json"), nullptr, false);
  const std::string made = store.value("ZuraDuzavUserOptionAccountServer", std::string());
  const std::string now = OriginOf(server);
  for (const char* name : {"UserDefaults.json", "Keychain.json"}) {
    std::string text = FileText(fixture / name);
    for (std::size_t at = text.find(made); !made.empty() && at != std::string::npos; at = text.find(made, at))
      text.replace(at, made.size(), now);
    std::ofstream(copy / name) << text;
  }
  std::filesystem::copy_file(fixture / "rivez_offline", copy / "rivez_offline");
  std::string moved;
  for (const char* table : {"high_scores", "unlocked_achievements", "unlocked_achievements_synch_date"})
    moved += std::string("UPDATE ") + table + " SET server = '" + now + "' WHERE server = '" + made + "'; ";
  EXPECT_EQ(Query(copy / "rivez_offline", moved), "");
  return game_process::StoredFiles(copy);
}

// The logged-in player's folder after one more start of the previous release, pointed at a server
// that never answered (a mistyped or unreachable URL): that start kept the consumer key's item under
// the host, as it keeps every item, and no token, as no login answered it.
std::vector<std::pair<std::string, std::string>> LoggedInPlayerOnceStartedAt(const std::string& host) {
  const std::filesystem::path copy = test_support::testFolder("upgrade_fixtures") / "once_started_elsewhere";
  std::filesystem::remove_all(copy);
  std::filesystem::create_directories(copy);
  std::filesystem::copy(Fixture("logged-in-player"), copy, std::filesystem::copy_options::recursive);
  plat::Keychain keychain(copy / plat::Keychain::kFileName);
  plat::KeychainAttributes query;
  query.account = "kOAuthCredentialConsumerKey";
  const std::vector<plat::KeychainAttributes> items = keychain.attributesMatching(query);
  std::string consumerKey;
  EXPECT_EQ(items.size(), 1u);
  if (!items.empty() && keychain.copyMatching(items[0], &consumerKey) == plat::KeychainStatus::Success) {
    plat::KeychainAttributes item = items[0];
    item.server = host;
    item.securityDomain = host;
    EXPECT_EQ(keychain.add(item, consumerKey), plat::KeychainStatus::Success);
  }
  return game_process::StoredFiles(copy);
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

// One start of the previous release at a server that never answered left an item of a second host
// in its keychain: no account was made there, so the store is still the one the token of its own
// server signs in. No approval is asked again, the login answers the account, and what waited is
// sent once.
TEST(UpgradeRun, AHostThePreviousReleaseWasOnlyStartedAtHoldsNothingBack) {
  AccountServer server({kFixtureAccount});
  game_process::Options options =
      dashboard_runs::RunOptions("upgrade_once_started_elsewhere", kNoAttractGame, kLoggedInFrame, "",
                                 dashboard_runs::ServerArguments(server));
  options.documentFiles = LoggedInPlayerOnceStartedAt("127.0.0.2");
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::vector<RecordedRequest> requests = server.requests();
  const std::vector<RecordedRequest> logins = Logins(requests);
  ASSERT_EQ(logins.size(), 1u) << "asked to approve again\n"
                               << FileText(run.folder / "documents" / "log.txt");
  EXPECT_EQ(logins[0].parameter("oauth_token"), kFixtureAccount.token);
  ExpectTheScoreSentOnce(requests, kFixtureAccount);
  ExpectTheUnlockSentOnce(requests, kFixtureAccount);
  ExpectNothingSentAgain(server, run);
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

// The previous release's logged-in player started twice without a server (a plain start: that
// release stored none), each start playing the attract game, which earns the score and the unlock
// that wait already: each is kept once, as the player's own (the unlock is not "earned" again, so no
// notice), under no server's name. The first start that names the account's server sends each once,
// signed with the account's token.
TEST(UpgradeRunWithoutServer,
     ALoggedInPlayerStartedWithoutAServerKeepsItsRecordsOnceAndItsServerGetsThemOnce) {
  std::filesystem::path documents = Fixture("logged-in-player");
  for (const char* name : {"upgrade_without_server_1", "upgrade_without_server_2"}) {
    const game_process::Run run = game_process::Play(UpgradeRun(name, documents, "", dashboard_runs::kAttractGameFrames, ""));
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    documents = run.folder / "documents";
    const std::string log = FileText(documents / "log.txt");
    EXPECT_EQ(log.find("Notice: Achievement Unlocked"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot be given"), std::string::npos) << log;
  }
  const std::filesystem::path database = documents / "rivez_offline";
  EXPECT_EQ(Query(database, "SELECT server, user_id, score FROM high_scores"), "unknown|1001|3\n");
  EXPECT_EQ(
      Query(database, std::string("SELECT server, user_id, percent_complete FROM unlocked_achievements WHERE "
                                  "achievement_definition_id = ") +
                          kFirstTime),
      "unknown|1001|100.0\n");

  AccountServer server({kFixtureAccount});
  const game_process::Run withServer =
      game_process::Play(UpgradeRun("upgrade_without_server_then_with", documents, kNoAttractGame,
                                    kLoggedInFrame, dashboard_runs::ServerArguments(server)));
  ASSERT_TRUE(withServer.ok) << FileText(withServer.folder / "output.txt");
  const std::vector<RecordedRequest> requests = server.requests();
  const std::vector<RecordedRequest> logins = Logins(requests);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].parameter("oauth_token"), kFixtureAccount.token);
  ExpectTheScoreSentOnce(requests, kFixtureAccount);
  ExpectTheUnlockSentOnce(requests, kFixtureAccount);
  ExpectNothingSentAgain(server, withServer);
}

// The previous release, run again after this one, wrote the score and unlock of its attract game for
// the account without naming the server (under the device's "", where its own key keeps them apart
// from nothing), and built its user-only indexes anew. This release's next start gives them to the
// account's server and sends each once, signed with the account's token.
TEST(DowngradeRun, WhatThePreviousReleaseLeftWaitingIsClaimedAndSentOnce) {
  AccountServer server({kFixtureAccount});
  game_process::Options options = dashboard_runs::RunOptions("downgrade_back", kNoAttractGame, kLoggedInFrame,
                                                             "", dashboard_runs::ServerArguments(server));
  options.documentFiles = AtServer(Fixture("downgraded-player"), server);
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::vector<RecordedRequest> requests = server.requests();
  ASSERT_EQ(Logins(requests).size(), 1u);
  EXPECT_EQ(Logins(requests)[0].parameter("oauth_token"), kFixtureAccount.token);
  ExpectTheScoreSentOnce(requests, kFixtureAccount);
  ExpectTheUnlockSentOnce(requests, kFixtureAccount);
  const std::filesystem::path database = run.folder / "documents" / "rivez_offline";
  EXPECT_EQ(Query(database, "SELECT count(*) FROM high_scores WHERE server != '" + OriginOf(server) +
                                "' UNION ALL SELECT count(*) FROM unlocked_achievements WHERE server != '" +
                                OriginOf(server) +
                                "' AND user_id > 0 UNION ALL SELECT count(*) FROM sqlite_master "
                                "WHERE name = 'unlocked_achievements_index'"),
            "0\n0\n0\n");
  ExpectNothingSentAgain(server, run);
}

// The previous release, run again after this one, could not read the token kept under the server's
// origin: it logged in as a stranger (account 1002) and kept that token under the host alone. A
// first start at another port of that host is asked about as a fresh install and logs in with no
// token at all, and its own account works at every later start there; back at the account's own
// port, the account's own token signs the login.
TEST(DowngradeRun, ATokenThePreviousReleaseKeptUnderTheHostGoesToNoOtherPort) {
  const Account stranger{"1002", "account-token-1002", "account-secret-1002"};
  AccountServer own({kFixtureAccount, stranger});
  const std::vector<std::pair<std::string, std::string>> files =
      AtServer(Fixture("downgraded-logged-in-player"), own);
  AccountServer otherPort({kFixtureAccount, stranger});
  game_process::Options first =
      dashboard_runs::RunOptions("downgrade_other_port", kFirstRunPages, kFirstRunFrames, "",
                                 dashboard_runs::ServerArguments(otherPort));
  first.documentFiles = files;
  const game_process::Run elsewhere = game_process::Play(first);
  ASSERT_TRUE(elsewhere.ok) << FileText(elsewhere.folder / "output.txt");
  game_process::Options again =
      UpgradeRun("downgrade_other_port_again", elsewhere.folder / "documents", kNoAttractGame, kLoggedInFrame,
                 dashboard_runs::ServerArguments(otherPort));
  ASSERT_TRUE(game_process::Play(again).ok);
  const std::vector<RecordedRequest> logins = Logins(otherPort.requests());
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[0].parameter("oauth_token"), std::nullopt) << "a token another server gave";
  const std::vector<Account> accounts = otherPort.accounts();
  ASSERT_EQ(accounts.size(), 3u);
  EXPECT_EQ(logins[1].parameter("oauth_token"), accounts[2].token) << "its own account, at the next start";
  for (const RecordedRequest& request : otherPort.requests()) {
    EXPECT_EQ(request.signatureOutcome, "ok") << request.method << " " << request.path;
    EXPECT_NE(request.parameter("oauth_token"), stranger.token) << request.path;
    EXPECT_NE(request.parameter("oauth_token"), kFixtureAccount.token) << request.path;
  }

  game_process::Options back = dashboard_runs::RunOptions(
      "downgrade_own_port", kNoAttractGame, kLoggedInFrame, "", dashboard_runs::ServerArguments(own));
  back.documentFiles = files;
  const game_process::Run home = game_process::Play(back);
  ASSERT_TRUE(home.ok) << FileText(home.folder / "output.txt");
  const std::vector<RecordedRequest> ownLogins = Logins(own.requests());
  ASSERT_EQ(ownLogins.size(), 1u);
  EXPECT_EQ(ownLogins[0].parameter("oauth_token"), kFixtureAccount.token);
}

// After the previous release made a stranger (1002) in place of the player's own account, a game
// played before this release's next login (here with no server at all) is kept as the stranger's,
// whose token only that release can read. The next login, signed with this release's token of the
// account, answers 1001: the stranger's score and unlock go to it, each once, and none is kept for an
// account the device will never sign in as.
TEST(DowngradeRun, AGamePlayedAsTheStrangerReachesTheAccountTheLoginSettlesOn) {
  const Account stranger{"1002", "account-token-1002", "account-secret-1002"};
  AccountServer own({kFixtureAccount, stranger});
  game_process::Options offline =
      dashboard_runs::RunOptions("downgrade_stranger_game", "", dashboard_runs::kAttractGameFrames, "", "");
  offline.documentFiles = AtServer(Fixture("downgraded-logged-in-player"), own);
  const game_process::Run played = game_process::Play(offline);
  ASSERT_TRUE(played.ok) << FileText(played.folder / "output.txt");
  const std::filesystem::path playedDatabase = played.folder / "documents" / "rivez_offline";
  ASSERT_EQ(Query(playedDatabase, "SELECT user_id, score FROM high_scores WHERE server_sync_at IS NULL"),
            std::string("1002|") + kPendingScore + "\n");

  const game_process::Run login =
      game_process::Play(UpgradeRun("downgrade_stranger_game_login", played.folder / "documents",
                                    kNoAttractGame, kLoggedInFrame, dashboard_runs::ServerArguments(own)));
  ASSERT_TRUE(login.ok) << FileText(login.folder / "output.txt");
  const std::vector<RecordedRequest> requests = own.requests();
  const std::vector<RecordedRequest> logins = Logins(requests);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].parameter("oauth_token"), kFixtureAccount.token);
  ExpectTheScoreSentOnce(requests, kFixtureAccount);
  ExpectTheUnlockSentOnce(requests, kFixtureAccount);
  EXPECT_EQ(Query(login.folder / "documents" / "rivez_offline",
                  "SELECT count(*) FROM high_scores WHERE user_id = 1002 UNION ALL SELECT count(*) FROM "
                  "unlocked_achievements WHERE user_id = 1002"),
            "0\n0\n");
  ExpectNothingSentAgain(own, login);
}

// An approved player with no account yet starts on a nearly full disk: the token of an account made
// now could not be kept, and the next start would make another. No login is sent and the log says
// why; the next start, with room, makes the one account.
TEST(FullDiskRun, ALoginThatWouldMakeAnAccountTheDeviceCannotKeepIsNotSent) {
  AccountServer server({});
  game_process::Options options =
      dashboard_runs::RunOptions("full_disk_new_account", kNoAttractGame, kLoggedInFrame,
                                 approved_player::StoredValues(), dashboard_runs::ServerArguments(server));
  options.launcher = OnASmallDisk(20);
  const game_process::Run full = game_process::Play(options);
  // The run's end cannot keep the session on such a disk either, and says so by its status.
  ASSERT_EQ(full.status, 3) << FileText(full.folder / "output.txt");
  const std::string log = FileText(full.folder / "documents" / "log.txt");
  EXPECT_TRUE(Logins(server.requests()).empty()) << "no account made\n" << log;
  EXPECT_NE(log.find("Notice: No room to keep a ZuraDuzav account. Free some space."), std::string::npos)
      << log;

  const game_process::Run next =
      game_process::Play(UpgradeRun("full_disk_new_account_next", full.folder / "documents", kNoAttractGame,
                                    kLoggedInFrame, dashboard_runs::ServerArguments(server)));
  ASSERT_TRUE(next.ok) << FileText(next.folder / "output.txt");
  EXPECT_EQ(Logins(server.requests()).size(), 1u) << FileText(next.folder / "documents" / "log.txt");
  EXPECT_EQ(FileText(next.folder / "documents" / "log.txt").find("Login failed"), std::string::npos);
}

// The first start after the upgrade with a few KiB free, no server named, plays the attract game:
// the tables cannot be migrated, which its log says in one line (no line per write, no statement
// that fails to prepare). With room for a row the score is kept in the layout the file has, and the
// notice says it is saved; with less it is not, and the notice says so while the score waits in the
// game's stored values. Either way the next start, with room and the server, sends it once.
TEST(FullDiskUpgradeRun, AStartThatCannotMigrateKeepsTheScoreItSaysItSavedAndTheNextStartSendsIt) {
  const struct {
    const char* name;
    int freeKiB;
    bool kept;
  } cases[] = {{"full_disk_room_for_a_row", 48, true}, {"full_disk_no_room_for_a_row", 24, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_process::Options options = dashboard_runs::RunOptions(c.name, "", dashboard_runs::kAttractGameFrames, "", "");
    options.documentFiles = LoggedInPlayerWithoutItsScore();
    options.launcher = OnASmallDisk(c.freeKiB);
    const game_process::Run full = game_process::Play(options);
    ASSERT_TRUE(full.ok) << FileText(full.folder / "output.txt");
    const std::string log = FileText(full.folder / "documents" / "log.txt");
    EXPECT_EQ(game_process::Occurrences(log, "database or disk is full"), 1) << "said once\n" << log;
    EXPECT_EQ(log.find("not prepared"), std::string::npos) << log;
    const std::filesystem::path database = full.folder / "documents" / "rivez_offline";
    EXPECT_EQ(Query(database, "SELECT count(*) FROM pragma_table_info('high_scores') WHERE name = 'server'"),
              "0\n")
        << "the layout it had";
    EXPECT_EQ(Query(database, "SELECT user_id, leaderboard_id, score FROM high_scores"),
              c.kept ? std::string("1001|") + kClassic + "|" + kPendingScore + "\n" : "");
    EXPECT_EQ(log.find("Notice: New high score! Saving locally.") != std::string::npos, c.kept) << log;
    EXPECT_EQ(log.find("Notice: New high score! It could not be saved.") != std::string::npos, !c.kept)
        << log;

    AccountServer server({kFixtureAccount});
    const game_process::Run next = game_process::Play(
        UpgradeRun(std::string(c.name) + "_next", full.folder / "documents", kNoAttractGame, kLoggedInFrame,
                   dashboard_runs::ServerArguments(server)));
    ASSERT_TRUE(next.ok) << FileText(next.folder / "output.txt");
    ExpectTheScoreSentOnce(server.requests(), kFixtureAccount);
  }
}

}  // namespace
