// Whose the offline records are, checked by what the stand-in receives (achievement and percentage,
// board and score, the token): a record made for one server's user goes to that server only; a
// login adopts the device's records row by row, merging a clash under the table's key; a catch-up
// never lowers an unlock nor sends again what is on its way; a failed adoption loses nothing and
// says so; rows of an older store that knew no server wait for the server its account belongs to;
// records made while the server is unknown, and those the previous release wrote into this layout,
// keep the tables' keys and are claimed, merged, by the server their account belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthEarlierKeyedServer.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDWaitingRecords.h"
#include "tests/social/services/ZDAchievementFixture.h"

namespace {

using achievements_test::AchievementFixture;
using achievements_test::kUnlockedPath;

constexpr const char* kOtherServer = "https://other.test";

class OfflineRecords : public AchievementFixture {
 protected:
  // The stored account belongs to the server, as the facade records it at start.
  static void accountBelongsTo(const std::string& server) {
    ns::UserDefaults::standardUserDefaults().setObject(server, ZuraDuzavUserOptionAccountServer);
  }

  // A score written as a game's submission writes it, for the user; synchronised at `known` when given.
  static void score(const std::string& userId, const std::string& board, long long value,
                    std::optional<ns::Date> known = std::nullopt) {
    ZDHighScoreService::LocalWrite write;
    write.score = value;
    write.leaderboardId = board;
    write.userId = userId;
    write.serverDate = known;
    ZDHighScoreService::localSetHighScore(write, nullptr);
  }

  // "<id>@<percent>" of every unlock entry the stand-in received, sorted.
  std::vector<std::string> unlocksReceived() const {
    std::vector<std::string> received;
    for (const auto& request : requestsTo(kUnlockedPath)) {
      const auto ids = values(request, "achievement_list[][achievement_definition_id]");
      const auto percents = values(request, "achievement_list[][percent_complete]");
      for (size_t index = 0; index < std::min(ids.size(), percents.size()); ++index) {
        received.push_back(ids[index] + "@" + percents[index]);
      }
    }
    std::sort(received.begin(), received.end());
    return received;
  }

  // "<board>:<score>" of every score the stand-in received in a batch, sorted.
  std::vector<std::string> scoresReceived() const {
    std::vector<std::string> received;
    for (const auto& batch : server_.highScoreBatches()) {
      for (const auto& entry : batch) received.push_back(entry.at("leaderboard_id") + ":" + entry.at("score"));
    }
    std::sort(received.begin(), received.end());
    return received;
  }

  // The token of every request that carried records.
  std::vector<std::string> recordTokens() const {
    std::vector<std::string> tokens;
    for (const auto& request : server_.requests()) {
      if (!request.path.ends_with("unlocked_achievements.xml") && !request.path.ends_with("high_scores.xml")) continue;
      tokens.push_back(request.parameter("oauth_token").value_or("none"));
    }
    return tokens;
  }

  // Sends what is pending for user 42 as a login does, and waits until `requests` carrying records arrived.
  void logInAndSend(size_t requests) {
    ZDOfflineService::sharedInstance()->sendPendingData(scores_test::kUserId);
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recordTokens().size() >= requests; }));
    pumpFor(0.2);
  }

  // The rows of a table of the device's player.
  std::vector<std::string> deviceRows(const std::string& table) const {
    return sql("SELECT count(*) FROM " + table + " WHERE user_id = 0 OR user_id IS NULL");
  }

  // "<server>|<user>|<score>P" (pending) or "...S" (known) per score, and
  // "<server>|<user>|<id>|<percent>P" per unlock, ordered; the stand-in's server reads "standin".
  std::vector<std::string> records() const {
    return sql(
        "SELECT replace(quote(server), '" + recordServer() +
        "', 'standin') || '|' || user_id || '|' || x || "
        "CASE WHEN server_sync_at IS NULL THEN 'P' ELSE 'S' END FROM (SELECT server, user_id, leaderboard_id "
        "|| ':' || score AS x, server_sync_at FROM high_scores UNION ALL SELECT server, user_id, "
        "achievement_definition_id || '@' || percent_complete, server_sync_at FROM unlocked_achievements) "
        "ORDER BY 1");
  }

  // A player of the previous release started without a server: its user is known, its server is
  // not, and no start of this build recorded anything of it.
  static void forgetTheServer() {
    ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
    for (const char* key : {ZuraDuzavUserOptionAccountServer, ZuraDuzavUserOptionAccountServerUser,
                            ZuraDuzavUserOptionAccountMayBeOf, ZuraDuzavUserOptionEarlierItemsSeen,
                            ZuraDuzavUserOptionFoundRecordsMayBeOf}) {
      store.removeObjectForKey(key);
    }
    ZDSettings::Instance()->setSetting("https://api.zuraduzav.example/", "server-url");
  }

  // A start of the client at the server with the previous release's keychain items: its services,
  // its account step, and the claim of what it found.
  void startAt(const std::string& server, const std::vector<OAuthEarlierKeyedServer>& keychain,
               const std::vector<std::string>& ownTokens = {}) {
    stopServices();
    ZDSettings::Instance()->setSetting(server, "server-url");
    const ZDServerAccounts::Kept kept = ZDServerAccounts::keepWithServer(
        ns::UserDefaults::standardUserDefaults(), *ns::URL::URLWithString(server), {keychain, ownTokens});
    startServices();
    ZDOfflineService::claimRecordsOfNoServer(kept.foundRecordsMayBeOf);
  }

  // A login whose answer names the user: the local user, proven the owner's.
  static void loginAnswers(const std::string& userId) {
    logIn(userId);
    ZuraDuzav::noteLocalUserAnsweredByLogin();
  }

  // Sends what waits as a login to the stand-in's server does, its catch-ups done before.
  void logInAtTheStandin(size_t requests) {
    goOnline();
    ZuraDuzav::setSynchWithGameCenterAchievements(true);
    ZuraDuzav::setSynchWithGameCenterLeaderboards(true);
    logInAndSend(requests);
  }
};

TEST_F(OfflineRecords, RecordsMadeForOneServersUserAreSentToThatServerOnly) {
  goOnline();
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  defineBoard("1");
  define({definition("12", 10)});
  // Player 42 of another server earned these while that server's account was the device's.
  accountBelongsTo(kOtherServer);
  ZDAchievementService::localUpdateAchievement("12", "42", 100.0);
  score("42", "1", 900);

  // This server numbers its own player 42 too: its login finds nothing of the other's.
  accountBelongsTo(recordServer());
  ZDOfflineService::sharedInstance()->sendPendingData("42");
  pumpFor(0.3);
  EXPECT_TRUE(recordTokens().empty());
  EXPECT_FALSE(ZDAchievement::achievement("12")->isUnlocked());
  EXPECT_EQ(sql("SELECT server || '|' || (server_sync_at IS NULL) FROM unlocked_achievements UNION ALL SELECT "
                "server || '|' || (server_sync_at IS NULL) FROM high_scores"),
            (std::vector<std::string>{std::string(kOtherServer) + "|1", std::string(kOtherServer) + "|1"}));

  // Back with the other server (the stand-in plays it now): both leave, once, with the login's token.
  accountBelongsTo(kOtherServer);
  logInAndSend(2);
  EXPECT_EQ(unlocksReceived(), std::vector<std::string>{"12@100.000000"});
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:900"});
  EXPECT_EQ(recordTokens(), (std::vector<std::string>{road_test::kAccessToken, road_test::kAccessToken}));
}

TEST_F(OfflineRecords, ALoginAdoptsEveryDeviceRowAndMergesAClashKeepingTheBetterRecord) {
  goOnline();
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  ZuraDuzav::setSynchWithGameCenterLeaderboards(true);
  defineBoard("1");
  scores_test::BoardRules lowerIsBetter;
  lowerIsBetter.descending = false;
  defineBoard("2", lowerIsBetter);
  define({definition("7", 10), definition("8", 20), definition("9", 30)});
  // What the server already knows of player 42.
  ZDAchievementService::synchUnlockedAchievement("7", "42", "10", ns::Date(1000), 50.0);
  ZDAchievementService::synchUnlockedAchievement("8", "42", "20", ns::Date(1000), 100.0);
  score("42", "1", 900, ns::Date(1000));
  // What the device's player earned while logged out: each clashes with the account, or not.
  logIn("0");
  ZDAchievementService::localUpdateAchievement("7", "0", 100.0);
  ZDAchievementService::localUpdateAchievement("8", "0", 60.0);
  ZDAchievementService::localUpdateAchievement("9", "0", 30.0);
  for (long long value : {900, 950}) score("0", "1", value);
  for (long long value : {300, 200}) score("0", "2", value);
  loginAnswers("42");

  logInAndSend(2);
  // The higher percentage and the better score in each board's order; what the server knows is not
  // sent again.
  EXPECT_EQ(unlocksReceived(), (std::vector<std::string>{"7@100.000000", "9@30.000000"}));
  EXPECT_EQ(scoresReceived(), (std::vector<std::string>{"1:950", "2:200"}));
  EXPECT_EQ(recordTokens(), (std::vector<std::string>{road_test::kAccessToken, road_test::kAccessToken}));
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|100.0|10|S"});
  EXPECT_EQ(progress("8"), std::vector<std::string>{"42|100.0|20|S"});
  EXPECT_EQ(progress("9"), std::vector<std::string>{"42|30.0|10|S"}) << "with the points the stand-in answers";
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"900S", "950S"}));
  EXPECT_EQ(scoreRows("2"), (std::vector<std::string>{"200S", "300S"}));
  EXPECT_EQ(deviceRows("unlocked_achievements"), std::vector<std::string>{"0"});
  EXPECT_EQ(deviceRows("high_scores"), std::vector<std::string>{"0"});
}

// Game Center's first catch-up names every achievement; the device's unlock is adopted before it,
// so it goes at 100 % and the server's answer leaves it unlocked.
TEST_F(OfflineRecords, TheFirstLoginsCatchUpSendsTheDevicesUnlockAtItsPercentageAndKeepsIt) {
  startGameCenter();
  goOnline();
  define({definition("7", 10, 1), definition("8", 10, 2)});
  ZDAchievementService::localUpdateAchievement("7", "0", 100.0);
  ASSERT_FALSE(ZuraDuzav::isSynchedWithGameCenterAchievements());
  ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(unlocksReceived(), (std::vector<std::string>{"7@100.000000", "8@0.000000"}));
  EXPECT_EQ(requestsTo(kUnlockedPath).size(), 1u);
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|100.0|10|S"});
  EXPECT_TRUE(ZDAchievement::achievement("7")->isUnlocked());
}

// The same for a score: one on its way when the first catch-up runs goes once.
TEST_F(OfflineRecords, TheFirstLoginsCatchUpLeavesOutAScoreStillOnItsWay) {
  writeMapping(R"({"Leaderboards": {"1": "gc.classic"}, "Achievements": {"7": "gc.first"}})");
  startGameCenter();
  goOnline();
  defineBoard("1");
  ZDHighScoreService::setHighScore(900, "1", recorder_->success(), recorder_->failure());
  ASSERT_FALSE(ZuraDuzav::isSynchedWithGameCenterLeaderboards());
  ZDHighScoreService::sendPendingHighScores("42", true, ZDDelegate(), ZDDelegate());
  ASSERT_TRUE(waitForCaller());
  pumpFor(0.3);
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:900"});
  EXPECT_TRUE(ZuraDuzav::isSynchedWithGameCenterLeaderboards());
}

TEST_F(OfflineRecords, WhatTheServerSaysNeverLowersAStoredPercentage) {
  struct Case {
    double stored;
    bool storedSynced;
    double fromServer;
    const char* row;
  };
  for (const Case& test : {Case{100.0, false, 0.0, "42|100.0|0|P"}, Case{100.0, false, 100.0, "42|100.0|10|S"},
                           Case{40.0, true, 60.0, "42|60.0|10|S"}, Case{60.0, true, 40.0, "42|60.0|5|S"}}) {
    SCOPED_TRACE(test.row);
    sql("DELETE FROM unlocked_achievements");
    if (test.storedSynced) {
      ZDAchievementService::synchUnlockedAchievement("7", "42", "5", ns::Date(1000), test.stored);
    } else {
      ZDAchievementService::localUpdateAchievement("7", "42", test.stored);
    }
    ZDAchievementService::synchUnlockedAchievement("7", "42", "10", ns::Date(2000), test.fromServer);
    EXPECT_EQ(progress("7"), std::vector<std::string>{test.row});
  }
}

TEST_F(OfflineRecords, AnAdoptionThatFailsKeepsTheDevicesRowsSaysSoAndTheNextLoginSendsThem) {
  goOnline();
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  defineBoard("1");
  define({definition("7", 10)});
  ZDAchievementService::localUpdateAchievement("7", "0", 100.0);
  score("0", "1", 700);
  for (const char* table : {"unlocked_achievements", "high_scores"}) {
    sql(std::string("CREATE TRIGGER refuse_") + table + " BEFORE DELETE ON " + table +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  testing::internal::CaptureStderr();
  ZDOfflineService::sharedInstance()->sendPendingData("42");
  pumpFor(0.3);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("The progress kept on the device could not be adopted by user 42: refused"), std::string::npos)
      << log;
  EXPECT_NE(log.find("The scores kept on the device could not be adopted by user 42: refused"), std::string::npos)
      << log;
  EXPECT_TRUE(recordTokens().empty());
  EXPECT_EQ(progress("7"), std::vector<std::string>{"0|100.0|0|P"}) << "nothing half moved";
  EXPECT_EQ(scoreRows("1", "0"), std::vector<std::string>{"700P"});

  sql("DROP TRIGGER refuse_unlocked_achievements; DROP TRIGGER refuse_high_scores");
  logInAndSend(2);
  EXPECT_EQ(unlocksReceived(), std::vector<std::string>{"7@100.000000"});
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:700"});
}

// Rows a start found whose claim could not be written (a full disk) keep the servers that start's
// evidence named: the next start, at another server, finds them again with nothing new in the
// keychain, and they still wait for the server whose login answers their user, which receives them.
TEST_F(OfflineRecords, RowsFoundByAStartWhoseClaimFailedKeepThatStartsServersForTheNext) {
  defineBoard("1");
  define({definition("7", 10)});
  const std::string standin = *ZDSettings::Instance()->getSetting("server-url").string();
  startAt(standin, {});
  ZuraDuzav::setUserApprovedRivez();
  loginAnswers("42");
  // What the previous release wrote for 42 after a downgrade, under the device's server.
  sql("INSERT INTO high_scores (user_id, leaderboard_id, score, server) VALUES (42, 1, 800, ''); "
      "INSERT INTO unlocked_achievements (user_id, achievement_definition_id, percent_complete, server) "
      "VALUES (42, 7, 100, '')");
  for (const char* table : {"unlocked_achievements", "high_scores"}) {
    sql(std::string("CREATE TRIGGER refuse_") + table + " BEFORE DELETE ON " + table +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  testing::internal::CaptureStderr();
  startAt(kOtherServer, {});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("The high scores that name no server cannot be given theirs: refused"),
            std::string::npos)
      << log;
  sql("DROP TRIGGER refuse_unlocked_achievements; DROP TRIGGER refuse_high_scores");

  startAt(kOtherServer, {});
  const std::string label = "unknown " + recordServer() + " " + kOtherServer;
  EXPECT_EQ(
      sql("SELECT DISTINCT server FROM high_scores UNION SELECT DISTINCT server FROM unlocked_achievements"),
      std::vector<std::string>{label});
  // Once written, that start's servers are spent: what a later start finds is labelled by its own.
  sql("INSERT INTO high_scores (user_id, leaderboard_id, score, server) VALUES (43, 1, 500, '')");
  startAt(kOtherServer, {});
  EXPECT_EQ(sql("SELECT server FROM high_scores WHERE user_id = 43"),
            std::vector<std::string>{std::string("unknown ") + kOtherServer});
  sql("DELETE FROM high_scores WHERE user_id = 43");

  startAt(standin, {});
  loginAnswers("42");
  logInAtTheStandin(2);
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:800"});
  EXPECT_EQ(unlocksReceived(), std::vector<std::string>{"7@100.000000"});
  EXPECT_EQ(ZDWaitingRecords::summary(), "");
}

// A store from before records knew their server (its account unowned): the signed-in user's rows
// wait, labelled with the server the keychain names, never given to another server's login; once the
// store's own server comes back (any port of the host the keychain named) they go to it when its
// login answers their user. The device's player's rows are the device's at once.
TEST_F(OfflineRecords, RowsOfAStoreThatNamesNoServerWaitForALoginAtTheServerItsKeychainNames) {
  stopServices();
  sql("DROP TABLE high_scores");
  sql("DELETE FROM table_versions WHERE name = 'high_scores'");
  sql("CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,score INTEGER DEFAULT 0,"
      "display_text TEXT DEFAULT NULL,custom_data TEXT DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL,blob BLOB "
      "DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score)); INSERT INTO table_versions VALUES ('high_scores', 3); "
      "INSERT INTO high_scores (user_id, leaderboard_id, score) VALUES (42, 1, 800), (0, 1, 600)");
  const ns::Value configured = ZDSettings::Instance()->getSetting("server-url");
  forgetTheServer();
  startServices();
  defineBoard("1");
  EXPECT_EQ(sql("SELECT user_id || '|' || quote(server) FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|''", "42|''"}))
      << "no start read the keychain yet";
  long long best = 0;
  EXPECT_FALSE(ZDHighScoreService::getPreviousHighScoreLocal(&best, "1"));

  // The first start names another server than the one whose keychain items the store kept.
  const std::vector<OAuthEarlierKeyedServer> keychain{OAuthEarlierKeyedServer("127.0.0.1")};
  startAt(kOtherServer, keychain);
  EXPECT_EQ(sql("SELECT user_id || '|' || quote(server) FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|''", "42|'unknown 127.0.0.1'"}));
  loginAnswers("42");
  ZDOfflineService::claimRecordsOfNoServer();
  EXPECT_EQ(sql("SELECT user_id || '|' || quote(server) FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|''", "42|'unknown 127.0.0.1'"}))
      << "never given to the other server, whose user 42 is another player";

  // The store's own server comes back, at the port it is served on now: its login answers 42.
  startAt(*configured.string(), keychain);
  EXPECT_EQ(sql("SELECT user_id || '|' || quote(server) FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|''", "42|'unknown 127.0.0.1'"}))
      << "until its login answers";
  loginAnswers("42");
  goOnline();
  ZuraDuzav::setSynchWithGameCenterLeaderboards(true);
  logInAndSend(1);
  EXPECT_EQ(sql("SELECT DISTINCT user_id || '|' || server FROM high_scores ORDER BY user_id"),
            std::vector<std::string>{"42|" + recordServer()});
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:800"}) << "the device's 600 is the worse";
}

// Rows the previous release wrote without a server go to a server only when its login answers the
// user they name, and only a server the previous release may have written them for: one it signed in
// at since, one it started at where it signed its user out, else the account's own. A second host it
// only started at (a mistyped URL) holds nothing back, nor does a second server it signed in at; the
// same number at another server is another player; a stranger it made here in place of the player's
// own gives its records to the account the login settles on.
TEST_F(OfflineRecords, RecordsNamingNoServerGoOnlyWhereALoginAnsweringTheirUserProvesThem) {
  defineBoard("1");
  define({definition("7", 10)});
  const ns::Value standin = ZDSettings::Instance()->getSetting("server-url");
  const std::string server = recordServer();
  ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
  auto token = [](const char* host) { return OAuthEarlierKeyedServer(host); };
  auto started = [](const char* host) { return OAuthEarlierKeyedServer(host, false); };
  const struct {
    const char* name;
    bool previousReleasesStore;  // written by that release alone: no start of this build recorded anything
    const char* previousUser;    // the user the previous release left signed in, and wrote the rows for
    const char* rowsUser;
    std::vector<OAuthEarlierKeyedServer> keychain;
    std::vector<std::string> ownTokens;
    std::string label;  // of the rows, after the start
    std::string waits;  // what the start says waits ("": nothing)
    bool sent;          // to this server, once its login answered 42
  } cases[] = {
      {"a second host it only started at",
       true,
       "42",
       "42",
       {token("127.0.0.1"), started("localhost")},
       {},
       "unknown 127.0.0.1",
       "1 score and 1 achievement wait for user 42's login at 127.0.0.1",
       true},
      {"two servers it signed in at",
       true,
       "42",
       "42",
       {token("127.0.0.1"), token("localhost")},
       {},
       "unknown 127.0.0.1 localhost",
       "1 score and 1 achievement wait for user 42's login at 127.0.0.1 or localhost",
       true},
      {"the same number signed in at another server",
       false,
       "42",
       "42",
       {token("localhost")},
       {},
       "unknown localhost",
       "1 score and 1 achievement wait for user 42's login at localhost",
       false},
      {"the same number, signed out there",
       false,
       "0",
       "42",
       {started("localhost")},
       {},
       "unknown localhost",
       "1 score and 1 achievement wait for user 42's login at localhost",
       false},
      {"a start at a mistyped server", false, "42", "42", {started("localhost")}, {}, server, "", true},
      {"a stranger made here in place of 42",
       false,
       "1002",
       "1002",
       {token("127.0.0.1")},
       {server},
       "unknown 127.0.0.1",
       "1 score and 1 achievement wait for user 1002's login at 127.0.0.1",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The account of this server, 42, approved the service and signed in.
    startAt(*standin.string(), {});
    ZuraDuzav::setUserApprovedRivez();
    loginAnswers("42");
    sql("DELETE FROM high_scores; DELETE FROM unlocked_achievements");
    server_.clearRequests();
    if (c.previousReleasesStore) forgetTheServer();
    // What the previous release did: its signed-in user, and the rows it wrote for `rowsUser`.
    auto user = ns::make<ZDUser>();
    user->setResourceId(c.previousUser);
    store.setObject(ns::Value(user->encodeWithCoder()), ZuraDuzavUserOptionLocalUser);
    sql(std::string("INSERT INTO high_scores (user_id, leaderboard_id, score) VALUES (") + c.rowsUser +
        ", 1, 800); INSERT INTO unlocked_achievements (user_id, achievement_definition_id, percent_complete) "
        "VALUES (" +
        c.rowsUser + ", 7, 100)");
    testing::internal::CaptureStderr();
    startAt(*standin.string(), c.keychain, c.ownTokens);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sql("SELECT DISTINCT server FROM high_scores UNION SELECT DISTINCT server FROM "
                  "unlocked_achievements"),
              std::vector<std::string>{c.label});
    EXPECT_EQ(ZDWaitingRecords::summary(), c.waits);
    if (!c.waits.empty()) {
      EXPECT_NE(log.find("ZDOfflineService: " + c.waits), std::string::npos) << log;
    }

    // This server's login answers 42.
    loginAnswers("42");
    goOnline();
    ZuraDuzav::setSynchWithGameCenterAchievements(true);
    ZuraDuzav::setSynchWithGameCenterLeaderboards(true);
    if (c.sent) {
      const size_t batchesBefore = server_.highScoreBatches().size();
      logInAndSend(2);
      const auto batches = server_.highScoreBatches();
      ASSERT_EQ(batches.size(), batchesBefore + 1);
      ASSERT_EQ(batches.back().size(), 1u);
      EXPECT_EQ(batches.back()[0].at("leaderboard_id") + ":" + batches.back()[0].at("score"), "1:800");
      EXPECT_EQ(unlocksReceived(), std::vector<std::string>{"7@100.000000"});
      EXPECT_EQ(sql("SELECT DISTINCT user_id || '|' || server FROM high_scores UNION SELECT DISTINCT user_id "
                    "|| '|' "
                    "|| server FROM unlocked_achievements"),
                std::vector<std::string>{"42|" + server})
          << "nothing kept for an account the device will not sign in as";
      EXPECT_EQ(ZDWaitingRecords::summary(), "");
    } else {
      ZDOfflineService::sharedInstance()->sendPendingData("42");
      pumpFor(0.3);
      EXPECT_TRUE(recordTokens().empty());
      EXPECT_EQ(sql("SELECT DISTINCT server FROM high_scores"), std::vector<std::string>{c.label});
      EXPECT_EQ(ZDWaitingRecords::summary(), c.waits);
    }
  }
}

// A player of the previous release started without a server: what it earns game after game is kept
// once under the unknown server, read back as its own (one notice, the points once, the best score),
// and the first start that knows the server claims it for that server, which receives it once.
TEST_F(OfflineRecords,
       RecordsMadeWhileTheServerIsUnknownAreKeptOnceAsTheUsersAndGoToTheServerThatClaimsThem) {
  const ns::Value configured = ZDSettings::Instance()->getSetting("server-url");
  stopServices();
  forgetTheServer();
  startServices();
  defineBoard("1");
  ZDAchievementService::storeAchievementDefinitions({definition("7", 10)});
  const uint32_t pointsBefore = ZuraDuzav::localUser()->gamerScore();
  for (int game = 0; game < 3; ++game) {
    score("42", "1", 3);
    ZDAchievementService::updateAchievement("7", 100.0, true);
  }
  pumpFor(0.3);
  EXPECT_EQ(records(), (std::vector<std::string>{"'unknown'|42|1:3P", "'unknown'|42|7@100.0P"}));
  EXPECT_TRUE(ZDAchievement::achievement("7")->isUnlocked());
  EXPECT_EQ(ZuraDuzav::localUser()->gamerScore(), pointsBefore + 10);
  long long best = 0;
  EXPECT_TRUE(ZDHighScoreService::getPreviousHighScoreLocal(&best, "1"));
  EXPECT_EQ(best, 3);
  size_t notices = 0;
  for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
    notices += call.operation == "showAchievementNotice" ? 1 : 0;
  }
  EXPECT_EQ(notices, 1u);

  // The next start knows the server: the records wait for its login, which answers their user.
  startAt(*configured.string(), {});
  EXPECT_EQ(records(),
            (std::vector<std::string>{"'unknown standin'|42|1:3P", "'unknown standin'|42|7@100.0P"}));
  loginAnswers("42");
  logInAtTheStandin(2);
  EXPECT_EQ(records(), (std::vector<std::string>{"'standin'|42|1:3S", "'standin'|42|7@100.0S"}));
  EXPECT_EQ(unlocksReceived(), std::vector<std::string>{"7@100.000000"});
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:3"});
}

// Rows that name no server of their own (a user's rows under the unknown server, or the device's ""
// where the previous release, run again after an upgrade, wrote or adopted them) are claimed row by
// row by the account's server, and rows that name a server as an earlier build spelt its origin by
// that server as its origin is written now, a clash merged as a login's adoption merges it: one row per key,
// the better score pending by the board's order (an equal one pending when either row was: the previous
// release marks a score equal to a pending one known), the higher percentage (known at an equal one
// when either row was).
TEST_F(OfflineRecords, RowsOfNoServerOfTheirOwnAreClaimedRowByRowAndMergedIntoTheServersOwn) {
  accountBelongsTo(recordServer());
  defineBoard("1");
  scores_test::BoardRules lowerIsBetter;
  lowerIsBetter.descending = false;
  defineBoard("2", lowerIsBetter);
  const std::string own = "'" + recordServer() + "'";
  // The server as an earlier build keyed it, its URL written with "127.1".
  std::string respelt = own;
  respelt.replace(respelt.find("127.0.0.1"), 9, "127.1");
  struct Case {
    const char* name;
    std::string
        ownRow;  // the server's row, "" for none: VALUES of (server, user, board or id, value, synced)
    std::string claimedRow;  // the row naming no server of its own, as the same VALUES
    std::vector<std::string> after;
  };
  const std::vector<Case> scoreCases = {
      {"the same score, known",
       "(" + own + ", 42, 1, 3, 1000)",
       "('unknown', 42, 1, 3, 2000)",
       {"'standin'|42|1:3S"}},
      {"the same score, pending",
       "(" + own + ", 42, 1, 3, NULL)",
       "('', 42, 1, 3, 1000)",
       {"'standin'|42|1:3P"}},
      {"the same score, pending here",
       "(" + own + ", 42, 1, 3, 1000)",
       "('', 42, 1, 3, NULL)",
       {"'standin'|42|1:3P"}},
      {"a better one",
       "(" + own + ", 42, 1, 5, NULL)",
       "('', 42, 1, 7, NULL)",
       {"'standin'|42|1:5S", "'standin'|42|1:7P"}},
      {"a worse one",
       "(" + own + ", 42, 1, 5, NULL)",
       "('unknown', 42, 1, 4, NULL)",
       {"'standin'|42|1:4S", "'standin'|42|1:5P"}},
      {"better where lower is",
       "(" + own + ", 42, 2, 5, NULL)",
       "('unknown', 42, 2, 4, NULL)",
       {"'standin'|42|2:4P", "'standin'|42|2:5S"}},
      {"no clash", "", "('', 42, 1, 3, NULL)", {"'standin'|42|1:3P"}},
      {"the device's", "", "('', 0, 1, 3, NULL)", {"''|0|1:3P"}},
      {"the server spelt otherwise",
       "(" + own + ", 42, 1, 3, 1000)",
       "(" + respelt + ", 42, 1, 3, NULL)",
       {"'standin'|42|1:3P"}},
      {"another server spelt otherwise",
       "",
       "('https://other.test.', 42, 1, 3, NULL)",
       {"'https://other.test'|42|1:3P"}},
  };
  const std::vector<Case> unlockCases = {
      {"a higher percentage",
       "(" + own + ", 42, 7, 50, 1000)",
       "('unknown', 42, 7, 100, NULL)",
       {"'standin'|42|7@100.0P"}},
      {"a lower one", "(" + own + ", 42, 7, 100, NULL)", "('', 42, 7, 60, 1000)", {"'standin'|42|7@100.0P"}},
      {"the same, known",
       "(" + own + ", 42, 7, 100, NULL)",
       "('', 42, 7, 100, 1000)",
       {"'standin'|42|7@100.0S"}},
      {"no clash", "", "('unknown', 42, 7, 100, 1000)", {"'standin'|42|7@100.0S"}},
      {"the server spelt otherwise",
       "(" + own + ", 42, 7, 50, 1000)",
       "(" + respelt + ", 42, 7, 100, NULL)",
       {"'standin'|42|7@100.0P"}},
  };
  const struct {
    const char* insert;
    const std::vector<Case>& cases;
  } tables[] = {
      {"INSERT INTO high_scores (server, user_id, leaderboard_id, score, server_sync_at) VALUES ", scoreCases},
      {"INSERT INTO unlocked_achievements (server, user_id, achievement_definition_id, percent_complete, "
       "server_sync_at) VALUES ",
       unlockCases},
  };
  for (const auto& table : tables) {
    for (const Case& c : table.cases) {
      SCOPED_TRACE(c.name);
      stopServices();
      sql("DELETE FROM high_scores; DELETE FROM unlocked_achievements");
      for (const std::string& row : {c.ownRow, c.claimedRow}) {
        if (!row.empty()) sql(table.insert + row);
      }
      startAsAClientStart();
      EXPECT_EQ(records(), c.after);
    }
  }
}

// The previous release, run again for a while, writes into this layout without naming the server:
// its pending score goes to the account's server at the next start of this release, once, beside what
// it already had; the user-only keys it built again do not let one server's row replace another's.
TEST_F(OfflineRecords, WhatThePreviousReleaseWroteAfterAnUpgradeIsClaimedAndSent) {
  accountBelongsTo(recordServer());
  goOnline();
  defineBoard("1");
  define({definition("7", 10), definition("8", 10)});
  score("42", "1", 3, ns::Date(1000));
  ZDAchievementService::synchUnlockedAchievement("7", "42", "10", ns::Date(1000), 100.0);
  stopServices();
  // Its statements as it ran them: its unique index of progress by user alone, a score it kept twice
  // (once known, once pending under its own key), a better one pending and a new unlock.
  sql("CREATE UNIQUE INDEX IF NOT EXISTS unlocked_achievements_index ON unlocked_achievements "
      "(achievement_definition_id, user_id); "
      "INSERT OR IGNORE INTO high_scores (user_id, leaderboard_id, score, server_sync_at) VALUES (42, 1, 3, "
      "2000); "
      "INSERT OR IGNORE INTO high_scores (user_id, leaderboard_id, score) VALUES (42, 1, 5); "
      "REPLACE INTO unlocked_achievements (achievement_definition_id, user_id, percent_complete, created_at) "
      "VALUES (8, 42, 100, 2000)");
  startAsAClientStart();
  EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE name = 'unlocked_achievements_index'"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(records(), (std::vector<std::string>{"'standin'|42|1:3S", "'standin'|42|1:5P",
                                                 "'standin'|42|7@100.0S", "'standin'|42|8@100.0P"}));
  // Another server's progress on the same achievement stays beside it.
  accountBelongsTo(kOtherServer);
  ZDAchievementService::localUpdateAchievement("7", "42", 100.0);
  accountBelongsTo(recordServer());
  EXPECT_EQ(sql("SELECT count(*) FROM unlocked_achievements WHERE achievement_definition_id = 7"),
            std::vector<std::string>{"2"});

  logInAtTheStandin(2);
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:5"});
  EXPECT_EQ(unlocksReceived(), std::vector<std::string>{"8@100.000000"});
}

}  // namespace
