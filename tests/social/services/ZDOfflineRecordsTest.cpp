// Whose the offline records are, checked by what the stand-in receives (achievement and percentage,
// board and score, the token): a record made for one server's user goes to that server only; a
// login adopts the device's records row by row, merging a clash under the table's key; a catch-up
// never lowers an unlock nor sends again what is on its way; a failed adoption loses nothing and
// says so; and rows of an older store that knew no server wait for the server its account belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/foundation/oauth/OAuthEarlierKeyedServer.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/offline/ZDOfflineService.h"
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
  logIn("42");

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

// A store from before records knew their server (its account unowned): the signed-in user's rows
// wait, neither read nor sent, until the account logic settles whose account the store is. Put aside
// for the server the keychain names, they stay unlabelled under another server; when that server
// comes back (any port of the host the keychain named) they are its. The device's player's rows are
// the device's at once.
TEST_F(OfflineRecords, RowsOfAStoreThatNamesNoServerWaitForTheServerItsAccountBelongsTo) {
  stopServices();
  sql("DROP TABLE high_scores");
  sql("DELETE FROM table_versions WHERE name = 'high_scores'");
  sql("CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,score INTEGER DEFAULT 0,"
      "display_text TEXT DEFAULT NULL,custom_data TEXT DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL,blob BLOB "
      "DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score)); INSERT INTO table_versions VALUES ('high_scores', 3); "
      "INSERT INTO high_scores (user_id, leaderboard_id, score) VALUES (42, 1, 800), (0, 1, 600)");
  ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
  store.removeObjectForKey(ZuraDuzavUserOptionAccountServer);
  const ns::Value configured = ZDSettings::Instance()->getSetting("server-url");
  startServices();
  defineBoard("1");
  EXPECT_EQ(sql("SELECT user_id || '|' || quote(server) FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|''", "42|NULL"}))
      << "no account settled yet: the configured server is not taken for the store's";
  long long best = 0;
  EXPECT_FALSE(ZDHighScoreService::getPreviousHighScoreLocal(&best, "1"));

  // The first start names another server than the one whose keychain items the store kept.
  stopServices();
  const OAuthEarlierKeyedServer keychainServer("127.0.0.1");
  ZDSettings::Instance()->setSetting(std::string(kOtherServer) + "/", "server-url");
  ZDServerAccounts::keepWithServer(store, *ns::URL::URLWithString(kOtherServer), {keychainServer});
  startServices();
  EXPECT_EQ(sql("SELECT user_id || '|' || quote(server) FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|''", "42|NULL"}))
      << "never given to the other server";

  // The store's own server comes back, at the port it is served on now.
  stopServices();
  ZDSettings::Instance()->setSetting(configured, "server-url");
  ZDServerAccounts::keepWithServer(store, *ns::URL::URLWithString(*configured.string()), {});
  startServices();
  EXPECT_EQ(sql("SELECT user_id || '|' || server FROM high_scores ORDER BY user_id"),
            (std::vector<std::string>{"0|", "42|" + recordServer()}));
  goOnline();
  ZuraDuzav::setSynchWithGameCenterLeaderboards(true);
  logInAndSend(1);
  EXPECT_EQ(scoresReceived(), std::vector<std::string>{"1:800"}) << "the device's 600 is the worse";
}

}  // namespace
