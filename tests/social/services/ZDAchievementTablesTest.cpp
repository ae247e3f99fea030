// The achievement tables and the two-sided batch: migrations of databases Python's sqlite3 wrote at
// older versions, the last synchronisation date, the resources from XML, the batch's outcomes with
// and without each side, and the pending sends after a login (adoption of rows without a user, a
// refused entry, the one-time Game Center catch-up).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/achievements/ZDGameCenterAchievement.h"
#include "social/services/achievements/ZDShownPercent.h"
#include "social/services/achievements/ZDUnlockedAchievement.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceNameMap.h"
#include "tests/social/services/ZDAchievementFixture.h"

namespace {

using achievements_test::AchievementFixture;
using achievements_test::kUnlockedPath;

// A progress table at version 1 (no percentage) with one row of user 42 and one of user 0.
constexpr const char* kUnlockedVersion1 = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))')
db.execute("INSERT INTO table_versions VALUES ('unlocked_achievements', 1)")
db.execute('CREATE TABLE unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id INTEGER NOT NULL,'
           'gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL)')
db.execute('INSERT INTO unlocked_achievements VALUES (42, 5, 10, 1000, 1000)')
db.execute('INSERT INTO unlocked_achievements VALUES (0, 6, 0, 1000, NULL)')
%s
db.commit()
)py";

// A fragment, not a script: it takes the place of %s in kUnlockedVersion1 and relies on that
// script's db, its table_versions table and its final commit. The table lacks start_version,
// end_version and position, so the upgrade has to supply them.
constexpr const char* kDefinitionsVersion1 = R"py(
db.execute("INSERT INTO table_versions VALUES ('achievement_definitions', 1)")
db.execute('CREATE TABLE achievement_definitions(id INTEGER NOT NULL,title TEXT DEFAULT NULL,description TEXT '
           'DEFAULT NULL,gamerscore INTEGER DEFAULT 0,is_secret INTEGER DEFAULT 0,icon_file_name TEXT DEFAULT NULL,'
           'server_sync_at INTEGER DEFAULT NULL)')
db.execute("INSERT INTO achievement_definitions (id, title) VALUES (5, 'Old')")
)py";

// Progress at version 3, definitions at version 1 (without versions and position).
constexpr const char* kCurrentProgressOldDefinitions = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))')
db.execute("INSERT INTO table_versions VALUES ('unlocked_achievements', 3)")
db.execute("INSERT INTO table_versions VALUES ('achievement_definitions', 1)")
db.execute('CREATE TABLE achievement_definitions(id INTEGER NOT NULL,title TEXT DEFAULT NULL,description TEXT '
           'DEFAULT NULL,gamerscore INTEGER DEFAULT 0,is_secret INTEGER DEFAULT 0,icon_file_name TEXT DEFAULT NULL,'
           'server_sync_at INTEGER DEFAULT NULL)')
db.execute("INSERT INTO achievement_definitions (id, title) VALUES (5, 'Old')")
db.commit()
)py";

// Progress at version 1 holding the pair (42, 5) twice, and rows of user 42 on 6 and of user 0 on 7.
constexpr const char* kUnlockedVersion1WithADuplicatePair = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))')
db.execute("INSERT INTO table_versions VALUES ('unlocked_achievements', 1)")
db.execute('CREATE TABLE unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id INTEGER NOT NULL,'
           'gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL)')
for row in [(42, 5, 10, 1000, 1000), (42, 5, 0, 2000, None), (42, 6, 0, 1000, None), (0, 7, 0, 1000, None)]:
    db.execute('INSERT INTO unlocked_achievements VALUES (?, ?, ?, ?, ?)', row)
db.commit()
)py";

// What an earlier start that was killed half-way through the version-1 upgrade left: the copy of
// the progress rows, and (with %s) the new table already at version 3 holding newer progress.
constexpr const char* kStrandedCopy = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))')
db.execute('CREATE TABLE unlocked_achievements_save(user_id INT,achievement_definition_id INT,gamerscore INT,'
           'created_at INT,server_sync_at INT)')
db.execute('INSERT INTO unlocked_achievements_save VALUES (42, 5, 10, 1000, 1000)')
db.execute('INSERT INTO unlocked_achievements_save VALUES (42, 6, 0, 1000, NULL)')
%s
db.commit()
)py";

// The kill came before the new table existed: the version still says 1, there is no progress
// table, and the copy holds the only rows. An upgrade that trusted the version alone would look
// for a table that is not there.
constexpr const char* kStrandedBeforeTheNewTable = R"py(
db.execute("INSERT INTO table_versions VALUES ('unlocked_achievements', 1)")
)py";

// The kill came after the new table was in use: it has a newer, pending row for 5 at 40 % and one
// for 8 that the copy does not know. Restoring has to merge the two, since either one alone would
// lose progress.
constexpr const char* kStrandedBesideTheNewTable = R"py(
db.execute("INSERT INTO table_versions VALUES ('unlocked_achievements', 3)")
db.execute("INSERT INTO table_versions VALUES ('achievement_definitions', 3)")
db.execute('CREATE TABLE unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id INTEGER NOT NULL,'
           'gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL,'
           'percent_complete DOUBLE DEFAULT 100)')
db.execute('CREATE UNIQUE INDEX unlocked_achievements_index ON unlocked_achievements (achievement_definition_id, '
           'user_id)')
db.execute('INSERT INTO unlocked_achievements VALUES (42, 5, 0, 3000, NULL, 40)')
db.execute('INSERT INTO unlocked_achievements VALUES (42, 8, 0, 3000, NULL, 100)')
)py";

// The previous release's tables (progress at version 3, keyed by user alone): an unlock the server
// had, one pending of user 42, one of the device's player, and 42's list time.
constexpr const char* kPreviousRelease = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))')
db.execute("INSERT INTO table_versions VALUES ('unlocked_achievements', 3)")
db.execute('CREATE TABLE unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id INTEGER NOT NULL,'
           'gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL,'
           'percent_complete DOUBLE DEFAULT 100)')
db.execute('CREATE UNIQUE INDEX unlocked_achievements_index ON unlocked_achievements (achievement_definition_id, '
           'user_id)')
db.execute('CREATE TABLE unlocked_achievements_synch_date( user_id INTEGER NOT NULL,synch_date INTEGER NOT NULL)')
db.execute('CREATE UNIQUE INDEX unlocked_achievements_synch_date_index ON unlocked_achievements_synch_date (user_id)')
for row in [(42, 5, 10, 1000, 1000, 100), (42, 6, 0, 1000, None, 40), (0, 6, 0, 1000, None, 100)]:
    db.execute('INSERT INTO unlocked_achievements VALUES (?, ?, ?, ?, ?, ?)', row)
db.execute('INSERT INTO unlocked_achievements_synch_date VALUES (42, 5000)')
db.commit()
)py";

// Counts the transactions every new connection of this process commits while it lives.
class CommitCounter {
 public:
  // SQLite runs a registered auto-extension on each connection opened afterwards, which reaches
  // connections the services open themselves. The counter must therefore exist before they start.
  // It also resets the shared count, so two counters alive at once would disturb each other.
  CommitCounter() {
    count() = 0;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
  }
  // Stops the hook from being put on later connections. Those opened in the meantime keep theirs,
  // which is why the count lives in static storage and not in this object.
  ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }
  int commits() const { return count(); }

 private:
  // The auto-extension entry point receives no user pointer, so the count has to be reachable
  // without an instance.
  static int& count() {
    static int commits = 0;
    return commits;
  }
  // Runs while a connection is being opened and puts the commit hook on it. A result other than
  // SQLITE_OK would make the opening itself fail.
  static int install(sqlite3* database, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(
        database,
        [](void*) {
          ++count();
          // Zero lets the commit go on. SQLite turns a commit into a rollback when its hook
          // returns anything else.
          return 0;
        },
        nullptr);
    return SQLITE_OK;
  }
};

// Fixture of the table tests. It adds ways to start from an older database, to look at the schema
// and to submit a batch. Expectations use the same user|percent|points|state rows as the unlock
// tests.
class AchievementTables : public AchievementFixture {
 protected:
  // Stops the services, lets Python write the database, starts them again.
  void migrateFrom(const std::string& script) {
    // The services have to close the database before its file is removed and written by another
    // process. Otherwise they would go on using the deleted file and the upgrade would not see the
    // new one.
    stopServices();
    // The scripts create their tables unconditionally, so they would fail on the tables the
    // fixture's first start has already made.
    std::filesystem::remove(databasePath());
    const std::filesystem::path file = folder_ / "make_database.py";
    // The stream is a temporary, closed at the end of this statement. The script is therefore
    // completely on disk before Python reads it on the next lines.
    std::ofstream(file) << script;
    const std::string command = "/usr/bin/python3 '" + file.string() + "' '" + databasePath().string() + "'";
    // A failing script returns from this helper before the services are started, so no test reads
    // an upgrade of a half-written database as a success.
    ASSERT_EQ(std::system(command.c_str()), 0);
    startAsAClientStart();
  }

  // Puts the given lines where the script has its two-character %s, before the commit. An empty
  // text gives a database with no definitions table at all, which is a different upgrade case from
  // an old one.
  static std::string unlockedAt(const std::string& definitions) {
    std::string script = kUnlockedVersion1;
    script.replace(script.find("%s"), 2, definitions);
    return script;
  }

  // Lists the columns in the order in which the table declares them, so the comparisons also
  // notice a column that an upgrade put in another place.
  std::vector<std::string> columns(const std::string& table) const {
    return sql("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
  }

  // Submits for the user who is signed in at the time of the call, so a test has to choose its
  // user first. It returns the batch itself and not the result of submit(), which lets a test read
  // the Game Center state after the answers.
  ns::Ref<ZDGameCenterAchievement> batch(std::vector<std::string> ids, std::vector<double> percents) {
    ns::Ref<ZDGameCenterAchievement> batch =
        ZDGameCenterAchievement::withAchievements(ids, percents, ZuraDuzav::lastLoggedInUserId());
    batch->setSync(true);
    batch->submit(recorder_->success(), recorder_->failure());
    return batch;
  }
};

// Server comes last because the step to version 4 adds it to the older layout. New and upgraded
// databases are both compared with this one list, so that they cannot drift apart.
const std::vector<std::string> kUnlockedColumns = {
    "user_id", "achievement_definition_id", "gamerscore", "created_at", "server_sync_at", "percent_complete", "server"};
const std::vector<std::string> kAchievementVersions = {"achievement_definitions|3", "unlocked_achievements|4"};

TEST_F(AchievementTables, ANewDatabaseEndsAtItsVersionsWithEmptyTablesKeyedByServer) {
  EXPECT_EQ(sql("SELECT name || '|' || version FROM table_versions WHERE name LIKE '%achievement%' ORDER BY name"),
            kAchievementVersions);
  EXPECT_EQ(columns("unlocked_achievements"), kUnlockedColumns);
  EXPECT_EQ(sql("SELECT count(*) FROM unlocked_achievements"), std::vector<std::string>{"0"});
  EXPECT_EQ(columns("achievement_definitions").size(), 10u);
  // The exact list also proves what is gone: the older index without server must not remain, since
  // it would stop the same user id from having progress on two servers. The new ones have server
  // as their first column.
  EXPECT_EQ(sql("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name LIKE '%achievement%' ORDER BY name"),
            (std::vector<std::string>{
                "CREATE UNIQUE INDEX achievement_definitions_index ON achievement_definitions (id)",
                "CREATE UNIQUE INDEX unlocked_achievements_server_index ON unlocked_achievements (server, "
                "achievement_definition_id, user_id)",
                "CREATE UNIQUE INDEX unlocked_achievements_synch_date_server_index ON "
                "unlocked_achievements_synch_date (server, user_id)"}));
  EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE name = 'unlocked_achievements_save'"),
            std::vector<std::string>{"0"});
}

TEST_F(AchievementTables, Version1ProgressComesBackAtFullSyncedRowsSyncedAndPendingOnesStampedNow) {
  // Taken before the upgrade, so it is the lower bound for the time the upgrade writes into the
  // pending row.
  const long long before = static_cast<long long>(std::time(nullptr));
  migrateFrom(unlockedAt(""));
  EXPECT_EQ(sql("SELECT name || '|' || version FROM table_versions WHERE name LIKE '%achievement%' ORDER BY name"),
            kAchievementVersions);
  // Version 1 had no percentage, so a row simply meant that the achievement was unlocked. The
  // upgrade therefore fills percent_complete with 100.
  EXPECT_EQ(columns("unlocked_achievements"), kUnlockedColumns);
  // The unlock the server knew keeps its points and dates: nothing sends it again.
  EXPECT_EQ(progress("5"), std::vector<std::string>{"42|100.0|10|S"});
  EXPECT_EQ(sql("SELECT created_at || '|' || server_sync_at FROM unlocked_achievements WHERE "
                "achievement_definition_id = 5"),
            std::vector<std::string>{"1000|1000"});
  EXPECT_EQ(progress("6"), std::vector<std::string>{"0|100.0|0|P"});
  const std::vector<std::string> stamps =
      sql("SELECT created_at FROM unlocked_achievements WHERE achievement_definition_id = 6");
  ASSERT_EQ(stamps.size(), 1u);
  // The old creation time of 1000 is replaced by the time of the upgrade for the pending row,
  // while the synchronised row above keeps its own. The extra second above absorbs a clock tick
  // between the two readings.
  EXPECT_GE(std::stoll(stamps[0]), before);
  EXPECT_LE(std::stoll(stamps[0]), static_cast<long long>(std::time(nullptr)) + 1);
}

// Each row stays what it was, now under its server: the signed-in user's under the server the store
// was written for, the device's player's under none; one server's user 42 does not block another's.
TEST_F(AchievementTables, ThePreviousReleasesProgressIsKeyedByTheServerItWasWrittenFor) {
  migrateFrom(kPreviousRelease);
  EXPECT_EQ(sql("SELECT name || '|' || version FROM table_versions WHERE name LIKE '%achievement%' ORDER BY name"),
            kAchievementVersions);
  // quote() is needed because joining text with NULL gives NULL in SQLite, which would blank the
  // whole row. With it, a pending row shows the word NULL in its place. The row of user 0 ends in
  // an empty server.
  EXPECT_EQ(sql("SELECT user_id || '|' || achievement_definition_id || '|' || percent_complete || '|' || "
                "quote(server_sync_at) || '|' || server FROM unlocked_achievements ORDER BY user_id, "
                "achievement_definition_id"),
            (std::vector<std::string>{"0|6|100.0|NULL|", "42|5|100.0|1000|" + recordServer(),
                                      "42|6|40.0|NULL|" + recordServer()}));
  EXPECT_EQ(sql("SELECT user_id || '|' || server FROM unlocked_achievements_synch_date"),
            std::vector<std::string>{"42|" + recordServer()});
  // The stored list time of 5000 seconds is 1 hour, 23 minutes and 20 seconds after the epoch. It
  // is found again under user 42 and the current server, so the reading uses the same key the
  // upgrade wrote.
  EXPECT_EQ(ZDAchievementService::getLastSyncDateForUserId("42"), "1970-01-01 01:23:20");
  EXPECT_EQ(ZDAchievementService::getPercentComplete("6", "42"), 40.0);
  // Writes the same achievement again through the normal road. If the upgrade had stored another
  // server text than the service uses, the unique index would not match and the count below would
  // be 2.
  ZDAchievementService::synchUnlockedAchievement("5", "42", "10", ns::Date(2000), 100.0);
  EXPECT_EQ(sql("SELECT count(*) FROM unlocked_achievements WHERE achievement_definition_id = 5"),
            std::vector<std::string>{"1"});
}

TEST_F(AchievementTables, AVersion1UpgradeIsOneTransaction) {
  // These are the steps of migrateFrom() done by hand, because the counter has to be registered
  // between writing the file and starting the services.
  stopServices();
  std::filesystem::remove(databasePath());
  const std::filesystem::path file = folder_ / "make_database.py";
  std::ofstream(file) << unlockedAt("");
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + file.string() + "' '" + databasePath().string() + "'").c_str()), 0);
  {
    // The inner block limits the counting to this start. A second commit during the upgrade would
    // open a moment in which a kill leaves the rows in the copy alone, the state that
    // kStrandedCopy imitates.
    CommitCounter counter;
    startServices();
    EXPECT_EQ(counter.commits(), 1) << "a kill between two commits would strand the rows";
  }
  EXPECT_EQ(progress("5"), std::vector<std::string>{"42|100.0|10|S"});
}

TEST_F(AchievementTables, AVersion1TableWithADuplicatePairComesBackWhole) {
  migrateFrom(kUnlockedVersion1WithADuplicatePair);
  // The unique index allows one row for the pair, so the two are merged. The synchronised copy
  // with its 10 points wins over the later pending one from 2000. Inserting both unmerged would
  // break the index and could cost 6 and 7 as well.
  EXPECT_EQ(progress("5"), std::vector<std::string>{"42|100.0|10|S"}) << "one copy was synchronised";
  EXPECT_EQ(progress("6"), std::vector<std::string>{"42|100.0|0|P"});
  EXPECT_EQ(progress("7"), std::vector<std::string>{"0|100.0|0|P"});
  EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE name = 'unlocked_achievements_save'"),
            std::vector<std::string>{"0"});
}

TEST_F(AchievementTables, ACopyStrandedByAnEarlierStartIsRestoredNotDropped) {
  // Both states are run through one set of checks: the copy alone, and the copy beside a newer
  // table. migrateFrom() removes the database each time, so the second round does not inherit the
  // first one's result.
  for (const char* stranded : {kStrandedBeforeTheNewTable, kStrandedBesideTheNewTable}) {
    SCOPED_TRACE(stranded);
    std::string script = kStrandedCopy;
    script.replace(script.find("%s"), 2, stranded);
    migrateFrom(script);
    // In the second state the table has 5 at 40 % and pending, the copy has it at 100 % and
    // synchronised. The copy wins although it is older, because the higher percentage decides and
    // not the date.
    EXPECT_EQ(progress("5"), std::vector<std::string>{"42|100.0|10|S"}) << "the most progress is kept";
    EXPECT_EQ(progress("6"), std::vector<std::string>{"42|100.0|0|P"});
    // The copy has to go once it is merged. If it stayed, a later start would find it and merge
    // old progress again.
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE name = 'unlocked_achievements_save'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(columns("unlocked_achievements"), kUnlockedColumns);
  }
  // Stands after the loop because just the second script has a row for 8. It reads the database of
  // the last round, where that row existed in the new table and not in the copy.
  EXPECT_EQ(progress("8"), std::vector<std::string>{"42|100.0|0|P"}) << "newer rows stay";
}

TEST_F(AchievementTables, Version1DefinitionsGainThreeColumnsAndKeepTheirRows) {
  migrateFrom(kCurrentProgressOldDefinitions);
  EXPECT_EQ(columns("achievement_definitions"),
            (std::vector<std::string>{"id", "title", "description", "gamerscore", "is_secret", "icon_file_name",
                                      "server_sync_at", "start_version", "end_version", "position"}));
  // The row written before the upgrade is still there, with the added position at its default of 0
  // and not NULL, which would have made the joined text NULL.
  EXPECT_EQ(sql("SELECT title || '|' || position FROM achievement_definitions"), std::vector<std::string>{"Old|0"});
}

TEST_F(AchievementTables, AVersion1ProgressTableWithVersionedDefinitionsGetsItsDefinitionsTableBack) {
  // Both tables are at version 1 here, unlike the test before, where the progress is newer.
  // Upgrading the progress must not leave the definitions missing or without their added columns.
  migrateFrom(unlockedAt(kDefinitionsVersion1));
  EXPECT_EQ(columns("achievement_definitions").size(), 10u);
  EXPECT_EQ(progress("5"), std::vector<std::string>{"42|100.0|10|S"});
  define({definition("5", 10)});
  // One row with the new title means that storing the definition did not leave the old entry for 5
  // beside it.
  EXPECT_EQ(sql("SELECT title FROM achievement_definitions"), std::vector<std::string>{"Achievement 5"});
}

TEST_F(AchievementTables, TheRecreateFlagDropsTheRowsAndBuildsTheTablesAfresh) {
  migrateFrom(unlockedAt(kDefinitionsVersion1));
  // The upgrade has just restored the rows for 5 and 6, so the table is not empty at this point
  // and the count of 0 below is the work of the flag. The versions are written again too, which
  // keeps the next start from upgrading fresh tables.
  ZDAchievementService::setupOfflineSupport(true);
  EXPECT_EQ(sql("SELECT count(*) FROM unlocked_achievements"), std::vector<std::string>{"0"});
  EXPECT_EQ(columns("unlocked_achievements"), kUnlockedColumns);
  EXPECT_EQ(columns("achievement_definitions").size(), 10u);
  EXPECT_EQ(sql("SELECT name || '|' || version FROM table_versions WHERE name LIKE '%achievement%' ORDER BY name"),
            kAchievementVersions);
}

TEST_F(AchievementTables, TheSyncDateIsTheEarlierOfTheUsersListAndTheNewestDefinition) {
  EXPECT_EQ(ZDAchievementService::getLastSyncDateForUserId("42"), "1970-01-01 00:00:00");
  // Storing a list writes both times at once: the user's list time and the definitions' own. The
  // two updates that follow give them fixed values, which a stamp from the clock would not allow.
  define({definition("1", 10)});
  sql("UPDATE unlocked_achievements_synch_date SET synch_date = 1000");
  sql("UPDATE achievement_definitions SET server_sync_at = 2000");
  // The list is from 1000 and the definition from 2000, so 1000 counts, which is 16 minutes and 40
  // seconds. With the list at 3000 below, the definition's 2000 is the earlier one and gives
  // 33:20. Taking the later one could skip changes made in between.
  EXPECT_EQ(ZDAchievementService::getLastSyncDateForUserId("42"), "1970-01-01 00:16:40");
  sql("UPDATE unlocked_achievements_synch_date SET synch_date = 3000");
  EXPECT_EQ(ZDAchievementService::getLastSyncDateForUserId("42"), "1970-01-01 00:33:20");
  // User 43 has no list time, and the result is the epoch although definitions are stored. A new
  // user therefore asks for everything and does not inherit the date of another.
  EXPECT_EQ(ZDAchievementService::getLastSyncDateForUserId("43"), "1970-01-01 00:00:00");
}

TEST_F(AchievementTables, AStoredListKeepsProgressAboveZeroAsSyncedRows) {
  ns::Ref<ZDAchievement> started = definition("1", 10);
  // 25 % together with an unlock date shows that both reach the row: the percentage as it is, the
  // date as created_at. Achievement 2 stays at zero and gets no row, so a list does not fill the
  // table with empty progress.
  started->setPercentComplete(25.0);
  started->setUnlockDateFromString("2010-05-01 12:00:00");
  define({started, definition("2", 20)});
  EXPECT_EQ(progress("1"), std::vector<std::string>{"42|25.0|10|S"});
  // The text without a zone is read as GMT: 1272715200 is noon on 1 May 2010 there. Reading it in
  // the device's own zone would move the unlock by hours.
  EXPECT_EQ(sql("SELECT created_at FROM unlocked_achievements"), std::vector<std::string>{"1272715200"});
  EXPECT_TRUE(progress("2").empty());
  EXPECT_TRUE(ZDAchievementService::hasAchievements());
}

TEST_F(AchievementTables, ResourcesReadDatesAsGMTAndMarkRefusedEntries) {
  // The first entry wraps its achievement and has its own percentage and result; the second is a
  // bare achievement whose date names a zone. Both kinds come through the same reading by resource
  // name.
  const std::string reply =
      "<resources><unlocked_achievement><id>3</id><result>invalid</result><percent_complete>99.9</percent_complete>"
      "<achievement_definition><id>12</id><gamerscore>10</gamerscore><is_secret>true</is_secret>"
      "<unlock_date>2010-05-01 12:00:00</unlock_date></achievement_definition></unlocked_achievement>"
      "<achievement><id>13</id><percent_complete>100</percent_complete>"
      "<unlock_date>2010-05-01 12:00:00 PST</unlock_date></achievement></resources>";
  auto document = ZDXmlDocument::xmlDocumentWithString(reply);
  ASSERT_TRUE(document);
  ns::Ref<ZDPaginatedSeries> series =
      ZDResource::resourcesFromXml(*document, ZDAchievementService::sharedInstance()->getKnownResources());
  ASSERT_EQ(series->count(), 2u);
  auto* entry = dynamic_cast<ZDUnlockedAchievement*>(series->objectAtIndex(0).get());
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isInvalidResult());
  EXPECT_EQ(entry->percentComplete(), 99.9);
  ASSERT_TRUE(entry->achievement());
  ASSERT_TRUE(entry->achievement()->unlockDate());
  EXPECT_EQ(entry->achievement()->unlockDate()->timeIntervalSince1970(), 1272715200.0);
  EXPECT_TRUE(entry->achievement()->isSecret());
  // The nested achievement has an unlock date but no percentage of its own, so a date alone does
  // not make it unlocked.
  EXPECT_FALSE(entry->achievement()->isUnlocked());
  auto* zoned = dynamic_cast<ZDAchievement*>(series->objectAtIndex(1).get());
  ASSERT_NE(zoned, nullptr);
  EXPECT_TRUE(zoned->isUnlocked());
  ASSERT_TRUE(zoned->unlockDate());
  // The clock time equals that of the first entry, but the named zone has to be respected, so the
  // two moments must differ. The check asks for no more than that difference.
  EXPECT_NE(zoned->unlockDate()->timeIntervalSince1970(), 1272715200.0);
  zoned->setUnlockDateFromString("not a date");
  // A text that cannot be read clears the date set before. Keeping it would show a time that
  // belongs to the earlier reply.
  EXPECT_FALSE(zoned->unlockDate());
}

// The server's answer to a percentage it keeps with fewer decimals (33.33 for 33.333333), or to the
// single precision the device sends it in, acknowledges the row: it is not sent again at every
// catch-up. The precision is the one the answer's text shows: "33" keeps none, "33.0" one, which
// says 33.0, not 33.3. One lower at the server's precision, or far below, leaves it pending; one
// higher is the server's better figure.
TEST_F(AchievementTables, AnAnswerAtThePrecisionItsTextShowsAcknowledgesTheRowAndKeepsTheDevicesPercentage) {
  // The device's 33.333333 is rounded to the decimals the answer shows and then compared. Against
  // 33.33 it becomes 33.33, which matches; against 33.0 it becomes 33.3, which is more than the
  // server has, so the row waits. 33.334 is above 33.333 and replaces the device's figure, as 40.0
  // does.
  const struct {
    const char* answer;
    const char* row;
  } cases[] = {
      {"33.333332", "42|33.333333|10|S"}, {"33.333333", "42|33.333333|10|S"},
      {"33.33", "42|33.333333|10|S"},     {"33.3", "42|33.333333|10|S"},
      {"33", "42|33.333333|10|S"},        {"33.3333", "42|33.333333|10|S"},
      {"33.0", "42|33.333333|0|P"},       {"33.30", "42|33.333333|0|P"},
      {"33.32", "42|33.333333|0|P"},      {"30", "42|33.333333|0|P"},
      {"40.0", "42|40.0|10|S"},           {"33.334", "42|33.334|10|S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    sql("DELETE FROM unlocked_achievements");
    ZDAchievementService::localUpdateAchievement("7", "42", 100.0 / 3.0);
    // The answer goes in as text and not as a number, because 33 and 33.0 are the same number but
    // show different precision, and give different rows above.
    ZDAchievementService::synchUnlockedAchievement("7", "42", "10", ns::Date(2000),
                                                   ZDShownPercent::fromText(c.answer));
    EXPECT_EQ(progress("7"), std::vector<std::string>{c.row});
  }
  // An echo the server's rounding raised above the device's figure is no progress of the player's.
  for (const char* answer : {"67", "66.67", "66.7"}) {
    SCOPED_TRACE(answer);
    sql("DELETE FROM unlocked_achievements");
    ZDAchievementService::localUpdateAchievement("7", "42", 200.0 / 3.0);
    ZDAchievementService::synchUnlockedAchievement("7", "42", "10", ns::Date(2000),
                                                   ZDShownPercent::fromText(answer));
    EXPECT_EQ(progress("7"), std::vector<std::string>{"42|66.666667|10|S"});
  }
  // A figure of the device's own: the single precision it sends.
  sql("DELETE FROM unlocked_achievements");
  ZDAchievementService::localUpdateAchievement("7", "42", 100.0 / 3.0);
  // A plain number has no text to take decimals from. In single precision 100/3 is about
  // 33.333332, slightly below the stored 33.333333, and still has to acknowledge it.
  ZDAchievementService::synchUnlockedAchievement("7", "42", "10", ns::Date(2000),
                                                 static_cast<double>(static_cast<float>(100.0 / 3.0)));
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|33.333333|10|S"});
}

// A whole answer to a submission acknowledges what was sent, whether it echoes it or not: an answer
// with nothing in it (204, 200 without a body, the declaration alone, an empty list) leaves nothing
// to send again at the next login. An entry it echoes below the figure sent, at the precision its
// text shows, stays pending; one the server refused too.
TEST_F(AchievementTables, AWholeAnswerAcknowledgesWhatWasSentUnlessItSaysTheServerHoldsLess) {
  goOnline();
  // With the catch-up marked as done, a send carries the pending rows and nothing else, so the
  // return values below tell exactly whether something was waiting.
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  // Names achievement 13 alone and gives it 20 points. Achievement 12 is in the same submission
  // but not in the answer, so its row shows what silence from the server means.
  auto echo = [](const char* percent, const char* result) {
    return std::string("<?xml version=\"1.0\"?><resources><unlocked_achievement><id>1</id><result>") +
           result + "</result><percent_complete>" + percent +
           "</percent_complete><achievement_definition><id>13</id><gamerscore>20</gamerscore>"
           "</achievement_definition></unlocked_achievement></resources>";
  };
  const struct {
    const char* name;
    int status;
    std::string body;
    const char* thirteen;  // the row of achievement 13 after the answer; 12 is never named
  } cases[] = {
      {"204", 204, "", "42|33.333333|0|S"},
      {"200 without a body", 200, "", "42|33.333333|0|S"},
      {"the declaration alone", 200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "42|33.333333|0|S"},
      {"an empty list", 200, "<?xml version=\"1.0\"?><resources/>", "42|33.333333|0|S"},
      {"the figure sent", 200, echo("33.33", "ok"), "42|33.333333|20|S"},
      {"a lower figure", 200, echo("33.0", "ok"), "42|33.333333|0|P"},
      {"a refusal", 200, echo("33.333332", "invalid"), "42|33.333333|0|P"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM unlocked_achievements");
    ZDAchievementService::localUpdateAchievement("12", "42", 100.0);
    ZDAchievementService::localUpdateAchievement("13", "42", 100.0 / 3.0);
    script("POST", std::string("/") + kUnlockedPath, c.status, c.body);
    recorder_->calls.clear();
    // The capture has to begin before the send and end after the wait, since the message is
    // written while the answer is handled.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(),
                                                              recorder_->failure()));
    ASSERT_TRUE(waitForCaller());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
    // 12 is acknowledged without being named, and its points stay at 0 because no answer gave any.
    // The 20 points of 13 come from its echo.
    EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|S"});
    EXPECT_EQ(progress("13"), std::vector<std::string>{c.thirteen});
    const bool waits = std::string(c.thirteen).ends_with("P");
    // The message is required for the lower figure and forbidden in the other cases, a refusal
    // included. It shows 33.333332 because the figure is sent in single precision.
    EXPECT_EQ(log.find("the server holds 33.000000 % of achievement 13 where 33.333332 % was sent") !=
                  std::string::npos,
              std::string(c.name) == "a lower figure")
        << log;
    // The next login sends what still waits, and nothing else.
    if (waits) {
      // The scripted answer served the first request, so this one gets the server's ordinary reply
      // and the row is settled. The last recorded request has 13 alone, which shows that 12 did
      // not travel again.
      recorder_->calls.clear();
      ASSERT_TRUE(ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(),
                                                                recorder_->failure()));
      ASSERT_TRUE(waitForCaller());
      EXPECT_EQ(values(requestsTo(kUnlockedPath).back(), "achievement_list[][achievement_definition_id]"),
                std::vector<std::string>{"13"});
    }
    EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("42", true, ZDDelegate(), ZDDelegate()));
  }
  // Progress that rose while its figure was on its way is not what the server took.
  sql("DELETE FROM unlocked_achievements");
  ZDAchievementService::localUpdateAchievement("13", "42", 100.0 / 3.0);
  script("POST", std::string("/") + kUnlockedPath, 204, "");
  recorder_->calls.clear();
  ASSERT_TRUE(
      ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(), recorder_->failure()));
  // The request took 33.333333 with it, and the row rises to 50 before the 204 arrives. The answer
  // can acknowledge just what was sent; marking the row now would leave the rise from 33 to 50
  // unsent.
  ZDAchievementService::localUpdateAchievement("13", "42", 50.0);
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(progress("13"), std::vector<std::string>{"42|50.0|0|P"});
}

// --- The two-sided batch ---

TEST_F(AchievementTables, TheServerSideAloneMarksTheAcceptedRowsSynced) {
  goOnline();
  ZDAchievementService::localUpdateAchievement("12", "42", 100.0);
  ns::Ref<ZDGameCenterAchievement> sent = batch({"12"}, {100.0});
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_TRUE(recorder_->lastSeries);
  EXPECT_EQ(recorder_->lastSeries->count(), 1u);
  // Game Center is not signed in, so its side is marked as not involved and the batch completes on
  // the server's answer alone. Waiting for a side that does not take part would keep the delegate
  // from being called.
  EXPECT_EQ(sent->gameCenterStatus(), ZDGameCenterAchievement::kNotInvolved);
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|10|S"});
}

TEST_F(AchievementTables, GameCenterAloneMarksEveryMappedAchievementSyncedWithEmptyPoints) {
  // User 0 leaves the server side out, so the batch rests on Game Center. The rows are then
  // written under user 0 as well.
  logIn("0");
  startGameCenter();
  batch({"7", "8", "9"}, {100.0, 0.0, 50.0});
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  // The mapped 0 % achievement is marked without being reported; the unmapped one is left alone.
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements(), (std::map<std::string, double>{{"gc.first", 100.0}}));
  // Between the percentage and the S there is an empty field: Game Center gives no points, and the
  // row says so with an empty value instead of 0.
  EXPECT_EQ(progress("7"), std::vector<std::string>{"0|100.0||S"});
  EXPECT_EQ(progress("8"), std::vector<std::string>{"0|0.0||S"});
  EXPECT_TRUE(progress("9").empty());
  EXPECT_TRUE(requestsTo(kUnlockedPath).empty());
}

TEST_F(AchievementTables, BothSidesSucceedingReportOnceWithTheServersPage) {
  goOnline();
  startGameCenter();
  batch({"7", "12"}, {100.0, 60.0});
  ASSERT_TRUE(waitForCaller());
  // The delegate is to be called after both sides have answered, and once. The extra time would
  // reveal a second call from the slower side.
  pumpFor(0.1);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements().at("gc.first"), 100.0);
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|100.0|10|S"});
  // No row for 7 or 12 was written before the batch, so these come from the server's page: the
  // reply can create a row and does not depend on a pending one.
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|60.0|10|S"});
}

TEST_F(AchievementTables, AServerFailureWhileGameCenterSucceedsFailsOnceAndLeavesRowsPending) {
  goOnline();
  startGameCenter();
  ZDAchievementService::localUpdateAchievement("7", "42", 100.0);
  script("POST", std::string("/") + kUnlockedPath, 500, "<errors><error>down</error></errors>");
  batch({"7"}, {100.0});
  ASSERT_TRUE(waitForCaller());
  pumpFor(0.1);
  // One failed side makes the whole batch a failure, even though Game Center has taken the report.
  // The row stays pending, so the server gets the unlock with a later send.
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements().at("gc.first"), 100.0);
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|100.0|0|P"});
}

TEST_F(AchievementTables, AGameCenterErrorCompletesTheBatchOnceAndLateAnswersChangeNothing) {
  logIn("0");
  startGameCenter();
  gk::GameCenterRecords::shared().setAchievementReportError(gamecenter_test::kReportError);
  ns::Ref<ZDGameCenterAchievement> sent = batch({"7", "8"}, {100.0, 100.0});
  ASSERT_TRUE(waitForCaller());
  pumpFor(0.1);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  // Two reports were started and the first error completes the batch. With the count at zero the
  // other answer has nothing left to finish, hence one failure and not two.
  EXPECT_EQ(sent->gameCenterCount(), 0);
  // Nothing was written locally before the batch, and an error writes nothing either. A row here
  // would claim progress that neither side confirmed.
  EXPECT_TRUE(progress("7").empty());
}

TEST_F(AchievementTables, TheReplyIsRecordedForThePlayerWhoSentTheUnlock) {
  goOnline();
  define({definition("12", 10)});
  ZDAchievementService::updateAchievement("12", 100.0, false, recorder_->success(), recorder_->failure());
  // The player logs out and another logs in before the reply arrives.
  logIn("0");
  // The current user is now 77 while the request of 42 is still on its way. The answer has to go
  // to the user recorded at sending; using the current one would give 77 an unlock that 42 earned.
  logIn("77");
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|10|S"});
  // A synced row without a user is nobody's to take over; an unsent one is.
  ZDAchievementService::synchUnlockedAchievement("13", "0", "10", ns::Date(5000), 100.0);
  ZDAchievementService::localUpdateAchievement("14", "0", 100.0);
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  recorder_->calls.clear();
  // User 77 takes over 14, which was pending under user 0, while 13 stays because its S says it
  // was already settled. The call is made for 77 as the signed-in user.
  ZDAchievementService::sendPendingAchievements("77", true, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(progress("13"), std::vector<std::string>{"0|100.0|10|S"});
  EXPECT_EQ(progress("14"), std::vector<std::string>{"77|100.0|10|S"});
}

TEST_F(AchievementTables, AnUnlockOnItsWayIsNotSentAgainUntilItsRequestAnswers) {
  goOnline();
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  ZDAchievementService::updateAchievement("12", 100.0, false, recorder_->success(), recorder_->failure());
  // A login completing while the direct post is on its way, twice.
  EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("42", true, ZDDelegate(), ZDDelegate()));
  ZDAchievementService::localUpdateAchievement("13", "42", 100.0);
  EXPECT_TRUE(ZDAchievementService::sendPendingAchievements("42", true, ZDDelegate(), ZDDelegate()));
  // Now 12 and 13 travel in separate requests, and this third attempt again finds both taken. That
  // 13 could leave while 12 was under way shows that the waiting applies to single achievements,
  // not to sending as a whole.
  EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("42", true, ZDDelegate(), ZDDelegate()));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return sql("SELECT count(*) FROM unlocked_achievements WHERE server_sync_at IS NULL").at(0) == "0"; }));
  pumpFor(0.1);
  std::vector<std::string> sentIds;
  for (const auto& request : requestsTo(kUnlockedPath)) {
    for (const std::string& id : values(request, "achievement_list[][achievement_definition_id]")) sentIds.push_back(id);
  }
  // The two requests travel side by side: each unlock once, in either order.
  std::sort(sentIds.begin(), sentIds.end());
  EXPECT_EQ(sentIds, (std::vector<std::string>{"12", "13"}));
}

TEST_F(AchievementTables, ABatchWithNeitherSideCallsNobody) {
  logIn("0");
  // There is neither a server user nor a Game Center player, so submit() returns nothing and runs
  // no delegate. A caller that waits for one has to look at the return value first.
  EXPECT_FALSE(ZDGameCenterAchievement::withAchievements({"7"}, {100.0}, "0")->submit(recorder_->success(),
                                                                                       recorder_->failure()));
  pumpFor(0.1);
  EXPECT_TRUE(recorder_->calls.empty());
}

// --- Pending sends ---

TEST_F(AchievementTables, ProgressMadeWhileTheServerFailedLeavesWithTheNextSendInOneBatch) {
  goOnline();
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  script("POST", std::string("/") + kUnlockedPath, 503, "<errors><error>down</error></errors>");
  ZDAchievementService::updateAchievement("12", 100.0, false, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|P"});
  ZDAchievementService::localUpdateAchievement("13", "0", 40.0);  // made before anyone signed in

  recorder_->calls.clear();
  server_.clearRequests();
  // Rows of two origins leave together: 12 stayed pending after the 503, and 13 was stored under
  // user 0 and is taken over by 42 first. The scripted failure served the earlier request, so this
  // one is answered normally.
  EXPECT_TRUE(ZDAchievementService::sendPendingAchievements("42", false, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  const auto sent = requestsTo(kUnlockedPath);
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> ids = values(sent[0], "achievement_list[][achievement_definition_id]");
  // The test fixes which achievements are in the batch, not their order, so the ids are sorted
  // before the comparison.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"12", "13"}));
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|10|S"});
  EXPECT_EQ(progress("13"), std::vector<std::string>{"42|40.0|10|S"});
  // Nothing is left to send.
  EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("42", false, recorder_->success(), recorder_->failure()));
}

TEST_F(AchievementTables, AnEntryTheServerRefusedStaysPending) {
  goOnline();
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  ZDAchievementService::localUpdateAchievement("12", "42", 100.0);
  ZDAchievementService::localUpdateAchievement("13", "42", 100.0);
  // The first entry is refused by its result, the second has no result element at all and counts
  // as accepted. A page is therefore judged entry by entry: 13 gets its 20 points while 12 keeps
  // its pending row for another attempt.
  script("POST", std::string("/") + kUnlockedPath, 200,
         "<resources><unlocked_achievement><id>1</id><result>invalid</result><percent_complete>100</percent_complete>"
         "<achievement_definition><id>12</id><gamerscore>10</gamerscore></achievement_definition>"
         "</unlocked_achievement><unlocked_achievement><id>2</id><percent_complete>100</percent_complete>"
         "<achievement_definition><id>13</id><gamerscore>20</gamerscore></achievement_definition>"
         "</unlocked_achievement></resources>");
  ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|P"});
  EXPECT_EQ(progress("13"), std::vector<std::string>{"42|100.0|20|S"});
}

TEST_F(AchievementTables, TheGameCenterCatchUpSendsEveryLocalAchievementOnceAndSetsItsFlag) {
  // Game Center signs in before the login, so its login check finds nothing to send yet.
  startGameCenter();
  goOnline();
  define({definition("7", 10, 1), definition("8", 10, 2)});
  ZDAchievementService::localUpdateAchievement("7", "42", 100.0);
  ASSERT_FALSE(ZuraDuzav::isSynchedWithGameCenterAchievements());
  EXPECT_TRUE(ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(), recorder_->failure()));
  // The flag goes up when the catch-up is sent, before the answer. If that request fails, what is
  // left to send again are the pending rows, not the whole list.
  EXPECT_TRUE(ZuraDuzav::isSynchedWithGameCenterAchievements());
  ASSERT_TRUE(waitForCaller());
  const auto sent = requestsTo(kUnlockedPath);
  ASSERT_EQ(sent.size(), 1u);
  // 8 has no progress and is sent all the same, as 0.000000, because the catch-up carries the list
  // and not just the rows. Game Center gets 7 alone: its record below has no entry for a zero.
  EXPECT_EQ(values(sent[0], "achievement_list[][achievement_definition_id]"), (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(values(sent[0], "achievement_list[][percent_complete]"),
            (std::vector<std::string>{"100.000000", "0.000000"}));
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements(), (std::map<std::string, double>{{"gc.first", 100.0}}));
}

TEST_F(AchievementTables, AnEmptyCatchUpStillSetsItsFlagAndSendsNothing) {
  goOnline();
  startGameCenter();
  EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(), recorder_->failure()));
  // The flag goes up even when there was nothing to send, so a new player does not run through the
  // catch-up again at each login.
  EXPECT_TRUE(ZuraDuzav::isSynchedWithGameCenterAchievements());
  pumpFor(0.1);
  EXPECT_TRUE(requestsTo(kUnlockedPath).empty());
  EXPECT_TRUE(recorder_->calls.empty());
}

TEST_F(AchievementTables, OfflineOrForAnInvalidUserNothingIsSent) {
  // A pending row exists, so the empty results below are due to the missing connection and the
  // invalid user, not to an empty table.
  ZDAchievementService::localUpdateAchievement("12", "42", 100.0);
  EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("42", true, recorder_->success(), recorder_->failure()));
  goOnline();
  // The service is online now, but 0 is no user the server knows. Sending for it is refused
  // without calling a delegate, and the rows are left for a real login.
  EXPECT_FALSE(ZDAchievementService::sendPendingAchievements("0", true, recorder_->success(), recorder_->failure()));
  pumpFor(0.1);
  EXPECT_TRUE(recorder_->calls.empty());
}

}  // namespace
