// ZDLeaderboardService: the offline tables leaderboards and leaderboard_aggregations, their
// synchronisation from the server's lists, and the local reads.
#include <ctime>

#include "platform/ns/strings/Format.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDOfflineTransaction.h"
#include "social/services/offline/ZDRecordServer.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDLeaderboardAggregation.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"

namespace {

// Keeps the offline copy of the leaderboards and of the links to their aggregate boards.
// setupOfflineSupport creates the tables and then prepares one shared set of statements, which the
// reads and writes below need until destroyOfflineStatements finalises them. synchLeaderboardsList
// stores the server's lists in a transaction, and the readers build ZDLeaderboard or
// ZDLeaderboard_Sync objects from rows. Because statements are shared, a reader binds, executes,
// copies what it needs and resets before it returns, and must not reach the same statement again
// while stepping through it.
constexpr const char* kCreateLeaderboards =
    "CREATE TABLE IF NOT EXISTS leaderboards(id INTEGER NOT NULL,name TEXT DEFAULT NULL,descending_sort_order "
    "INTEGER DEFAULT 0,active INTEGER DEFAULT 0,is_aggregate INTEGER DEFAULT 0,visible INTEGER DEFAULT "
    "0,allow_posting_lower_scores INTEGER DEFAULT 0,start_version  TEXT DEFAULT NULL,end_version  TEXT DEFAULT "
    "NULL,server_sync_at  INTEGER DEFAULT NULL)";
// The table has no primary key, so this unique index is what makes REPLACE overwrite a board;
// without it each synchronisation would add a second row for the same id.
constexpr const char* kIndexLeaderboards =
    "CREATE UNIQUE INDEX IF NOT EXISTS leaderboards_index ON leaderboards (id)";
constexpr const char* kCreateAggregations =
    "CREATE TABLE IF NOT EXISTS leaderboard_aggregations(aggregate_leaderboard_id INTEGER NOT "
    "NULL,leaderboard_pushing_changes_id INTEGER NOT NULL,server_sync_at INTEGER DEFAULT NULL)";
// Uniqueness covers the pair: a board may feed several aggregates and an aggregate may have
// several feeders, but one link is stored once.
constexpr const char* kIndexAggregations =
    "CREATE UNIQUE INDEX IF NOT EXISTS leaderboard_aggregations_index ON leaderboard_aggregations "
    "(aggregate_leaderboard_id,leaderboard_pushing_changes_id)";

// Yields the older of two times: the user's newest score known to the server and the newest board
// synchronisation. With scores at 500 and boards at 900 the result is 500. The added 0 stands in
// when the user has no such score, which makes the result 0. With no synchronised board that side
// is NULL, which MIN ignores. The braces are not SQL, so the text must pass through
// ZDRecordServer::statementFor before it is prepared.
constexpr const char* kLastSynch =
    "SELECT datetime(MAX(server_sync_at), 'unixepoch') last_sync_date, MAX(server_sync_at) last_sync_unix "
    "FROM (SELECT MIN(server_sync_at) AS server_sync_at FROM (SELECT MAX(server_sync_at) AS server_sync_at "
    "FROM (SELECT MAX(server_sync_at) AS server_sync_at FROM high_scores WHERE "
    "{server = :server AND }user_id = :user_id AND server_sync_at IS NOT NULL UNION SELECT 0 AS "
    "server_sync_at) X UNION SELECT MAX(server_sync_at) AS server_sync_at FROM leaderboards WHERE "
    "server_sync_at IS NOT NULL) Y ) Z";
// REPLACE deletes the old row and inserts a new one, so a column left out of this list would fall
// back to its default at each synchronisation.
constexpr const char* kServerSynch =
    "REPLACE INTO leaderboards(id, name, descending_sort_order, active, is_aggregate, visible, "
    "allow_posting_lower_scores, start_version, end_version, server_sync_at) VALUES (:id, :name, "
    ":descending_sort_order, :active, :is_aggregate, :visible, :allow_posting_lower_scores, :start_version, "
    ":end_version, :server_sync_at)";
// The versions are TEXT and compare character by character: "1.10" sorts before "1.9". The bounds
// and the bound version therefore need the same sortable format. A NULL bound makes the comparison
// fail and hides the board.
constexpr const char* kGetActiveLeaderboards =
    "SELECT * FROM leaderboards WHERE active = 1 AND visible = 1 AND (start_version <= :app_version AND "
    "end_version >= :app_version)";
constexpr const char* kGetLeaderboard = "SELECT * FROM leaderboards WHERE id = :id ";
constexpr const char* kGetAggregateLeaderboards =
    "SELECT aggregate_leaderboard_id FROM leaderboard_aggregations WHERE leaderboard_pushing_changes_id = "
    ":leaderboard_pushing_changes_id ";
constexpr const char* kServerSynchAgg =
    "REPLACE INTO leaderboard_aggregations (aggregate_leaderboard_id, leaderboard_pushing_changes_id, "
    "server_sync_at) VALUES (:aggregate_leaderboard_id, :leaderboard_pushing_changes_id, :server_sync_at)";

// The unit's prepared statements, from setup to the service's end.
struct LeaderboardStatements {
  ZDSqlQuery lastSynch;
  ZDSqlQuery serverSynch;
  // Shared by getLeaderboardsLocal and hasLeaderboards.
  ZDSqlQuery getActiveLeaderboards;
  // Shared by findDefinition and getLeaderboard, which read the same row into different types.
  ZDSqlQuery getLeaderboard;
  ZDSqlQuery getAggregateLeaderboards;
  ZDSqlQuery serverSynchAgg;
};

// Never destroyed: a client still running at exit (the game never shuts it down) releases the
// offline service after the function statics, and its destructor finalizes these statements.
LeaderboardStatements& leaderboardStatements() {
  static LeaderboardStatements& sStatements = *new LeaderboardStatements();
  return sStatements;
}

// The columns have INTEGER affinity, so SQLite stores this text as a number and tests such as
// active = 1 match.
std::string leaderboardFlagText(bool flag) { return flag ? "1" : "0"; }

// Keeps "no text" apart from empty text for the optional fields of a score write.
std::optional<std::string> nilWhenEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Reads the one row of the last-synchronisation statement's column as text; "0" without a row.
std::string lastSynchColumn(const std::string& userId, const char* column) {
  ZDSqlQuery& query = leaderboardStatements().lastSynch;
  query.bind("user_id", userId);
  ZDRecordServer::bindUser(query, userId);
  // Also the answer when the column is NULL or the query gives no row, whichever of the two
  // columns was asked for.
  std::string text = "0";
  if (query.execute()) {
    const char* value = query.getText(column);
    // Copied before the reset, since SQLite's column text does not outlive it.
    if (value != nullptr) text = value;
  }
  query.resetQuery();
  return text;
}

// The local definition of the board at the current row of getLeaderboard, or null (logged).
ns::Ref<ZDLeaderboard_Sync> findDefinition(const std::string& leaderboardId) {
  ZDSqlQuery& query = leaderboardStatements().getLeaderboard;
  query.bind("id", leaderboardId);
  ns::Ref<ZDLeaderboard_Sync> definition;
  // The object must be built while the statement still stands on its row, hence before the reset.
  if (query.execute()) definition = ZDLeaderboard_Sync::fromLocalSQL(query);
  query.resetQuery();
  if (!definition) ZDLog("Definition for leaderboard %s was not found", leaderboardId.c_str());
  return definition;
}

}  // namespace

void ZDLeaderboardService::setupOfflineSupport(bool dropExistingData) {
  // Without the drop, the IF NOT EXISTS clauses below leave existing tables and their rows as they
  // are. Dropping a table removes its index too, so both are created again.
  if (dropExistingData) {
    ZDOfflineService::runStatement("DROP TABLE IF EXISTS leaderboards");
    ZDOfflineService::runStatement("DROP TABLE IF EXISTS leaderboard_aggregations");
  }
  ZDOfflineService::runStatement(kCreateLeaderboards);
  ZDOfflineService::runStatement(kIndexLeaderboards);
  ZDOfflineService::setTableVersion("leaderboards", 1);
  ZDOfflineService::runStatement(kCreateAggregations);
  ZDOfflineService::runStatement(kIndexAggregations);
  ZDOfflineService::setTableVersion("leaderboard_aggregations", 1);
  // Comes last because SQLite cannot prepare a statement against a table that does not exist. The
  // last-synchronisation statement also reads high_scores, so that table has to exist by now as
  // well.
  prepareOfflineStatements();
}

void ZDLeaderboardService::prepareOfflineStatements() {
  sqlite3* database = ZDOfflineService::database();
  LeaderboardStatements& unit = leaderboardStatements();
  // The temporary string lives until the end of this full expression, so its pointer stays valid
  // throughout the reset call.
  unit.lastSynch.reset(database, ZDRecordServer::statementFor(kLastSynch, "high_scores").c_str());
  unit.serverSynch.reset(database, kServerSynch);
  unit.getActiveLeaderboards.reset(database, kGetActiveLeaderboards);
  unit.getLeaderboard.reset(database, kGetLeaderboard);
  unit.getAggregateLeaderboards.reset(database, kGetAggregateLeaderboards);
  unit.serverSynchAgg.reset(database, kServerSynchAgg);
}

void ZDLeaderboardService::destroyOfflineStatements() {
  LeaderboardStatements& unit = leaderboardStatements();
  // This list must name each member of LeaderboardStatements; a statement added there but not here
  // would stay unfinalised when the database closes.
  for (ZDSqlQuery* query : {&unit.lastSynch, &unit.serverSynch, &unit.getActiveLeaderboards, &unit.getLeaderboard,
                            &unit.getAggregateLeaderboards, &unit.serverSynchAgg}) {
    query->destroyQueryNow();
  }
}

void ZDLeaderboardService::synchLeaderboardsList(const ZDResourceArray& leaderboards,
                                                 const ZDResourceArray& aggregations,
                                                 const std::optional<std::string>& userId, bool setSynchTime) {
  // One time is taken for the whole batch, so its links and boards carry the same stamp. Without
  // setSynchTime the value is absent, and the last-synchronisation query passes over rows that
  // have no time.
  const std::optional<std::string> synchTime =
      setSynchTime ? std::optional<std::string>(ns::format("%d", static_cast<int>(std::time(nullptr))))
                   : std::nullopt;
  LeaderboardStatements& unit = leaderboardStatements();
  ZDOfflineTransaction transaction;
  // Nothing of several writes runs without one.
  if (!transaction.isOpen()) return;
  // The links are stored ahead of the loop that writes scores, because a local score write reads a
  // board's aggregate parents.
  for (const ns::Ref<ZDResource>& resource : aggregations) {
    const auto* link = dynamic_cast<const ZDLeaderboardAggregation*>(resource.get());
    // Null entries and resources of another class are skipped without ending the batch.
    if (link == nullptr) continue;
    unit.serverSynchAgg.bind("aggregate_leaderboard_id", link->aggregateLeaderboardId());
    unit.serverSynchAgg.bind("leaderboard_pushing_changes_id", link->leaderboardPushingChangesId());
    unit.serverSynchAgg.bind("server_sync_at", synchTime);
    ZDOfflineService::completes(unit.serverSynchAgg);
  }
  for (const ns::Ref<ZDResource>& resource : leaderboards) {
    const auto* board = dynamic_cast<const ZDLeaderboard_Sync*>(resource.get());
    if (board == nullptr) continue;
    const std::string id = board->resourceId().value_or("");
    ZDSqlQuery& query = unit.serverSynch;
    query.bind("id", id);
    query.bind("name", board->name());
    query.bind("descending_sort_order", leaderboardFlagText(board->descendingSortOrder()));
    query.bind("active", leaderboardFlagText(board->active()));
    query.bind("is_aggregate", leaderboardFlagText(board->isAggregate()));
    query.bind("visible", leaderboardFlagText(board->visible()));
    query.bind("allow_posting_lower_scores", leaderboardFlagText(board->allowPostingLowerScores()));
    query.bind("start_version", board->startVersion());
    query.bind("end_version", board->endVersion());
    query.bind("server_sync_at", synchTime);
    ZDOfflineService::completes(query);
    // The board's row is already stored at this point, which matters because the score write reads
    // the board's rules from it. A score of 1200 in a server list is recorded, while 0 or a
    // negative score counts as none. The bundle's configuration, which passes setSynchTime as
    // false, records no score at all.
    if (setSynchTime && board->score() > 0) {
      ZDHighScoreService::LocalWrite write;
      write.score = board->score();
      write.leaderboardId = id;
      write.userId = userId.value_or("");
      write.displayText = nilWhenEmpty(board->displayText());
      write.customData = nilWhenEmpty(board->customData());
      // The score carries the time at which it was reached, not the batch's synchronisation time.
      write.serverDate = board->reachedAt();
      write.overrideExisting = false;
      ZDHighScoreService::localSetHighScore(write);
    }
  }
  // Links, boards and scores take effect together here; the loops above have no early return that
  // would bypass this step.
  transaction.commit();
}

std::string ZDLeaderboardService::getLastSyncDateUnixForUserId(const std::string& userId) {
  return lastSynchColumn(userId, "last_sync_unix");
}

std::string ZDLeaderboardService::getLastSyncDateForUserId(const std::string& userId) {
  return lastSynchColumn(userId, "last_sync_date");
}

std::vector<ns::Ref<ZDLeaderboard>> ZDLeaderboardService::getLeaderboardsLocal() {
  ZDSqlQuery& query = leaderboardStatements().getActiveLeaderboards;
  query.bind("app_version", ZDOfflineService::getFormattedAppVersion());
  std::vector<ns::Ref<ZDLeaderboard>> boards;
  while (query.execute()) {
    const char* id = query.getText("id");
    // This lookup runs while the board query is still on its row. Nothing called from the loop may
    // use getActiveLeaderboards itself, or the iteration would be disturbed.
    ns::Ref<ZDHighScore> best = ZDHighScoreService::getHighScoreForUser(
        ZuraDuzav::localUser(), id != nullptr ? id : "", query.getBool("descending_sort_order"));
    // There is no compared score offline, so isComparison() is false for these boards.
    boards.push_back(ZDLeaderboard::fromLocalSQL(query, best, nullptr));
  }
  // Returns the shared statement to its start, so the next caller does not continue from where
  // this one stopped.
  query.resetQuery();
  return boards;
}

void ZDLeaderboardService::getLeaderboardsLocal(const ZDDelegate& onSuccess, const ZDDelegate&) {
  ZDPaginatedSeries::Objects objects;
  for (ns::Ref<ZDLeaderboard>& board : getLeaderboardsLocal()) objects.push_back(std::move(board));
  // With no matching board the delegate still gets a series, just an empty one.
  onSuccess.invoke(ns::Value(ns::Ref<ns::Object>(ZDPaginatedSeries::paginatedSeriesFromArray(objects))));
}

ns::Ref<ZDLeaderboard_Sync> ZDLeaderboardService::getLeaderboardDetails(const std::string& leaderboardId) {
  return findDefinition(leaderboardId);
}

ns::Ref<ZDLeaderboard> ZDLeaderboardService::getLeaderboard(const std::string& leaderboardId) {
  ZDSqlQuery& query = leaderboardStatements().getLeaderboard;
  query.bind("id", leaderboardId);
  ns::Ref<ZDLeaderboard> board;
  // Both scores stay null here; getLeaderboardsLocal is the read that attaches the user's best
  // score.
  if (query.execute()) board = ZDLeaderboard::fromLocalSQL(query, nullptr, nullptr);
  query.resetQuery();
  if (!board) ZDLog("Definition for leaderboard %s was not found", leaderboardId.c_str());
  return board;
}

std::vector<ns::Ref<ZDLeaderboard_Sync>> ZDLeaderboardService::getAggregateParents(const std::string& leaderboardId) {
  ZDSqlQuery& query = leaderboardStatements().getAggregateLeaderboards;
  query.bind("leaderboard_pushing_changes_id", leaderboardId);
  // The ids are collected and the link statement reset before any definition is looked up, so no
  // other query runs in the middle of this one. If board 7 feeds 20 and 21 and only 20 is active,
  // the result holds just 20.
  std::vector<std::string> parentIds;
  while (query.execute()) {
    const char* parent = query.getText("aggregate_leaderboard_id");
    parentIds.emplace_back(parent != nullptr ? parent : "");
  }
  query.resetQuery();
  std::vector<ns::Ref<ZDLeaderboard_Sync>> parents;
  for (const std::string& parentId : parentIds) {
    ns::Ref<ZDLeaderboard_Sync> parent = findDefinition(parentId);
    if (!parent) {
      ZDLog("Definition for aggregate leaderboard %s was not found", leaderboardId.c_str());
      // One link without a stored definition does not keep the remaining parents from being
      // returned.
      continue;
    }
    // Only the active flag counts here. Visibility and the version window are not checked, so a
    // hidden aggregate is still returned.
    if (parent->active()) parents.push_back(std::move(parent));
  }
  return parents;
}

bool ZDLeaderboardService::hasLeaderboards() {
  ZDSqlQuery& query = leaderboardStatements().getActiveLeaderboards;
  query.bind("app_version", ZDOfflineService::getFormattedAppVersion());
  // A single step is enough to tell whether a row exists. The filter and version are those of
  // getLeaderboardsLocal, so both agree on whether there are boards to show.
  const bool found = query.execute();
  // Needed even after one step, because a statement that found a row is still active.
  query.resetQuery();
  return found;
}
