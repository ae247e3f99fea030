// The offline service: the tables of a new database as the sqlite3 tool reads them, the bundle's
// offline configuration (boards, achievements, the game's profile) read once per file change,
// migrations of databases that Python's sqlite3 wrote at older versions, a database that cannot be
// opened, the formatted application version and the bootstrap's synchronisation dates.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/plat/files/FileContents.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/offline/ZDOffline.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDScoresFixture.h"
#include "tests/support/TestDocuments.h"

namespace {

using scores_test::ScoresFixture;

// Board 11 sorts descending and board 12 ascending, and the aggregation pairs 11 with 12. The
// profile stands before the offline section, so a file cut late still holds a whole profile
// element. The version bounds have the zero-padded form that formatAppVersion produces.
constexpr const char* kConfiguration = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <game_profile_page_info><id>901</id></game_profile_page_info>
  <offline>
    <leaderboards>
      <leaderboard><id>11</id><name>Free kicks</name><active>true</active><visible>true</visible>
        <descending_sort_order>true</descending_sort_order><start_version>0001.00.00</start_version>
        <end_version>0099.00.00</end_version></leaderboard>
      <leaderboard><id>12</id><name>Fastest</name><active>true</active><visible>true</visible>
        <descending_sort_order>false</descending_sort_order><start_version>0001.00.00</start_version>
        <end_version>0099.00.00</end_version></leaderboard>
    </leaderboards>
    <leaderboard_aggregations>
      <leaderboard_aggregation><aggregate_leaderboard_id>11</aggregate_leaderboard_id>
        <leaderboard_pushing_changes_id>12</leaderboard_pushing_changes_id></leaderboard_aggregation>
    </leaderboard_aggregations>
    <achievements>
      <achievement><id>21</id><title>First goal</title><gamerscore>10</gamerscore><position>1</position>
        <start_version>0001.00.00</start_version><end_version>0099.00.00</end_version></achievement>
    </achievements>
  </offline>
</resources>
)";

// Every connection opened while it lives gets an authorizer that refuses the actions `refuses` names
// (SQLite's action code and its first argument): a seam for a statement that fails where a full disk
// or another refusal would make it fail.
class RefusingAuthorizer {
 public:
  using Rule = std::function<bool(int action, const char* first)>;
  // SQLite runs a registered extension only for connections opened afterwards, so the object has
  // to exist before the services start. The rule is stored first, so that no new connection can
  // meet the authorizer with an earlier rule.
  explicit RefusingAuthorizer(Rule refuses) {
    rule() = std::move(refuses);
    // SQLite declares the entry point as a function without arguments but calls it with the
    // connection, an error pointer and its routines, hence the cast. The destructor must pass the
    // same pointer for the cancellation to find it.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
  }
  ~RefusingAuthorizer() {
    // Cancelling affects later connections only; one that is still open keeps its authorizer.
    // Clearing the rule makes that authorizer allow everything from then on.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install));
    rule() = nullptr;
  }
  // The registration and the rule are shared by the whole process, so the end of a copy would
  // switch off the refusals of the object it was copied from.
  RefusingAuthorizer(const RefusingAuthorizer&) = delete;
  RefusingAuthorizer& operator=(const RefusingAuthorizer&) = delete;

  // SQLite passes a null first argument for some actions, and strcmp may not be given one.
  static bool is(const char* text, const char* expected) {
    return text != nullptr && std::strcmp(text, expected) == 0;
  }

 private:
  // A function-local static lets the plain callbacks reach the rule without user data. There is
  // one for the process, so a second living authorizer would replace the first one's rule.
  static Rule& rule() {
    static Rule current;
    return current;
  }
  // Any result other than SQLITE_OK would make the opening of the connection itself fail, and not
  // just the statements the rule names.
  static int install(sqlite3* database, char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(database, &decide, nullptr);
    return SQLITE_OK;
  }
  // SQLite asks while it compiles a statement, so a refused one fails to prepare with "not
  // authorized" and never runs a step. The check for an empty rule comes first because calling an
  // empty std::function throws.
  static int decide(void*, int action, const char* first, const char*, const char*, const char*) {
    return rule() && rule()(action, first) ? SQLITE_DENY : SQLITE_OK;
  }
};

// How often the part occurs in the text.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The tests work around the life of a connection: stop the services, replace the database or the
// configuration, start them again and look at the result with sql(). Replacing a file while the
// services run would leave them on the old one.
class OfflineService : public ScoresFixture {
 protected:
  std::filesystem::path configurationPath() const { return folder_ / "bundle" / "zuraduzav_offline_config.xml"; }

  void writeConfiguration(const std::string& text, time_t modified) const {
    // The temporary stream is closed at the end of this statement, before utime runs. A stream
    // still open would flush later and move the modification time to the present.
    std::ofstream(configurationPath()) << text;
    // The date is set by hand because the service tells configurations apart by their modification
    // time in whole seconds; two writes within one second could otherwise look like the same file.
    struct utimbuf times {modified, modified};
    // A failed ASSERT returns from this helper only; the test that called it goes on with its
    // failure recorded.
    ASSERT_EQ(utime(configurationPath().c_str(), &times), 0);
  }

  // The steps that belong to a start, such as the migrations and the reading of the configuration,
  // run again on the files as they are now.
  void restart() {
    stopServices();
    startServices();
  }

  // The database the previous release's own build left (tests/fixtures/previous-release): every
  // table of its layout, high scores keyed by user alone, user 1001's classic score of 3 waiting.
  void usePreviousReleaseDatabase() {
    // The services let go of their database before its file is replaced.
    stopServices();
    // copy_file without options refuses to overwrite, so an existing file has to go first; the
    // folder is created because copy_file does not create it.
    std::filesystem::remove(databasePath());
    std::filesystem::create_directories(databasePath().parent_path());
    std::filesystem::copy_file(std::filesystem::path(TEST_SOURCE_DIR) /
                                   "tests/fixtures/previous-release/logged-in-player/rivez_offline",
                               databasePath());
  }

  // A start over the previous release's database while `refuses` holds: the migration fails, which
  // the log says once (`said`), and the run keeps a score in the layout the file has, and reads it,
  // with no statement that names a column the table lacks. The next start migrates every row.
  void expectAStartToKeepTheLayoutItHad(const RefusingAuthorizer::Rule& refuses, const std::string& said) {
    // The old file must be in place before the authorizer and the start, since the migration is
    // attempted while the services start.
    usePreviousReleaseDatabase();
    {
      // The inner block bounds the refusals: the services start and stop within it, so the second
      // start below opens its connection without an authorizer.
      const RefusingAuthorizer refusing(refuses);
      testing::internal::CaptureStderr();
      startServices();
      defineBoard("7");
      // It starts as false, so the true expected below can only have been set by the post.
      bool submit = false;
      EXPECT_TRUE(post("7", 950, &submit));
      EXPECT_TRUE(submit);
      long long best = 0;
      EXPECT_TRUE(ZDHighScoreService::getPreviousHighScoreLocal(&best, "7"));
      EXPECT_EQ(best, 950);
      const std::string log = testing::internal::GetCapturedStderr();
      // Exactly one report is expected: none would hide the failed migration, and two would mean
      // that it was reported again during the same run.
      EXPECT_EQ(occurrences(log, said), 1u) << log;
      EXPECT_EQ(log.find("no column"), std::string::npos) << log;
      EXPECT_EQ(log.find("no such column"), std::string::npos) << log;
      // The query names only columns that the old layout has too. User 1001's row is the one the
      // file came with, and 42's is the score just posted.
      EXPECT_EQ(sql("SELECT user_id, leaderboard_id, score FROM high_scores ORDER BY user_id"),
                (std::vector<std::string>{"42|7|950", "1001|340083|3"}))
          << "kept in the layout the file has, without servers";
      stopServices();
    }
    // Nothing is refused any more, so the migration that failed above now has to carry over both
    // the old row and the one added during the failed run.
    startAsAClientStart();
    // User 42's score is the proven account's; user 1001's waits for a login at the server that
    // answers 1001.
    const std::string server = "'" + recordServer() + "'";
    EXPECT_EQ(
        scoresWithServers(),
        (std::vector<std::string>{"42|7|950|" + server, "1001|340083|3|'unknown " + recordServer() + "'"}));
  }

  std::vector<std::string> scoresWithServers() const {
    // quote() keeps a NULL server and an empty one apart: the first prints as NULL, the second as
    // ''. Plain concatenation with a NULL would turn the whole row into NULL.
    return sql(
        "SELECT user_id || '|' || leaderboard_id || '|' || score || '|' || quote(server) FROM high_scores "
        "ORDER BY user_id, score");
  }

  // Runs a Python script with the database path as its argument.
  void python(const std::string& script) const {
    // The script goes through a file, so its own quotes and line breaks need no shell escaping;
    // only the two paths are quoted on the command line.
    const std::filesystem::path file = folder_ / "make_database.py";
    std::ofstream(file) << script;
    // Python's sqlite3.connect creates a missing file but not a missing folder.
    std::filesystem::create_directories(databasePath().parent_path());
    const std::string command = "/usr/bin/python3 '" + file.string() + "' '" + databasePath().string() + "'";
    // A script that raises ends with a non-zero status, so a database that was only half prepared
    // is reported here.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
};

// SQLite keeps the text of a CREATE statement, spacing included, so these comparisons are exact to
// the character: the doubled spaces after start_version and end_version belong to the expected
// text.
TEST_F(OfflineService, ANewDatabaseHoldsEveryTableAtItsVersionWithTheSchemaAsWritten) {
  startServices();
  EXPECT_EQ(sql("SELECT name, version FROM table_versions ORDER BY name"),
            (std::vector<std::string>{"achievement_definitions|3", "high_scores|4", "leaderboard_aggregations|1",
                                      "leaderboards|1", "table_versions|1", "unlocked_achievements|4", "users|1"}));
  // The tool prints each object's statement as the client wrote it, less "IF NOT EXISTS".
  EXPECT_EQ(
      sql("SELECT sql FROM sqlite_master WHERE name = 'high_scores'"),
      std::vector<std::string>{
          "CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,score INTEGER "
          "DEFAULT 0,display_text TEXT DEFAULT NULL,custom_data TEXT DEFAULT NULL,server_sync_at INTEGER "
          "DEFAULT NULL,blob BLOB DEFAULT NULL,server TEXT NOT NULL DEFAULT '',UNIQUE(server, "
          "leaderboard_id, "
          "user_id, score))"});
  EXPECT_EQ(sql("SELECT sql FROM sqlite_master WHERE name = 'leaderboards'"),
            std::vector<std::string>{
                "CREATE TABLE leaderboards(id INTEGER NOT NULL,name TEXT DEFAULT NULL,descending_sort_order "
                "INTEGER DEFAULT 0,active INTEGER DEFAULT 0,is_aggregate INTEGER DEFAULT 0,visible INTEGER "
                "DEFAULT 0,allow_posting_lower_scores INTEGER DEFAULT 0,start_version  TEXT DEFAULT "
                "NULL,end_version  TEXT DEFAULT NULL,server_sync_at  INTEGER DEFAULT NULL)"});
  EXPECT_EQ(sql("SELECT sql FROM sqlite_master WHERE name = 'leaderboard_aggregations'"),
            std::vector<std::string>{
                "CREATE TABLE leaderboard_aggregations(aggregate_leaderboard_id INTEGER NOT "
                "NULL,leaderboard_pushing_changes_id INTEGER NOT NULL,server_sync_at INTEGER DEFAULT NULL)"});
  // The indexes SQLite makes by itself for UNIQUE constraints have a NULL statement, and the first
  // condition leaves them out. The tables of users and achievements are excluded by name.
  EXPECT_EQ(sql("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name != 'users' "
                "AND tbl_name NOT LIKE '%achievement%' ORDER BY name"),
            (std::vector<std::string>{
                "CREATE INDEX high_scores_index ON high_scores (server, user_id, leaderboard_id)",
                "CREATE UNIQUE INDEX leaderboard_aggregations_index ON leaderboard_aggregations "
                "(aggregate_leaderboard_id,leaderboard_pushing_changes_id)",
                "CREATE UNIQUE INDEX leaderboards_index ON leaderboards (id)"}));
}

// The boards, the achievements and the game's profile: what a player who never reaches a server
// has, so none of it counts as a user's synchronisation.
TEST_F(OfflineService, TheConfigurationFillsTheBoardsAchievementsAndProfileOnceAndAgainWhenTheFileChanges) {
  writeConfiguration(kConfiguration, 1700000000);
  startServices();
  // The last column prints 1 where server_sync_at is NULL, so a board from the configuration does
  // not pass for one a server sent.
  EXPECT_EQ(sql("SELECT id, name, descending_sort_order, server_sync_at IS NULL FROM leaderboards ORDER BY id"),
            (std::vector<std::string>{"11|Free kicks|1|1", "12|Fastest|0|1"}));
  // The row ends in a bar because its third column, server_sync_at, is NULL and prints as nothing.
  EXPECT_EQ(sql("SELECT * FROM leaderboard_aggregations"), std::vector<std::string>{"11|12|"});
  EXPECT_EQ(sql("SELECT id, title, gamerscore, position, start_version, end_version FROM achievement_definitions"),
            std::vector<std::string>{"21|First goal|10|1|0001.00.00|0099.00.00"});
  EXPECT_TRUE(sql("SELECT * FROM unlocked_achievements_synch_date").empty());
  EXPECT_TRUE(sql("SELECT * FROM unlocked_achievements").empty());
  ASSERT_TRUE(ZuraDuzav::localGameProfileInfo());
  EXPECT_EQ(ZuraDuzav::localGameProfileInfo()->resourceId(), std::optional<std::string>("901"));
  // The file's modification time is kept as a version in table_versions, and it is what the next
  // start compares with.
  EXPECT_EQ(sql("SELECT version FROM table_versions WHERE name = 'offline_config_file_date'"),
            std::vector<std::string>{"1700000000"});

  // Emptying the tables makes a second reading visible: with the date unchanged the rows must stay
  // away, although the file still lists them.
  sql("DELETE FROM leaderboards");
  sql("DELETE FROM achievement_definitions");
  restart();
  EXPECT_TRUE(sql("SELECT id FROM leaderboards").empty()) << "the same file is not read twice";
  EXPECT_TRUE(sql("SELECT id FROM achievement_definitions").empty());

  // The text is the same and only the date moves, by 100 seconds, which shows that the date and
  // not the content decides whether the file is read.
  writeConfiguration(kConfiguration, 1700000100);
  restart();
  EXPECT_EQ(sql("SELECT id FROM leaderboards ORDER BY id"), (std::vector<std::string>{"11", "12"}));
  EXPECT_EQ(sql("SELECT id FROM achievement_definitions"), std::vector<std::string>{"21"});
  EXPECT_EQ(sql("SELECT version FROM table_versions WHERE name = 'offline_config_file_date'"),
            std::vector<std::string>{"1700000100"});
}

// A configuration caught cut short (a bundle copied in part) stores nothing, not even what came
// before the cut, and is read again at the next start.
TEST_F(OfflineService, AConfigurationCutShortStoresNothingAndIsReadAgainWhenWhole) {
  for (const std::string& cut : test_replies::CutShortForms(kConfiguration)) {
    SCOPED_TRACE(cut.size());
    stopServices();
    std::filesystem::remove(databasePath());
    // The profile lives in the process and not in the database, so deleting the file does not
    // reset it. Starting from 900 shows whether a cut file put its own 901 in place.
    auto earlier = ns::make<ZDGameProfilePageInfo>();
    earlier->setResourceId("900");
    ZuraDuzav::setLocalGameProfileInfo(earlier);
    // Each form begins with a new database, so nothing from the previous round can answer for this
    // one.
    writeConfiguration(cut, 1700000000);
    testing::internal::CaptureStderr();
    startServices();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        test_replies::Occurrences(log,
                                  "zuraduzav_offline_config.xml is cut short or garbled; nothing of it is "
                                  "stored"),
        1u)
        << log;
    EXPECT_TRUE(sql("SELECT id FROM leaderboards").empty());
    EXPECT_TRUE(sql("SELECT id FROM achievement_definitions").empty());
    ASSERT_TRUE(ZuraDuzav::localGameProfileInfo());
    EXPECT_EQ(ZuraDuzav::localGameProfileInfo()->resourceId(), std::optional<std::string>("900"));
    // The date must not be recorded for a file that was refused; otherwise the whole file written
    // below with the same date would count as already read.
    EXPECT_TRUE(sql("SELECT version FROM table_versions WHERE name = 'offline_config_file_date'").empty());

    // The date is deliberately that of the cut file. It is read all the same because the refused
    // reading left no date behind.
    writeConfiguration(kConfiguration, 1700000000);
    restart();
    EXPECT_EQ(sql("SELECT id FROM leaderboards ORDER BY id"), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(sql("SELECT id FROM achievement_definitions"), std::vector<std::string>{"21"});
  }
}

// Each older layout, the previous release's (version 3) among them, ends keyed by server: the signed-in
// user's rows belong to the server the store was written for, the device's player's to the device.
TEST_F(OfflineService, OlderHighScoreTablesMigrateWithTheirRows) {
  // One older layout: the version recorded in table_versions and the statement that creates the
  // table. The two have to agree, since the migration starts from the recorded version.
  struct Case {
    int version;
    const char* createTable;
  };
  for (const Case& older :
       {Case{1, "CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,"
                "score INTEGER DEFAULT 0,server_sync_at INTEGER DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score))"},
        Case{2, "CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,"
                "score INTEGER DEFAULT 0,display_text TEXT DEFAULT NULL,custom_data TEXT DEFAULT NULL,"
                "server_sync_at INTEGER DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score))"},
        Case{3, "CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,score "
                "INTEGER DEFAULT 0,display_text TEXT DEFAULT NULL,custom_data TEXT DEFAULT NULL,server_sync_at "
                "INTEGER DEFAULT NULL,blob BLOB DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score))"}}) {
    SCOPED_TRACE(older.version);
    stopServices();
    std::filesystem::remove(databasePath());
    // Each database gets three rows on board 7: user 42's 900 without a synchronisation time, 42's
    // 800 with one, and user 0's 900. The insert names only the four columns that all three
    // layouts share.
    python(std::string("import sqlite3, sys\n"
                       "db = sqlite3.connect(sys.argv[1])\n"
                       "db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,"
                       "UNIQUE(name))')\n"
                       "db.execute(\"INSERT INTO table_versions VALUES ('high_scores', ") +
           std::to_string(older.version) + ")\")\ndb.execute('" + older.createTable +
           "')\n"
           "db.execute('CREATE INDEX high_scores_index ON high_scores (user_id, leaderboard_id)')\n"
           "for row in [(42, 7, 900, None), (42, 7, 800, 1600000000), (0, 7, 900, None)]:\n"
           "    db.execute('INSERT INTO high_scores (user_id, leaderboard_id, score, server_sync_at) VALUES "
           "(?, ?, ?, ?)', row)\n"
           "db.commit()\n");
    startAsAClientStart();
    // Ordering by cid gives the columns in table order, which must come out the same whichever
    // version the migration started from.
    EXPECT_EQ(sql("SELECT name FROM pragma_table_info('high_scores') ORDER BY cid"),
              (std::vector<std::string>{"user_id", "leaderboard_id", "score", "display_text", "custom_data",
                                        "server_sync_at", "blob", "server"}));
    // User 0's server is the empty text, so its row ends in a bar, while both of user 42's rows
    // carry the recorded server.
    EXPECT_EQ(sql("SELECT user_id || '|' || score || '|' || server FROM high_scores ORDER BY user_id, score"),
              (std::vector<std::string>{"0|900|", "42|800|" + recordServer(), "42|900|" + recordServer()}));
    // The row with a synchronisation time reads as S and the one without as P, so the migration
    // kept that difference: 800 was sent, 900 still waits.
    EXPECT_EQ(scoreRows("7"), (std::vector<std::string>{"800S", "900P"}));
    EXPECT_EQ(ZDOfflineService::getTableVersion("high_scores"), 4);
    // The type condition keeps high_scores_index out of the count. What is left would be a helper
    // table that a migration step failed to remove.
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE name LIKE 'high_scores_%' AND type = 'table'"),
              std::vector<std::string>{"0"});
  }
}

// A re-keying step that cannot have its transaction does not run: a refusal between its steps would
// otherwise leave no table of scores. The table stays as it was, said once; the run keeps what it
// makes in it and reads it, with no statement that fails to prepare; the next start migrates it all.
TEST_F(OfflineService, AMigrationWithoutItsTransactionLeavesTheTableAndTheRunKeepsScoresInIt) {
  expectAStartToKeepTheLayoutItHad(
      [](int action, const char* first) {
        // SQLite reports a savepoint's opening as the action SQLITE_SAVEPOINT with "BEGIN". The
        // second condition catches a migration that goes on without its savepoint: it would be
        // refused when it creates the new high_scores.
        return (action == SQLITE_SAVEPOINT && RefusingAuthorizer::is(first, "BEGIN")) ||
               (action == SQLITE_CREATE_TABLE && RefusingAuthorizer::is(first, "high_scores"));
      },
      "The high scores cannot be keyed by server");
}

// The start's table steps in one transaction whose commit is refused (as on a full disk): the file
// keeps the layout it had, said once, and the statements are prepared again for that layout, so that
// the run keeps what it makes. The next start that can write migrates it all.
TEST_F(OfflineService, AStartWhoseChangesCannotBeKeptPreparesItsStatementsForTheLayoutTheFileHas) {
  // Counts the savepoints that are open. The lambda may hold references to both locals because the
  // authorizer that keeps it is destroyed before the helper returns.
  int depth = 0;
  bool refused = false;
  expectAStartToKeepTheLayoutItHad(
      [&depth, &refused](int action, const char* first) {
        // Only savepoint actions are of interest; the table steps themselves all succeed, so the
        // changes are complete when their commit is refused.
        if (action != SQLITE_SAVEPOINT) return false;
        if (RefusingAuthorizer::is(first, "BEGIN")) ++depth;
        // Only the release that brings the depth back to 0 commits. For BEGIN, BEGIN, RELEASE,
        // RELEASE the depth goes 1, 2, 1, 0 and just the last is refused. The flag is tested last,
        // so the count stays right after the refusal, and later commits of the run pass.
        if (!RefusingAuthorizer::is(first, "RELEASE") || --depth != 0 || refused) return false;
        refused = true;
        return true;
      },
      "The offline database could not keep its changes: not authorized");
  // Shows that an outermost release was really reached and refused.
  EXPECT_TRUE(refused);
}

TEST_F(OfflineService, ADatabaseThatCannotOpenAnswersNothing) {
  // A folder in the database's place, which cannot even be set aside: every kept name is taken.
  std::filesystem::create_directories(databasePath());
  // With ".bad" and ".bad.1" to ".bad.99" taken there is no name left to move the folder to, so no
  // fresh database can take its place.
  std::ofstream(databasePath().string() + ".bad").close();
  for (int kept = 1; kept < 100; ++kept)
    std::ofstream(databasePath().string() + ".bad." + std::to_string(kept)).close();
  writeConfiguration(kConfiguration, 1700000000);
  startServices();
  // From here on each call has to cope with a null handle: reads answer empty, 0 or false, and
  // writes report failure.
  EXPECT_EQ(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);
  EXPECT_EQ(ZDOfflineService::getTableVersion("high_scores"), 0);
  EXPECT_FALSE(ZDOfflineService::setTableVersion("high_scores", 3));
  bool submit = false;
  // The score is not stored, so the post returns false, yet submit is still set: a missing
  // database does not hold the score back from being submitted.
  EXPECT_FALSE(post("11", 50, &submit));
  EXPECT_TRUE(submit);
  EXPECT_TRUE(ZDLeaderboardService::getLeaderboardsLocal().empty());
  EXPECT_TRUE(ZDHighScoreService::getHighScoresLocal("11").empty());
  EXPECT_FALSE(ZDLeaderboardService::getLeaderboardDetails("11"));
  EXPECT_FALSE(ZDLeaderboardService::hasLeaderboards());
  EXPECT_EQ(ZDLeaderboardService::getLastSyncDateUnixForUserId(scores_test::kUserId), "0");
}

TEST_F(OfflineService, ADamagedDatabaseIsSetAsideAndAFreshOneTakesItsPlace) {
  struct Case {
    const char* damage;
    const char* script;  // writes the damaged file at sys.argv[1]
  };
  // The first file has no SQLite header at all. The second keeps a valid first page and is
  // overwritten at byte 4096, where the second page begins with SQLite's default page size; its 50
  // rows of 500 characters make the file long enough to have one.
  const Case cases[] = {
      {"not a database", "import sys\nopen(sys.argv[1], 'wb').write(b'scores and unlocks, but not SQL' * 200)\n"},
      {"a damaged page",
       "import sqlite3, sys\ndb = sqlite3.connect(sys.argv[1])\n"
       "db.execute('CREATE TABLE filler(a TEXT)')\n"
       "db.executemany('INSERT INTO filler VALUES (?)', [('x' * 500,)] * 50)\ndb.commit()\ndb.close()\n"
       "f = open(sys.argv[1], 'r+b')\nf.seek(4096)\nf.write(b'\\xff' * 64)\nf.close()\n"},
  };
  const std::filesystem::path documents = databasePath().parent_path();
  for (size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].damage);
    stopServices();
    // Only the database goes. The file set aside in the first round stays, which is why the second
    // one is kept under the next free name, ".bad.1".
    std::filesystem::remove(databasePath());
    python(cases[index].script);
    // The bytes are read before the start, because the start moves the file away.
    const std::string damaged = plat::readFileContents(databasePath()).value_or("");
    testing::internal::CaptureStderr();
    startServices();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string kept = index == 0 ? "rivez_offline.bad" : "rivez_offline.bad.1";
    EXPECT_NE(log.find("kept as " + (documents / kept).string()), std::string::npos) << log;
    EXPECT_TRUE(plat::readFileContents(documents / kept) == damaged) << "the damaged bytes are kept as they were";
    ASSERT_NE(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);
    // The fresh database has to be usable at once and not merely open, so a board and a score go
    // through it.
    defineBoard("11");
    EXPECT_TRUE(post("11", 50));
    EXPECT_EQ(scoreRows("11"), std::vector<std::string>{"50P"});
    EXPECT_EQ(sql("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

TEST_F(OfflineService, AWriteWaitsABoundedTimeForAnotherProcessesLock) {
  startServices();
  defineBoard("11");
  // The two times enclose the service's patience: a lock of 0.3 seconds must be outlasted, and one
  // of 4 seconds must be given up on in under 3.
  const struct {
    double held;  // seconds another process holds the database locked
    bool written;
  } cases[] = {{0.3, true}, {4.0, false}};
  long long score = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    // With isolation_level=None Python opens no transactions of its own, so BEGIN EXCLUSIVE and
    // COMMIT bound the lock exactly. Output to a pipe is buffered, and without the flush "locked"
    // would arrive only when the process ends.
    const std::string command = "/usr/bin/python3 -c \"import sqlite3, sys, time\n"
                                "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "db.execute('BEGIN EXCLUSIVE')\nprint('locked', flush=True)\n"
                                "time.sleep(" + std::to_string(c.held) + ")\ndb.execute('COMMIT')\" '" +
                                databasePath().string() + "'";
    // The deleter pclose waits for the process to end, so its lock is gone before the next round
    // and before the rows are read at the end.
    std::unique_ptr<FILE, int (*)(FILE*)> holder(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(holder);
    char line[16] = {};
    // This read blocks until the other process holds the lock; without it the post could get in
    // first and not have to wait.
    ASSERT_NE(fgets(line, sizeof line, holder.get()), nullptr);
    ASSERT_EQ(std::string(line), "locked\n");
    const auto start = std::chrono::steady_clock::now();
    // Each post carries a new score, 51 and then 52, so the rows show at the end which of the two
    // was written.
    EXPECT_EQ(post("11", ++score), c.written);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(waited, 3.0) << "the wait is bounded";
    if (c.written) {
      // The bound lies below the 0.3 seconds held, because some of that time passes between the
      // message and the start of the clock.
      EXPECT_GE(waited, 0.2) << "it waited for the lock";
    }
  }
  // Only 51 is there: the post that gave up left nothing behind, not even after the lock was
  // released.
  EXPECT_EQ(scoreRows("11"), std::vector<std::string>{"51P"});
}

TEST_F(OfflineService, AMissingDocumentsFolderIsCreatedPrivate) {
  stopServices();
  const std::filesystem::path documents = folder_ / "missing" / "documents";
  // Two levels are missing, so the start has to create the parent as well as the folder itself.
  // The path is changed while the services are stopped, so the next start takes it up.
  documents_.emplace(documents);
  startServices();
  ASSERT_NE(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(documents / "rivez_offline"));
  for (const std::filesystem::path& folder : {folder_ / "missing", documents}) {
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0) << folder;
    // The mask drops the file type bits from st_mode and leaves the permissions: everything for
    // the owner and nothing for the group or others, on both levels.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }
  defineBoard("11");
  EXPECT_TRUE(post("11", 50));
}

TEST_F(OfflineService, AFreshAndAnUpgradedStartLogNoSQLError) {
  // Stopping comes before the capture, so the text returned holds only what the start itself
  // logged.
  auto startLog = [] {
    stopServices();
    testing::internal::CaptureStderr();
    startServices();
    return testing::internal::GetCapturedStderr();
  };
  std::filesystem::remove(databasePath());
  // The first start creates the tables and the second finds them, two different paths through the
  // same steps.
  for (int start = 1; start <= 2; ++start) {
    const std::string log = startLog();
    EXPECT_EQ(log.find("SQL"), std::string::npos) << "fresh database, start " << start << ":\n" << log;
  }
  stopServices();
  std::filesystem::remove(databasePath());
  // Only high_scores has a recorded version here; unlocked_achievements exists without one, and
  // the start has to manage that without a failing statement.
  python("import sqlite3, sys\ndb = sqlite3.connect(sys.argv[1])\n"
         "db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))')\n"
         "db.execute(\"INSERT INTO table_versions VALUES ('high_scores', 1)\")\n"
         "db.execute('CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,"
         "score INTEGER DEFAULT 0,server_sync_at INTEGER DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score))')\n"
         "db.execute('CREATE TABLE unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id "
         "INTEGER NOT NULL,gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER "
         "DEFAULT NULL)')\n"
         "db.execute('INSERT INTO unlocked_achievements VALUES (42, 5, 0, 1000, NULL)')\n"
         "db.commit()\n");
  for (int start = 1; start <= 2; ++start) {
    const std::string log = startLog();
    EXPECT_EQ(log.find("SQL"), std::string::npos) << "older database, start " << start << ":\n" << log;
  }
  EXPECT_EQ(sql("SELECT user_id, achievement_definition_id FROM unlocked_achievements"),
            std::vector<std::string>{"42|5"});
}

TEST_F(OfflineService, EachStartWritesItsTablesInOneCommitAndAStartThatChangesNothingWritesNothing) {
  // The database header's file change counter counts the commits that wrote to the file.
  auto commits = [this] {
    // The counter is the four bytes at offset 24 of the header, most significant first, so 0, 0,
    // 0, 2 reads as 2. Unsigned bytes keep a value above 127 from turning negative.
    std::ifstream file(databasePath(), std::ios::binary);
    unsigned char counter[4] = {};
    file.seekg(24);
    file.read(reinterpret_cast<char*>(counter), sizeof(counter));
    return (counter[0] << 24) | (counter[1] << 16) | (counter[2] << 8) | counter[3];
  };
  writeConfiguration(kConfiguration, 1500000000);
  stopServices();
  std::filesystem::remove(databasePath());
  startServices();
  EXPECT_EQ(commits(), 1);  // tables, versions and the configuration's boards
  EXPECT_EQ(sql("SELECT count(*) FROM leaderboards"), std::vector<std::string>{"2"});
  // The configuration's date is already recorded and the tables are at their versions, so the
  // counter must not move.
  restart();
  EXPECT_EQ(commits(), 1);
  // A new date makes the start read the configuration again, and the boards and the date together
  // cost one commit, from 1 to 2.
  writeConfiguration(kConfiguration, 1600000000);
  restart();
  EXPECT_EQ(commits(), 2);
  EXPECT_EQ(sql("SELECT version FROM table_versions WHERE name = 'offline_config_file_date'"),
            std::vector<std::string>{"1600000000"});
}

TEST(OfflineServiceVersion, TheBundleVersionFormatsAsTextThatComparesInOrder) {
  struct Case {
    const char* bundleVersion;
    const char* formatted;
  };
  for (const Case& version : {Case{"1.10.3.7", "0001.10.03"}, Case{"2", "0002.00.00"}, Case{"1.2", "0001.02.00"},
                              Case{"", "0000.00.00"}, Case{"3.x.9", "0003.00.09"}, Case{"12.1.", "0012.01.00"}}) {
    EXPECT_EQ(ZDOfflineService::formatAppVersion(version.bundleVersion), version.formatted) << version.bundleVersion;
  }
  // Compared as plain text "1.9" would come after "1.10"; padded, "0001.09.00" comes before
  // "0001.10.00".
  EXPECT_LT(ZDOfflineService::formatAppVersion("1.9"), ZDOfflineService::formatAppVersion("1.10"));
}

TEST_F(OfflineService, TheBootstrapCarriesBothSynchronisationDates) {
  startServices();
  ZDPointer<ZDHttpNestedQueryStringWriter> parameters(new ZDHttpNestedQueryStringWriter());
  ZDOfflineService::getBootstrapCallParams(*parameters, scores_test::kUserId);
  std::vector<std::pair<std::string, std::string>> written;
  for (const auto& parameter : parameters->getQueryParameters())
    written.emplace_back(parameter->getName(), parameter->getValueAsString());
  // A user who has never synchronised gets the Unix epoch for both dates, and the achievements'
  // date is written first.
  EXPECT_EQ(written, (std::vector<std::pair<std::string, std::string>>{
                         {"achievements_sync_date", "1970-01-01 00:00:00"},
                         {"leaderboards_sync_date", "1970-01-01 00:00:00"}}));
}

TEST_F(OfflineService, ABootstrapRecordsItsUserAndTheServersListsAsSynchronised) {
  startServices();
  auto definition = board("11", scores_test::BoardRules());
  // The score and the time it was reached travel on the board's own object, so storing the list
  // has to store the user's score too.
  definition->setScoreText("300");
  definition->setReachedAtText("2024-03-01 12:30:45");
  auto offline = ns::make<ZDOffline>();
  offline->setLeaderboards({definition});
  auto user = ns::make<ZDUser>();
  user->setResourceId(std::string(scores_test::kUserId));
  user->setName("Kicker");
  ZDOfflineService::syncOfflineData(*offline, *user);
  EXPECT_EQ(sql("SELECT id, name FROM users"), std::vector<std::string>{"42|Kicker"});
  EXPECT_EQ(sql("SELECT server_sync_at IS NOT NULL FROM leaderboards"), std::vector<std::string>{"1"});
  // The score came from the server, so it is stored as synchronised (S) and is not left waiting to
  // be sent.
  EXPECT_EQ(scoreRows("11"), std::vector<std::string>{"300S"});
}

TEST_F(OfflineService, AfterALoginThePendingScoresLeave) {
  startServices();
  defineBoard("1");
  // Posted before goOnline, the score stays in the database as pending, which gives
  // sendPendingData something to send.
  post("1", 30);
  goOnline();
  ZDOfflineService::sharedInstance()->sendPendingData(scores_test::kUserId);
  // The request completes through the main run loop, so the test has to keep that loop running
  // until the server has received a batch.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !server_.highScoreBatches().empty(); }));
  const auto batches = server_.highScoreBatches();
  // The size is asserted before the first element is used, since indexing an empty batch would be
  // undefined.
  ASSERT_EQ(batches[0].size(), 1u);
  EXPECT_EQ(batches[0][0].at("score"), "30");
}

}  // namespace
