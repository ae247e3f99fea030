// ZDAchievementService: the offline tables unlocked_achievements, unlocked_achievements_synch_date
// and achievement_definitions: their creation and migration, the local and synced writes, the
// stored server list, the local reads and the sending of pending progress. Every value is bound as
// text.
#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/achievements/ZDGameCenterAchievement.h"
#include "social/services/achievements/ZDUnlockedAchievement.h"
#include "social/services/common/ZDUser.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDOfflineTransaction.h"
#include "social/services/offline/ZDRecordServer.h"
#include "social/services/resources/ZDPaginatedSeries.h"

namespace {

constexpr const char* kUnlockedTable = "unlocked_achievements";
constexpr const char* kDefinitionsTable = "achievement_definitions";
// The last layout keyed by user alone, and the one keyed by server and user.
constexpr int kProgressKeyedByUserVersion = 3;
constexpr int kUnlockedVersion = 4;
constexpr int kDefinitionsVersion = 3;

constexpr const char* kCreateUnlocked =
    "CREATE TABLE IF NOT EXISTS unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id INTEGER NOT "
    "NULL,gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL)";
constexpr const char* kAddPercentComplete =
    "ALTER TABLE unlocked_achievements ADD COLUMN percent_complete DOUBLE DEFAULT 100";
// Up to version 3 progress and list times were keyed by user alone; the saved rows of a version-1
// table are restored under that key.
constexpr const char* kUserIndexUnlocked =
    "CREATE UNIQUE INDEX IF NOT EXISTS unlocked_achievements_index ON unlocked_achievements (achievement_definition_id, "
    "user_id)";
// Version 4 keys them by server as well (ZDRecordServer): independent servers number their players alike.
constexpr const char* kAddUnlockedServer =
    "ALTER TABLE unlocked_achievements ADD COLUMN server TEXT NOT NULL DEFAULT ''";
constexpr const char* kDropUserIndexUnlocked = "DROP INDEX IF EXISTS unlocked_achievements_index";
constexpr const char* kIndexUnlocked =
    "CREATE UNIQUE INDEX IF NOT EXISTS unlocked_achievements_server_index ON unlocked_achievements (server, "
    "achievement_definition_id, user_id)";
constexpr const char* kCreateSynchDate =
    "CREATE TABLE IF NOT EXISTS unlocked_achievements_synch_date( user_id INTEGER NOT NULL,synch_date INTEGER NOT "
    "NULL)";
constexpr const char* kAddSynchDateServer =
    "ALTER TABLE unlocked_achievements_synch_date ADD COLUMN server TEXT NOT NULL DEFAULT ''";
constexpr const char* kDropUserIndexSynchDate = "DROP INDEX IF EXISTS unlocked_achievements_synch_date_index";
constexpr const char* kIndexSynchDate =
    "CREATE UNIQUE INDEX IF NOT EXISTS unlocked_achievements_synch_date_server_index ON "
    "unlocked_achievements_synch_date (server, user_id)";
constexpr const char* kSynchDateTable = "unlocked_achievements_synch_date";
constexpr const char* kCreateDefinitions =
    "CREATE TABLE IF NOT EXISTS achievement_definitions(id INTEGER NOT NULL,title TEXT DEFAULT NULL,description TEXT "
    "DEFAULT NULL,gamerscore  INTEGER DEFAULT 0,is_secret INTEGER DEFAULT 0,icon_file_name TEXT DEFAULT NULL,position "
    "INTEGER DEFAULT 0,start_version  TEXT DEFAULT NULL,end_version  TEXT DEFAULT NULL,server_sync_at INTEGER DEFAULT "
    "NULL)";
constexpr const char* kIndexDefinitions =
    "CREATE UNIQUE INDEX IF NOT EXISTS achievement_definitions_index ON achievement_definitions (id)";
constexpr const char* kAddStartVersion = "ALTER TABLE achievement_definitions ADD COLUMN start_version  TEXT DEFAULT NULL";
constexpr const char* kAddEndVersion = "ALTER TABLE achievement_definitions ADD COLUMN end_version  TEXT DEFAULT NULL";
constexpr const char* kAddPosition = "ALTER TABLE achievement_definitions ADD COLUMN position INT DEFAULT 0";
constexpr const char* kSaveTable = "unlocked_achievements_save";
constexpr const char* kSaveUnlocked = "CREATE TABLE unlocked_achievements_save AS SELECT * FROM unlocked_achievements";
// The saved rows come back at 100 %: a synchronised one stays synchronised with its points and
// dates (sending it again would repeat it, and show 0 points until the next download), a pending one
// comes back pending, stamped now. A pair saved twice comes back once, synchronised when either copy
// was, and a pair the new table holds already keeps the row with the most progress.
constexpr const char* kRestoreSaved =
    "REPLACE INTO unlocked_achievements (user_id, achievement_definition_id, gamerscore, created_at, "
    "server_sync_at) SELECT user_id, achievement_definition_id, MAX(COALESCE(gamerscore, 0)), CASE WHEN "
    "MAX(server_sync_at) IS NULL THEN strftime('%s', 'now') ELSE COALESCE(MIN(created_at), MAX(server_sync_at)) END, "
    "MAX(server_sync_at) FROM unlocked_achievements_save AS saved WHERE NOT EXISTS (SELECT 1 FROM "
    "unlocked_achievements AS kept WHERE kept.user_id = saved.user_id AND kept.achievement_definition_id = "
    "saved.achievement_definition_id AND kept.percent_complete >= 100) GROUP BY user_id, achievement_definition_id";

// Each statement on a user's rows names the user's server as well (ZDRecordServer::bindUser); the
// parts in braces name the server column (ZDRecordServer::statementFor).
constexpr const char* kUpdateQuery =
    "REPLACE INTO unlocked_achievements ({server, }achievement_definition_id, user_id, percent_complete, "
    "created_at) VALUES({:server, }:achievement_definition_id, :user_id, :percent_complete, strftime('%s', "
    "'now'))";
constexpr const char* kPendingUnlocksQuery =
    "SELECT achievement_definition_id FROM unlocked_achievements WHERE {server = :server AND }user_id = "
    ":user_id AND server_sync_at IS NULL";
constexpr const char* kAlreadyAtLeastPartlyCompleteQuery =
    "SELECT percent_complete FROM unlocked_achievements WHERE {server = :server AND }user_id = :user_id AND "
    "achievement_definition_id = :achievement_definition_id";
// What the server says never lowers the stored percentage: a list or an answer that names less than
// the device holds (a catch-up sent before the device's progress was adopted) leaves the row as it is,
// pending when it was, to be sent again. An answer that acknowledges the stored percentage (at the
// server's precision, :acknowledges) marks it synchronised and keeps the device's figure, even where
// the server's rounding raised it (67 for 66.666667).
constexpr const char* kServerSynchQuery =
    "INSERT INTO unlocked_achievements ({server, }user_id, achievement_definition_id, gamerscore, "
    "percent_complete, created_at, server_sync_at) VALUES ({:server, }:user_id, :achievement_definition_id, "
    ":gamerscore, :percent_complete, :server_sync_at, :server_sync_at) ON CONFLICT "
    "({server, }achievement_definition_id, user_id) DO UPDATE SET gamerscore = excluded.gamerscore, "
    "percent_complete = CASE WHEN :acknowledges THEN unlocked_achievements.percent_complete ELSE "
    "MAX(excluded.percent_complete, unlocked_achievements.percent_complete) END, created_at = "
    "excluded.created_at, server_sync_at = excluded.server_sync_at WHERE excluded.percent_complete >= "
    "unlocked_achievements.percent_complete OR :acknowledges";
// A pending row the server took as sent, though its answer did not name it.
constexpr const char* kAcknowledgeSentQuery =
    "UPDATE unlocked_achievements SET server_sync_at = strftime('%s', 'now') WHERE "
    "{server = :server AND }user_id = :user_id AND achievement_definition_id = :achievement_definition_id AND "
    "server_sync_at IS NULL";
constexpr const char* kGetAchievementsQuery = "SELECT * FROM achievement_definitions ORDER BY position";
constexpr const char* kGetAchievementDefQuery =
    "SELECT *, 0 AS unlocked_date FROM achievement_definitions WHERE id = :id";
constexpr const char* kAchievementDefSynchQuery =
    "REPLACE INTO achievement_definitions (id, title, description, gamerscore, is_secret, icon_file_name, position, "
    "start_version, end_version, server_sync_at) VALUES (:id , :title , :description , :gamerscore , :is_secret , "
    ":icon_file_name, :position, :start_version, :end_version, strftime('%s', 'now'))";
constexpr const char* kLastSynchQuery =
    "SELECT datetime(MAX(server_sync_at), 'unixepoch') as last_sync_date FROM (SELECT MIN(server_sync_at) AS "
    "server_sync_at FROM (SELECT MAX(server_sync_at) AS server_sync_at FROM (SELECT MAX(synch_date) AS "
    "server_sync_at FROM unlocked_achievements_synch_date WHERE {server = :server AND }user_id = :user_id "
    "UNION SELECT 0 AS server_sync_at) X UNION SELECT MAX(server_sync_at) AS server_sync_at FROM "
    "achievement_definitions WHERE server_sync_at IS NOT NULL) Y ) Z";
constexpr const char* kGetUnlockedAchievementsQuery =
    "select defs.*, unlocked_achievements.created_at AS unlocked_date FROM (select * from "
    "achievement_definitions WHERE start_version <= :app_version AND end_version >= :app_version) AS defs "
    "LEFT JOIN unlocked_achievements ON unlocked_achievements.achievement_definition_id = defs.id AND "
    "{unlocked_achievements.server = :server AND }unlocked_achievements.user_id = :user_id ORDER BY "
    "unlocked_achievements.created_at DESC, position ASC, defs.id ASC";
constexpr const char* kGetUnlockedAchievementQuery =
    "select defs.*, unlocked_achievements.created_at AS unlocked_date FROM (select * from "
    "achievement_definitions WHERE start_version <= :app_version AND end_version >= :app_version AND id = "
    ":achievement_id) AS defs LEFT JOIN unlocked_achievements ON "
    "unlocked_achievements.achievement_definition_id = defs.id AND "
    "{unlocked_achievements.server = :server AND }unlocked_achievements.user_id = :user_id ORDER BY "
    "unlocked_achievements.created_at DESC, position ASC, defs.id ASC";
// A claim moves rows one by one, each merging into the row its key holds already: the higher
// percentage is kept, with its row's synchronisation (known to the server at an equal percentage
// when either row was), and the higher points.
constexpr const char* kClaimedProgress =
    "SELECT user_id, achievement_definition_id, gamerscore, percent_complete, created_at, server_sync_at "
    "FROM unlocked_achievements WHERE ";
constexpr const char* kMergeClaimedProgress =
    "INSERT INTO unlocked_achievements ({server, }user_id, achievement_definition_id, gamerscore, "
    "percent_complete, created_at, server_sync_at) VALUES ({:server, }:user_id, :achievement_definition_id, "
    ":gamerscore, :percent_complete, :created_at, :server_sync_at) ON CONFLICT "
    "({server, }achievement_definition_id, user_id) DO UPDATE SET gamerscore = MAX(COALESCE(gamerscore, 0), "
    "COALESCE(excluded.gamerscore, 0)), created_at = CASE WHEN excluded.percent_complete > percent_complete "
    "THEN excluded.created_at ELSE created_at END, server_sync_at = CASE WHEN excluded.percent_complete > "
    "percent_complete THEN excluded.server_sync_at WHEN excluded.percent_complete < percent_complete THEN "
    "server_sync_at ELSE COALESCE(server_sync_at, excluded.server_sync_at) END, percent_complete = "
    "MAX(percent_complete, excluded.percent_complete)";
constexpr const char* kClaimedSynchDates =
    "SELECT user_id, synch_date FROM unlocked_achievements_synch_date WHERE ";
// Of two list times the earlier: the next list then leaves out nothing that either missed.
constexpr const char* kMergeClaimedSynchDate =
    "INSERT INTO unlocked_achievements_synch_date ({server, }user_id, synch_date) VALUES "
    "({:server, }:user_id, :synch_date) ON CONFLICT ({server, }user_id) DO UPDATE SET synch_date = "
    "MIN(synch_date, excluded.synch_date)";
constexpr const char* kDropClaimedProgressRows = "DELETE FROM %s WHERE %s";
// The device's player's unsent progress, which a login adopts (a row synced without a user was the
// server's answer to someone else).
constexpr const char* kDeviceProgress =
    "{server = '' AND }" ZD_DEVICE_PLAYER("user_id") " AND server_sync_at IS NULL";
constexpr const char* kSetUserSynchDateQuery =
    "REPLACE INTO unlocked_achievements_synch_date ({server, }user_id, synch_date) VALUES "
    "({:server, }:user_id, strftime('%s', 'now'))";

struct AchievementStatements {
  ZDSqlQuery update;
  ZDSqlQuery pendingUnlocks;
  ZDSqlQuery alreadyAtLeastPartlyComplete;
  ZDSqlQuery serverSynch;
  ZDSqlQuery acknowledgeSent;
  ZDSqlQuery getAchievements;
  ZDSqlQuery getAchievementDef;
  ZDSqlQuery achievementDefSynch;
  ZDSqlQuery lastSynch;
  ZDSqlQuery getUnlockedAchievements;
  ZDSqlQuery getUnlockedAchievement;
  ZDSqlQuery mergeClaimedProgress;
  ZDSqlQuery mergeClaimedSynchDate;
  ZDSqlQuery setUserSynchDate;
};

// Never destroyed: a client still running at exit (the game never shuts it down) releases the
// offline service after the function statics, and its destructor finalizes these statements.
AchievementStatements& statements() {
  static AchievementStatements& sStatements = *new AchievementStatements();
  return sStatements;
}

std::string percentText(double percent) { return ns::format("%lf", percent); }

// The name of a user's progress on an achievement among the rows in flight.
std::string rowInFlight(const std::string& userId, const std::string& achievementId, double percent) {
  return userId + "|" + achievementId + "|" + ns::format("%.9g", percent);
}

std::string optionalSecondsText(const std::optional<ns::Date>& date) {
  return ns::format("%d", date ? static_cast<int>(date->timeIntervalSince1970()) : 0);
}

// Step 6 of the migration by the recorded definitions version; a table that a version-1 progress
// table took with it is created afresh.
void migrateDefinitions(int definitionsVersion) {
  if (definitionsVersion == 0 || !ZDOfflineService::tableExists(kDefinitionsTable)) {
    ZDOfflineService::runStatement(kCreateDefinitions);
    ZDOfflineService::runStatement(kIndexDefinitions);
  } else if (definitionsVersion == 1) {
    ZDOfflineService::runStatement(kAddStartVersion);
    ZDOfflineService::runStatement(kAddEndVersion);
    ZDOfflineService::runStatement(kAddPosition);
  } else if (definitionsVersion != kDefinitionsVersion) {
    ZDOfflineService::runStatement(kAddPosition);
  }
}

// The step to version 4 of a table keyed by user alone: the server column and the user-only index
// going (the start's claim then gives each row its server). Its own savepoint, or nothing runs: a step
// that fails leaves the table at its version, and logs why.
bool keyProgressByServer() {
  ZDOfflineTransaction transaction;
  if (!transaction.isOpen()) {
    ZDOfflineService::reportFailure(std::string("The achievement progress cannot be keyed by server (no "
                                                "transaction): ") +
                                    sqlite3_errmsg(ZDOfflineService::database()));
    return false;
  }
  // A list-time table that outlived its progress table (the recreate flag drops only the latter) may
  // have its column already.
  std::vector<const char*> steps = {kAddUnlockedServer, kDropUserIndexUnlocked, kDropUserIndexSynchDate};
  if (!ZDOfflineService::hasColumn(kSynchDateTable, "server")) steps.push_back(kAddSynchDateServer);
  for (const char* step : steps) {
    if (!ZDOfflineService::runStatement(step)) {
      ZDOfflineService::reportFailure(std::string("The achievement progress cannot be keyed by server (") +
                                      sqlite3_errmsg(ZDOfflineService::database()) + "): " + step);
      return false;
    }
  }
  return transaction.commit();
}

// Moves the rows of the table that the condition selects to the server, in the caller's transaction,
// one by one through `merge`
// (whose parameters are :server, :user_id and each of `columns`), each to `userId` or, without one,
// keeping its own user; then they go. False when a statement failed: the caller's transaction then
// keeps nothing of it, and `failure` is reported with SQLite's reason.
bool claimRows(const char* table, const std::string& select, ZDSqlQuery& merge,
               std::initializer_list<const char*> columns, const std::string& rows, const std::string& server,
               const std::optional<std::string>& userId, const std::string& failure) {
  sqlite3* database = ZDOfflineService::database();
  ZDSqlQuery claimed(database, ZDRecordServer::statementFor(select + rows, table).c_str());
  bool merged = claimed.isPrepared() && merge.isPrepared();
  bool any = false;
  while (merged && claimed.execute()) {
    any = true;
    const char* ownUser = claimed.getText("user_id");
    merge.bind("server", server);
    merge.bind("user_id", userId.value_or(ownUser != nullptr ? ownUser : ""));
    for (const char* column : columns) {
      const char* value = claimed.getText(column);
      merge.bind(column, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    merged = ZDOfflineService::completes(merge);
  }
  const std::string drop = ns::format(kDropClaimedProgressRows, table, rows.c_str());
  if (merged && claimed.lastStepResult() == 0 &&
      (!any || ZDOfflineService::runStatement(ZDRecordServer::statementFor(drop, table).c_str()))) {
    return true;
  }
  ZDOfflineService::reportFailure(failure + ": " + sqlite3_errmsg(database));
  return false;
}

bool claimProgressRows(const std::string& rows, const std::string& server,
                       const std::optional<std::string>& userId, const std::string& failure) {
  return claimRows(
      kUnlockedTable, kClaimedProgress, statements().mergeClaimedProgress,
      {"achievement_definition_id", "gamerscore", "percent_complete", "created_at", "server_sync_at"}, rows,
      server, userId, failure);
}

// Makes the device's player's unsent progress the user's (claimRows), in one transaction: false,
// logged, when it failed, and the device's rows then wait for the next login.
bool adoptDeviceProgress(const std::string& userId) {
  ZDOfflineTransaction transaction;
  const std::string failure = "The progress kept on the device could not be adopted by user " + userId;
  if (!transaction.isOpen()) {
    ZDOfflineService::reportFailure(failure +
                                    " (no transaction): " + sqlite3_errmsg(ZDOfflineService::database()));
    return false;
  }
  return claimProgressRows(kDeviceProgress, ZDRecordServer::ofUser(userId), userId, failure) &&
         transaction.commit();
}

// The percentage of the current row of a query, narrowed as the stored value is read.
double narrowedPercent(const ZDSqlQuery& row) {
  return static_cast<double>(static_cast<float>(row.getDouble("percent_complete")));
}

}  // namespace

void ZDAchievementService::prepareOfflineStatements() {
  sqlite3* database = ZDOfflineService::database();
  AchievementStatements& all = statements();
  auto prepare = [database](ZDSqlQuery& query, const char* text) {
    query.reset(database, ZDRecordServer::statementFor(text, kUnlockedTable).c_str());
  };
  prepare(all.update, kUpdateQuery);
  prepare(all.pendingUnlocks, kPendingUnlocksQuery);
  prepare(all.alreadyAtLeastPartlyComplete, kAlreadyAtLeastPartlyCompleteQuery);
  prepare(all.serverSynch, kServerSynchQuery);
  prepare(all.acknowledgeSent, kAcknowledgeSentQuery);
  prepare(all.getAchievements, kGetAchievementsQuery);
  prepare(all.getAchievementDef, kGetAchievementDefQuery);
  prepare(all.achievementDefSynch, kAchievementDefSynchQuery);
  prepare(all.getUnlockedAchievements, kGetUnlockedAchievementsQuery);
  prepare(all.getUnlockedAchievement, kGetUnlockedAchievementQuery);
  prepare(all.mergeClaimedProgress, kMergeClaimedProgress);
  // The list times have a layout of their own: a start may have migrated one table and not the other.
  all.lastSynch.reset(database, ZDRecordServer::statementFor(kLastSynchQuery, kSynchDateTable).c_str());
  all.setUserSynchDate.reset(database,
                             ZDRecordServer::statementFor(kSetUserSynchDateQuery, kSynchDateTable).c_str());
  all.mergeClaimedSynchDate.reset(
      database, ZDRecordServer::statementFor(kMergeClaimedSynchDate, kSynchDateTable).c_str());
}

void ZDAchievementService::setupOfflineSupport(bool recreate) {
  if (recreate) {
    ZDOfflineService::runStatement("DROP TABLE IF EXISTS unlocked_achievements");
    ZDOfflineService::runStatement("DROP TABLE IF EXISTS achievement_definitions");
    // Dropped tables are built from scratch: both read as never created.
    ZDOfflineService::setTableVersion(kUnlockedTable, 0);
    ZDOfflineService::setTableVersion(kDefinitionsTable, 0);
  }
  const int unlockedVersion = ZDOfflineService::getTableVersion(kUnlockedTable);
  const int definitionsVersion = ZDOfflineService::getTableVersion(kDefinitionsTable);
  if (unlockedVersion == 1) {
    // A copy that an earlier start left behind holds the rows already: it is kept and restored.
    if (!ZDOfflineService::tableExists(kSaveTable) && ZDOfflineService::tableExists(kUnlockedTable)) {
      ZDOfflineService::runStatement(kSaveUnlocked);
    }
    ZDOfflineService::runStatement("DROP TABLE IF EXISTS unlocked_achievements");
    ZDOfflineService::runStatement("DROP TABLE IF EXISTS achievement_definitions");
  }
  ZDOfflineService::runStatement(kCreateUnlocked);
  // By the column, not the version: a recorded version may have outlived its table.
  if (!ZDOfflineService::hasColumn(kUnlockedTable, "percent_complete")) {
    ZDOfflineService::runStatement(kAddPercentComplete);
  }
  ZDOfflineService::runStatement(kCreateSynchDate);
  const bool keyedByServer = ZDOfflineService::hasColumn(kUnlockedTable, "server");
  migrateDefinitions(definitionsVersion);
  ZDOfflineService::setTableVersion(kDefinitionsTable, kDefinitionsVersion);
  // The copy goes only once its rows are back, restored under the key they were saved with.
  if (ZDOfflineService::tableExists(kSaveTable)) {
    if (!keyedByServer) ZDOfflineService::runStatement(kUserIndexUnlocked);
    if (ZDOfflineService::runStatement(kRestoreSaved)) {
      ZDOfflineService::runStatement("DROP TABLE unlocked_achievements_save");
    }
  }
  // Recorded before the next step, which may fail: a later start must not take the table for an
  // older layout.
  if (!keyedByServer) ZDOfflineService::setTableVersion(kUnlockedTable, kProgressKeyedByUserVersion);
  const bool keyedNow = keyedByServer || keyProgressByServer();
  if (keyedNow) {
    // The previous release, run again after an upgrade, builds its user-only indexes anew: they would
    // let a row of one server replace another's.
    ZDOfflineService::runStatement(kDropUserIndexUnlocked);
    ZDOfflineService::runStatement(kDropUserIndexSynchDate);
    ZDOfflineService::runStatement(kIndexUnlocked);
    ZDOfflineService::runStatement(kIndexSynchDate);
  }
  prepareOfflineStatements();
  if (keyedNow) ZDOfflineService::setTableVersion(kUnlockedTable, kUnlockedVersion);
}

bool ZDAchievementService::claimUnlabelledProgress(
    const std::optional<std::vector<std::string>>& foundMayBeOf) {
  if (!ZDOfflineService::hasColumn(kUnlockedTable, "server")) return false;
  const std::string failure = "The achievement progress that names no server cannot be given its own";
  bool written = true;
  for (const ZDRecordServer::Move& move : ZDRecordServer::unlabelledRecordMoves(foundMayBeOf)) {
    ZDOfflineTransaction transaction;
    if (!transaction.isOpen()) {
      ZDOfflineService::reportFailure(failure +
                                      " (no transaction): " + sqlite3_errmsg(ZDOfflineService::database()));
      written = false;
      continue;
    }
    written &= claimProgressRows(move.rows, move.server, move.user, failure) &&
               claimRows(kSynchDateTable, kClaimedSynchDates, statements().mergeClaimedSynchDate,
                         {"synch_date"}, move.rows, move.server, move.user, failure) &&
               transaction.commit();
  }
  return written;
}

void ZDAchievementService::destroyOfflineStatements() {
  AchievementStatements& all = statements();
  for (ZDSqlQuery* query :
       {&all.update, &all.pendingUnlocks, &all.alreadyAtLeastPartlyComplete, &all.serverSynch,
        &all.acknowledgeSent, &all.getAchievements, &all.getAchievementDef, &all.achievementDefSynch,
        &all.lastSynch, &all.getUnlockedAchievements, &all.getUnlockedAchievement, &all.mergeClaimedProgress,
        &all.mergeClaimedSynchDate, &all.setUserSynchDate}) {
    query->destroyQueryNow();
  }
}

double ZDAchievementService::getPercentComplete(const std::string& achievementId, const std::string& userId) {
  ZDSqlQuery& query = statements().alreadyAtLeastPartlyComplete;
  query.resetQuery();
  query.bind("user_id", userId);
  ZDRecordServer::bindUser(query, userId);
  query.bind("achievement_definition_id", achievementId);
  const double percent = query.execute() ? narrowedPercent(query) : 0.0;
  query.resetQuery();
  return percent;
}

double ZDAchievementService::keptPercent(double percent) {
  return static_cast<double>(static_cast<float>(ns::doubleValue(percentText(percent))));
}

bool ZDAchievementService::localUpdateAchievement(const std::string& achievementId, const std::string& userId,
                                                  double percentComplete) {
  ZDSqlQuery& definition = statements().getAchievementDef;
  definition.resetQuery();
  definition.bind("id", achievementId);
  const int points = definition.execute() ? definition.getInt("gamerscore") : 0;
  definition.resetQuery();
  const double stored = getPercentComplete(achievementId, userId);
  if (points > 0 && percentComplete == 100.0 && stored != 100.0) {
    if (ns::Ref<ZDUser> user = ZuraDuzav::localUser()) {
      user->adjustGamerscore(points);
      ZuraDuzav::setLocalUser(user);
    }
  }
  ZDSqlQuery& update = statements().update;
  update.bind("achievement_definition_id", achievementId);
  update.bind("user_id", userId);
  ZDRecordServer::bindUser(update, userId);
  update.bind("percent_complete", percentText(percentComplete));
  return ZDOfflineService::completes(update);
}

bool ZDAchievementService::synchUnlockedAchievement(const std::string& achievementId, const std::string& userId,
                                                    const std::string& gamerScore,
                                                    const std::optional<ns::Date>& serverDate,
                                                    const ZDShownPercent& percentComplete) {
  ZDSqlQuery& synch = statements().serverSynch;
  synch.bind("user_id", userId);
  ZDRecordServer::bindUser(synch, userId);
  synch.bind("achievement_definition_id", achievementId);
  synch.bind("gamerscore", gamerScore);
  synch.bind("percent_complete", percentText(percentComplete.value()));
  synch.bind("server_sync_at", optionalSecondsText(serverDate));
  const bool acknowledged = percentComplete.acknowledges(getPercentComplete(achievementId, userId));
  synch.bind("acknowledges", std::string(acknowledged ? "1" : "0"));
  return ZDOfflineService::completes(synch);
}

void ZDAchievementService::storeAchievementDefinitions(const ZDResourceArray& achievements) {
  ZDOfflineTransaction transaction;
  // Nothing of several writes runs without one.
  if (!transaction.isOpen()) return;
  ZDSqlQuery& definition = statements().achievementDefSynch;
  for (const ns::Ref<ZDResource>& resource : achievements) {
    auto* achievement = dynamic_cast<ZDAchievement*>(resource.get());
    if (achievement == nullptr) continue;
    definition.bind("id", achievement->achievementId());
    definition.bind("title", achievement->title());
    definition.bind("description", achievement->description());
    definition.bind("gamerscore", ns::format("%d", achievement->gamerscore()));
    definition.bind("is_secret", ns::format("%d", achievement->isSecret() ? 1 : 0));
    definition.bind("position", ns::format("%d", achievement->position()));
    definition.bind("icon_file_name", achievement->iconUrl());
    definition.bind("start_version", achievement->startVersion());
    definition.bind("end_version", achievement->endVersion());
    ZDOfflineService::completes(definition);
  }
  transaction.commit();
}

void ZDAchievementService::synchAchievementsList(const ZDResourceArray& achievements, const std::string& userId) {
  ZDOfflineTransaction transaction;
  if (!transaction.isOpen()) return;
  storeAchievementDefinitions(achievements);
  for (const ns::Ref<ZDResource>& resource : achievements) {
    const auto* achievement = dynamic_cast<const ZDAchievement*>(resource.get());
    if (achievement == nullptr || achievement->percentComplete() <= 0.0) continue;
    synchUnlockedAchievement(achievement->achievementId(), userId,
                             ns::format("%d", achievement->gamerscore()), achievement->unlockDate(),
                             achievement->shownPercentComplete());
  }
  transaction.commit();
  ZDSqlQuery& synchDate = statements().setUserSynchDate;
  synchDate.bind("user_id", userId);
  ZDRecordServer::bindUser(synchDate, userId);
  ZDOfflineService::completes(synchDate);
}

std::string ZDAchievementService::getLastSyncDateForUserId(const std::string& userId) {
  ZDSqlQuery& query = statements().lastSynch;
  query.resetQuery();
  query.bind("user_id", userId);
  ZDRecordServer::bindUser(query, userId);
  std::string date;
  if (query.execute()) {
    const char* text = query.getText("last_sync_date");
    date = text != nullptr ? text : "";
  }
  query.resetQuery();
  return date;
}

std::vector<ns::Ref<ZDAchievement>> ZDAchievementService::getAchievementsLocal() {
  ZDSqlQuery& query = statements().getUnlockedAchievements;
  query.resetQuery();
  query.bind("app_version", ZDOfflineService::getFormattedAppVersion());
  query.bind("user_id", ZuraDuzav::lastLoggedInUserId());
  ZDRecordServer::bindUser(query, ZuraDuzav::lastLoggedInUserId());
  std::vector<ns::Ref<ZDAchievement>> achievements;
  while (query.execute()) achievements.push_back(ZDAchievement::fromLocalSQL(query));
  return achievements;
}

void ZDAchievementService::getAchievementsLocal(const ZDDelegate& onSuccess, const ZDDelegate&) {
  ZDPaginatedSeries::Objects objects;
  for (ns::Ref<ZDAchievement>& achievement : getAchievementsLocal()) objects.emplace_back(std::move(achievement));
  onSuccess.invoke(ns::Value(ns::Ref<ns::Object>(ZDPaginatedSeries::paginatedSeriesFromArray(objects))));
}

ns::Ref<ZDAchievement> ZDAchievementService::getAchievementLocalWithUnlockInfo(const std::string& achievementId) {
  ZDSqlQuery& query = statements().getUnlockedAchievement;
  query.resetQuery();
  query.bind("app_version", ZDOfflineService::getFormattedAppVersion());
  query.bind("achievement_id", achievementId);
  query.bind("user_id", ZuraDuzav::lastLoggedInUserId());
  ZDRecordServer::bindUser(query, ZuraDuzav::lastLoggedInUserId());
  ns::Ref<ZDAchievement> achievement = query.execute() ? ZDAchievement::fromLocalSQL(query) : nullptr;
  query.resetQuery();
  return achievement;
}

ns::Ref<ZDAchievement> ZDAchievementService::getAchievement(const std::string& achievementId) {
  ZDSqlQuery& query = statements().getAchievementDef;
  query.resetQuery();
  query.bind("id", achievementId);
  ns::Ref<ZDAchievement> achievement = query.execute() ? ZDAchievement::fromLocalSQL(query) : nullptr;
  query.resetQuery();
  return achievement;
}

bool ZDAchievementService::hasAchievements() {
  ZDSqlQuery& query = statements().getAchievements;
  query.resetQuery();
  const bool any = query.execute();
  query.resetQuery();
  return any;
}

ns::Ref<ZDRequestHandle> ZDAchievementService::sendPendingAchievements(const std::string& userId, bool syncOnly,
                                                                       const ZDDelegate& onSuccess,
                                                                       const ZDDelegate& onFailure) {
  if (!ZuraDuzav::isOnline() || ZDRecordServer::isDevicePlayer(userId)) return nullptr;
  // First, so that the catch-up below names the device's progress at its percentage. Rows that name
  // no server of their own are claimed first: the account they wait for may have been settled only
  // after this start's tables were set up.
  claimUnlabelledProgress();
  adoptDeviceProgress(userId);
  ZDAchievementService* service = sharedInstance();
  // Progress on its way in another request (to both sides) is not sent again, by the catch-up either.
  auto onItsWay = [&](const std::string& id, double percent) {
    return service != nullptr && service->mRowsInFlight.contains(rowInFlight(userId, id, percent));
  };
  std::vector<std::string> ids;
  std::vector<double> percents;
  const bool catchUp = ZuraDuzav::isLoggedIntoGameCenter() && !ZuraDuzav::isSynchedWithGameCenterAchievements();
  if (catchUp) {
    for (const ns::Ref<ZDAchievement>& achievement : getAchievementsLocal()) {
      if (onItsWay(achievement->achievementId(), achievement->percentComplete())) continue;
      ids.push_back(achievement->achievementId());
      percents.push_back(achievement->percentComplete());
    }
  }
  // The catch-up's list holds only this version's achievements: a pending unlock it leaves out goes
  // with it, or it would wait for the next login.
  ZDSqlQuery& pending = statements().pendingUnlocks;
  pending.resetQuery();
  pending.bind("user_id", userId);
  ZDRecordServer::bindUser(pending, userId);
  std::vector<std::string> pendingIds;
  while (pending.execute()) pendingIds.push_back(ns::format("%d", pending.getInt("achievement_definition_id")));
  for (const std::string& id : pendingIds) {
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    const double percent = getPercentComplete(id, userId);
    if (onItsWay(id, percent)) continue;
    ids.push_back(id);
    percents.push_back(percent);
  }
  ns::Ref<ZDRequestHandle> handle;
  if (!ids.empty()) {
    ns::Ref<ZDGameCenterAchievement> batch = ZDGameCenterAchievement::withAchievements(ids, percents, userId);
    batch->setBatch(true);
    batch->setSync(syncOnly);
    handle = batch->submit(onSuccess, onFailure);
  }
  if (catchUp) ZuraDuzav::setSynchWithGameCenterAchievements(true);
  return handle;
}

void ZDAchievementService::acceptAnswer(const ZDPaginatedSeries* page, const std::string& userId,
                                        const std::vector<std::string>& sentIds,
                                        const std::vector<double>& sentPercents) {
  std::vector<std::string> named;
  if (page != nullptr) {
    for (const ns::Ref<ns::Object>& object : *page) {
      auto* entry = dynamic_cast<ZDUnlockedAchievement*>(object.get());
      if (entry == nullptr || !entry->achievement()) continue;
      const ZDAchievement& achievement = *entry->achievement();
      named.push_back(achievement.achievementId());
      // A refused entry is no acknowledgement: the row goes again with the next send.
      if (entry->isInvalidResult()) continue;
      const ZDShownPercent& shown = entry->shownPercentComplete();
      const double stored = getPercentComplete(achievement.achievementId(), userId);
      if (shown.value() < stored && !shown.acknowledges(stored)) {
        ZDLog(
            "ZDAchievementService: the server holds %s %% of achievement %s where %s %% was sent; it stays "
            "pending",
            percentText(shown.value()).c_str(), achievement.achievementId().c_str(),
            percentText(stored).c_str());
      }
      synchUnlockedAchievement(achievement.achievementId(), userId,
                               ns::format("%d", achievement.gamerscore()),
                               achievement.unlockDate().value_or(ns::Date::now()), shown);
    }
  }
  ZDSqlQuery& acknowledge = statements().acknowledgeSent;
  const size_t count = std::min(sentIds.size(), sentPercents.size());
  for (size_t index = 0; index < count; ++index) {
    const std::string& id = sentIds[index];
    if (std::find(named.begin(), named.end(), id) != named.end()) continue;
    // Progress that rose while the figure was on its way is not what the server took.
    if (keptPercent(sentPercents[index]) < getPercentComplete(id, userId)) continue;
    acknowledge.bind("user_id", userId);
    ZDRecordServer::bindUser(acknowledge, userId);
    acknowledge.bind("achievement_definition_id", id);
    ZDOfflineService::completes(acknowledge);
    acknowledge.resetQuery();
  }
}

void ZDAchievementService::markRowsInFlight(ZDGameCenterAchievement& batch) {
  ZDAchievementService* service = sharedInstance();
  if (service == nullptr) return;
  const size_t count = std::min(batch.achievementIds().size(), batch.percentsComplete().size());
  for (size_t index = 0; index < count; ++index) {
    service->mRowsInFlight.mark(batch,
                                rowInFlight(batch.userId(), batch.achievementIds()[index], batch.percentsComplete()[index]));
  }
}

void ZDAchievementService::releaseRowsInFlight(const ZDGameCenterAchievement& batch) {
  if (ZDAchievementService* service = sharedInstance()) service->mRowsInFlight.release(batch);
}
