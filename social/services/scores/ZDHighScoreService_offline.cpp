// ZDHighScoreService: the offline table high_scores: its creation and migration, the local write
// that decides whether a score must be sent, the local reads, and the sending of pending scores
// after a login.
#include <sqlite3.h>

#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavGameCenter.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDOfflineTransaction.h"
#include "social/services/offline/ZDRecordServer.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDHighScoreServiceWriteContexts.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"

namespace {

// Version 4 keys scores by server as well as user (ZDRecordServer): independent servers number their
// players alike. Its table is built anew, since the key of version 3 (leaderboard, user, score) is
// part of the table's own definition.
constexpr const char* kCreateHighScores =
    "CREATE TABLE IF NOT EXISTS high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,score "
    "INTEGER DEFAULT 0,display_text TEXT DEFAULT NULL,custom_data TEXT DEFAULT NULL,server_sync_at INTEGER "
    "DEFAULT NULL,blob BLOB DEFAULT NULL,server TEXT NOT NULL DEFAULT '',UNIQUE(server, leaderboard_id, "
    "user_id, score))";
constexpr const char* kIndexHighScores =
    "CREATE INDEX IF NOT EXISTS high_scores_index ON high_scores (server, user_id, leaderboard_id)";
constexpr const char* kAddDisplayText = "ALTER TABLE high_scores ADD COLUMN display_text TEXT DEFAULT NULL";
constexpr const char* kAddCustomData = "ALTER TABLE high_scores ADD COLUMN custom_data TEXT DEFAULT NULL";
constexpr const char* kAddBlob = "ALTER TABLE high_scores ADD COLUMN blob BLOB DEFAULT NULL";
// The rows of a table keyed by user alone move into the new table; the start's labelling then gives
// each its server.
constexpr const char* kSetUserKeyedTableAside = "ALTER TABLE high_scores RENAME TO high_scores_keyed_by_user";
constexpr const char* kDropUserKeyedIndex = "DROP INDEX IF EXISTS high_scores_index";
constexpr const char* kMoveUserKeyedRows =
    "INSERT INTO high_scores (user_id, leaderboard_id, score, display_text, custom_data, server_sync_at, blob) "
    "SELECT user_id, leaderboard_id, score, display_text, custom_data, server_sync_at, blob FROM "
    "high_scores_keyed_by_user";
constexpr const char* kDropUserKeyedTable = "DROP TABLE high_scores_keyed_by_user";
constexpr const char* kTable = "high_scores";
constexpr int kScoresKeyedByUserVersion = 3;
constexpr int kHighScoresTableVersion = 4;

// Each statement on a user's rows names the user's server as well (ZDRecordServer::bindUser); the
// parts in braces name the server column (ZDRecordServer::statementFor).
constexpr const char* kPendingHighScores =
    "SELECT leaderboard_id, score, display_text, custom_data, blob FROM high_scores WHERE "
    "{server = :server AND }user_id = :user_id AND server_sync_at IS NULL";
constexpr const char* kMakeOnlyOneSynch =
    "UPDATE high_scores SET server_sync_at = :server_sync_at WHERE {server = :server AND }user_id = :user_id "
    "AND leaderboard_id = :leaderboard_id AND score != :score AND server_sync_at IS NULL";
// A claim moves rows one by one: a row whose key the target holds already merges into it, pending
// when either was. A known score is not always one the server has (a score equal to a pending one
// is marked known too, as not needed): sending one again is harmless, leaving one unsent is not.
constexpr const char* kClaimedRows =
    "SELECT user_id, leaderboard_id, score, display_text, custom_data, blob, server_sync_at FROM high_scores "
    "WHERE ";
constexpr const char* kMergeClaimedRow =
    "INSERT INTO high_scores ({server, }user_id, leaderboard_id, score, display_text, custom_data, blob, "
    "server_sync_at) VALUES ({:server, }:user_id, :leaderboard_id, :score, :display_text, :custom_data, "
    ":blob, :server_sync_at) ON CONFLICT ({server, }leaderboard_id, user_id, score) DO UPDATE SET "
    "server_sync_at = CASE WHEN excluded.server_sync_at IS NULL THEN NULL ELSE high_scores.server_sync_at "
    "END";
constexpr const char* kDropClaimedScoreRows = "DELETE FROM high_scores WHERE ";
// The device's player's rows, which a login adopts.
constexpr const char* kDeviceRows = "{server = '' AND }" ZD_DEVICE_PLAYER("user_id");

constexpr int kBestKept = 10;

// The unit's statements: the fixed ones, prepared at setup, and the ones rebuilt before each use,
// kept prepared per text (each text is built once and known by its address).
struct HighScoreStatements {
  ZDSqlQuery pendingHighScores;
  ZDSqlQuery makeOnlyOneSynch;
  ZDSqlQuery mergeClaimedRow;
  std::map<const std::string*, std::unique_ptr<ZDSqlQuery>> rebuilt;
};

// Never destroyed: a client still running at exit (the game never shuts it down) releases the
// offline service after the function statics, and its destructor finalizes these statements.
HighScoreStatements& highScoreStatements() {
  static HighScoreStatements& sStatements = *new HighScoreStatements();
  return sStatements;
}

// The statement of the table's layout for the text, prepared on first use (a text that does not
// prepare is logged once, not at every use) and reset for this one.
ZDSqlQuery& rebuiltStatement(const std::string& sql) {
  std::unique_ptr<ZDSqlQuery>& slot = highScoreStatements().rebuilt[&sql];
  if (!slot) {
    slot = std::make_unique<ZDSqlQuery>(ZDOfflineService::database(),
                                        ZDRecordServer::statementFor(sql, kTable).c_str());
  } else {
    slot->resetQuery();
  }
  return *slot;
}

// Each text in its two forms, the second for the flag set.
using TextPair = std::array<std::string, 2>;

const std::string& buildSetHighScoreQuery(bool overrideExisting) {
  static const TextPair texts = [] {
    const std::string rest =
        "INTO high_scores (user_id, leaderboard_id, score, display_text, custom_data, blob, "
        "server_sync_at{, server}) VALUES(:user_id, :leaderboard_id, :score, :display_text, :custom_data, "
        ":blob, :server_sync_at{, :server})";
    return TextPair{"INSERT OR IGNORE " + rest, "REPLACE " + rest};
  }();
  return texts[overrideExisting ? 1 : 0];
}

const std::string& buildScoreToKeepQuery(bool descending) {
  static const TextPair texts = [] {
    TextPair built;
    for (bool order : {false, true}) {
      built[order ? 1 : 0] = ns::format(
          "SELECT %s(x.score) AS keep_score, %s(x.score) AS high_score FROM (SELECT score FROM high_scores "
          "WHERE {server = :server AND }user_id = :user_id AND leaderboard_id = :leaderboard_id ORDER BY "
          "score %s LIMIT %d) "
          "AS x",
          order ? "min" : "max", order ? "max" : "min", order ? "DESC" : "ASC", kBestKept);
    }
    return built;
  }();
  return texts[descending ? 1 : 0];
}

// Removes the scores worse than the tenth best; the keep score is found in the same statement.
const std::string& buildDeleteScoresQuery(bool descending) {
  static const TextPair texts = [] {
    TextPair built;
    for (bool order : {false, true}) {
      built[order ? 1 : 0] =
          std::string(
              "DELETE FROM high_scores WHERE {server = :server AND }user_id = :user_id AND leaderboard_id = "
              ":leaderboard_id AND score ") +
          (order ? "<" : ">") + " (SELECT keep_score FROM (" + buildScoreToKeepQuery(order) + "))";
    }
    return built;
  }();
  return texts[descending ? 1 : 0];
}

// Limit 1 (the best) or the best ten.
const std::string& buildGetHighScoresQuery(bool descending, bool bestTen) {
  static const std::array<TextPair, 2> texts = [] {
    std::array<TextPair, 2> built;
    for (bool ten : {false, true}) {
      for (bool order : {false, true}) {
        built[ten ? 1 : 0][order ? 1 : 0] = ns::format(
            "SELECT * FROM high_scores WHERE leaderboard_id = :leaderboard_id AND "
            "{server = :server AND }user_id = "
            ":user_id ORDER BY score %s LIMIT %i",
            order ? "DESC" : "ASC", ten ? kBestKept : 1);
      }
    }
    return built;
  }();
  return texts[bestTen ? 1 : 0][descending ? 1 : 0];
}

// Pending scores of the user on the board; the second form leaves out rows of the given score.
const std::string& pendingScoreQuery(bool otherScoresOnly) {
  static const TextPair texts = [] {
    const std::string start =
        "SELECT 1 FROM high_scores WHERE {server = :server AND }user_id = :user_id AND leaderboard_id = "
        ":leaderboard_id AND server_sync_at IS NULL";
    return TextPair{start + " LIMIT 1", start + " AND score != :score LIMIT 1"};
  }();
  return texts[otherScoresOnly ? 1 : 0];
}

// All a local write reads before it changes the table, in one statement: the board's definition
// (no row when there is none), how many scores the writing user keeps on the board, whether one of
// them is pending (as pendingScoreQuery), and whether the board feeds any aggregate.
const std::string& writeContextQuery(bool otherScoresOnly) {
  static const TextPair texts = [] {
    TextPair built;
    for (bool otherOnly : {false, true}) {
      built[otherOnly ? 1 : 0] =
          "SELECT board.*, (SELECT count(*) FROM high_scores WHERE {server = :server AND }user_id = :user_id "
          "AND "
          "leaderboard_id = :leaderboard_id) AS row_count, EXISTS(" +
          pendingScoreQuery(otherOnly) +
          ") AS other_pending, EXISTS(SELECT 1 FROM leaderboard_aggregations WHERE leaderboard_pushing_changes_id "
          "= :leaderboard_id) AS feeds_aggregates FROM leaderboards AS board WHERE board.id = :leaderboard_id";
    }
    return built;
  }();
  return texts[otherScoresOnly ? 1 : 0];
}

std::string scoreText(long long score) { return std::to_string(score); }

std::string secondsText(const ns::Date& date) { return std::to_string(static_cast<int>(date.timeIntervalSince1970())); }

std::string nowText() { return std::to_string(static_cast<int>(std::time(nullptr))); }

std::string localUserId() { return ZuraDuzav::lastLoggedInUserId(); }

// The user's best score on the board in that order, under the server.
std::optional<long long> bestScore(const std::string& leaderboardId, const std::string& userId,
                                   const std::string& server, bool descending) {
  ZDSqlQuery& query = rebuiltStatement(buildGetHighScoresQuery(descending, false));
  query.bind("leaderboard_id", leaderboardId);
  query.bind("user_id", userId);
  query.bind("server", server);
  std::optional<long long> best;
  if (query.execute()) best = query.getInt64("score");
  query.resetQuery();
  return best;
}

// Whether the user has a pending score on the board that the write of score leaves pending: one of
// another score, or, when the write keeps an existing equal row, that one too.
bool hasOtherPendingScore(const std::string& userId, const std::string& leaderboardId, long long score,
                          bool overrideExisting) {
  ZDSqlQuery& query = rebuiltStatement(pendingScoreQuery(overrideExisting));
  query.bind("user_id", userId);
  ZDRecordServer::bindUser(query, userId);
  query.bind("leaderboard_id", leaderboardId);
  query.bind("score", scoreText(score));
  const bool found = query.execute();
  query.resetQuery();
  return found;
}

// Marks every pending score of the user (under the server) on the board but the given one as known
// at syncTime.
void makeOnlyOnePending(const std::string& userId, const std::string& server,
                        const std::string& leaderboardId, long long keptScore, const std::string& syncTime) {
  ZDSqlQuery& query = highScoreStatements().makeOnlyOneSynch;
  query.bind("server_sync_at", syncTime);
  query.bind("user_id", userId);
  query.bind("server", server);
  query.bind("leaderboard_id", leaderboardId);
  query.bind("score", scoreText(keptScore));
  ZDOfflineService::completes(query);
}

// Writes the row, replacing an equal one when overrideExisting; the server date, when set, makes it
// known to the server from then.
bool writeRow(const ZDHighScoreService::LocalWrite& write, long long score,
              const std::optional<std::string>& serverSyncAt, bool overrideExisting) {
  ZDSqlQuery& query = rebuiltStatement(buildSetHighScoreQuery(overrideExisting));
  // Run once per score, so bound by position, in the order the statement names its values.
  query.bind(1, write.userId);
  query.bind(2, write.leaderboardId);
  query.bind(3, scoreText(score));
  query.bind(4, write.displayText);
  query.bind(5, write.customData);
  if (write.blob) {
    query.bind(6, write.blob->bytes(), static_cast<int>(write.blob->length()));
  } else {
    query.bind(6, std::optional<std::string>());
  }
  query.bind(7, serverSyncAt);
  query.bind(8, ZDRecordServer::ofUser(write.userId));
  return ZDOfflineService::completes(query);
}

// Keeps the user's best ten on the board.
void keepBestTen(const std::string& userId, const std::string& leaderboardId, bool descending) {
  ZDSqlQuery& remove = rebuiltStatement(buildDeleteScoresQuery(descending));
  remove.bind("user_id", userId);
  ZDRecordServer::bindUser(remove, userId);
  remove.bind("leaderboard_id", leaderboardId);
  ZDOfflineService::completes(remove);
}

// The user's best kept score on the board, or none when the board is empty.
std::optional<long long> bestKeptScore(const std::string& userId, const std::string& leaderboardId,
                                       bool descending) {
  ZDSqlQuery& keep = rebuiltStatement(buildScoreToKeepQuery(descending));
  keep.bind("user_id", userId);
  ZDRecordServer::bindUser(keep, userId);
  keep.bind("leaderboard_id", leaderboardId);
  std::optional<long long> highScore;
  if (keep.execute() && keep.getText("keep_score") != nullptr) highScore = keep.getInt64("high_score");
  keep.resetQuery();
  return highScore;
}

// The step to version 4 of a table keyed by user alone (kCreateHighScores): its rows move into the
// table built anew. Its own savepoint, or nothing runs: a step that fails leaves the table as it was,
// and logs why.
bool keyScoresByServer() {
  ZDOfflineTransaction transaction;
  if (!transaction.isOpen()) {
    ZDOfflineService::reportFailure(
        std::string("The high scores cannot be keyed by server (no transaction): ") +
        sqlite3_errmsg(ZDOfflineService::database()));
    return false;
  }
  for (const char* step :
       {kSetUserKeyedTableAside, kDropUserKeyedIndex, kCreateHighScores, kMoveUserKeyedRows, kDropUserKeyedTable}) {
    if (!ZDOfflineService::runStatement(step)) {
      ZDOfflineService::reportFailure(std::string("The high scores cannot be keyed by server (") +
                                      sqlite3_errmsg(ZDOfflineService::database()) + "): " + step);
      return false;
    }
  }
  return transaction.commit();
}

// A user's scores on a board, as a claim gains them.
struct ClaimedBoard {
  std::string userId;
  std::string leaderboardId;
  bool operator<(const ClaimedBoard& other) const {
    return std::tie(userId, leaderboardId) < std::tie(other.userId, other.leaderboardId);
  }
};

// Moves the rows the condition selects to the server, row by row, each to `userId` or, without one,
// keeping its own user: a row whose key the server's rows hold already merges into it (pending when
// either was). On each board that gained rows the best in the board's order stays
// pending and the others count as known, as a local write leaves them. One transaction: false, with
// nothing moved and `failure` logged with SQLite's reason, when it failed.
bool claimScores(const std::string& rows, const std::string& server, const std::optional<std::string>& userId,
                 const std::string& failure) {
  ZDOfflineTransaction transaction;
  if (!transaction.isOpen()) {
    ZDOfflineService::reportFailure(failure +
                                    " (no transaction): " + sqlite3_errmsg(ZDOfflineService::database()));
    return false;
  }
  sqlite3* database = ZDOfflineService::database();
  ZDSqlQuery claimed(database, ZDRecordServer::statementFor(kClaimedRows + rows, kTable).c_str());
  ZDSqlQuery& merge = highScoreStatements().mergeClaimedRow;
  std::set<ClaimedBoard> boards;
  bool merged = claimed.isPrepared() && merge.isPrepared();
  while (merged && claimed.execute()) {
    const char* ownUser = claimed.getText("user_id");
    const char* board = claimed.getText("leaderboard_id");
    const ClaimedBoard gained{userId.value_or(ownUser != nullptr ? ownUser : ""),
                              board != nullptr ? board : ""};
    merge.bind("server", server);
    merge.bind("user_id", gained.userId);
    merge.bind("leaderboard_id", gained.leaderboardId);
    for (const char* column : {"score", "display_text", "custom_data", "server_sync_at"}) {
      const char* value = claimed.getText(column);
      merge.bind(column, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    const void* bytes = nullptr;
    int size = 0;
    claimed.getBlob("blob", bytes, size);
    if (bytes != nullptr) {
      merge.bind("blob", bytes, size);
    } else {
      merge.bind("blob", std::optional<std::string>());
    }
    merged = ZDOfflineService::completes(merge);
    boards.insert(gained);
  }
  if (!merged || claimed.lastStepResult() != 0 ||
      (!boards.empty() && !ZDOfflineService::runStatement(
                              ZDRecordServer::statementFor(kDropClaimedScoreRows + rows, kTable).c_str()))) {
    ZDOfflineService::reportFailure(failure + ": " + sqlite3_errmsg(database));
    return false;
  }
  for (const ClaimedBoard& board : boards) {
    const std::string lastSync = ZDLeaderboardService::getLastSyncDateUnixForUserId(board.userId);
    if (const std::optional<long long> best =
            bestScore(board.leaderboardId, board.userId, server,
                      ZDHighScoreService::isDescendingBoard(board.leaderboardId))) {
      makeOnlyOnePending(board.userId, server, board.leaderboardId, *best, lastSync);
    }
  }
  return transaction.commit();
}

// Makes the device's player's scores the user's (claimScores). False, logged, when it failed, and the
// device's rows then wait for the next login.
bool adoptDeviceScores(const std::string& userId) {
  return claimScores(kDeviceRows, ZDRecordServer::ofUser(userId), userId,
                     "The scores kept on the device could not be adopted by user " + userId);
}

using WriteContext = ZDHighScoreServiceWriteContexts::Context;

WriteContext readWriteContext(const ZDHighScoreService::LocalWrite& write) {
  ZDSqlQuery& query = rebuiltStatement(writeContextQuery(write.overrideExisting));
  query.bind("leaderboard_id", write.leaderboardId);
  query.bind("user_id", write.userId);
  ZDRecordServer::bindUser(query, write.userId);
  query.bind("score", scoreText(write.score));
  WriteContext context;
  if (query.execute()) {
    context.boardKnown = true;
    context.descending = query.getBool("descending_sort_order");
    context.allowLower = query.getBool("allow_posting_lower_scores");
    context.aggregate = query.getBool("is_aggregate");
    context.keptScores = query.getInt("row_count");
    context.hasOtherPendingScore = query.getBool("other_pending");
    context.feedsAggregates = query.getBool("feeds_aggregates");
  }
  query.resetQuery();
  // The service's own lookup says (and logs) that the board is unknown.
  if (!context.boardKnown) {
    if (const ns::Ref<ZDLeaderboard_Sync> board = ZDLeaderboardService::getLeaderboardDetails(write.leaderboardId)) {
      context.boardKnown = true;
      context.descending = board->descendingSortOrder();
      context.allowLower = board->allowPostingLowerScores();
      context.aggregate = board->isAggregate();
    }
  }
  return context;
}

}  // namespace

bool ZDHighScoreService::isDescendingBoard(const std::string& leaderboardId) {
  const ns::Ref<ZDLeaderboard_Sync> board = ZDLeaderboardService::getLeaderboardDetails(leaderboardId);
  return !board || board->descendingSortOrder();
}

void ZDHighScoreService::setupOfflineSupport(bool dropExistingData) {
  if (dropExistingData) ZDOfflineService::runStatement("DROP TABLE IF EXISTS high_scores");
  const bool keyedByUser = ZDOfflineService::tableExists(kTable) && !ZDOfflineService::hasColumn(kTable, "server");
  if (keyedByUser) {
    // By the columns, not the version: tables from before display texts lack the column, whatever
    // version they record.
    for (const auto& [column, step] : {std::pair{"display_text", kAddDisplayText},
                                       std::pair{"custom_data", kAddCustomData}, std::pair{"blob", kAddBlob}}) {
      if (!ZDOfflineService::hasColumn(kTable, column)) ZDOfflineService::runStatement(step);
    }
    // Recorded before the next step, which may fail: a later start must not take the table for an
    // older layout.
    ZDOfflineService::setTableVersion(kTable, kScoresKeyedByUserVersion);
  }
  const bool keyedByServer = !keyedByUser || keyScoresByServer();
  if (keyedByServer) {
    ZDOfflineService::runStatement(kCreateHighScores);
    ZDOfflineService::runStatement(kIndexHighScores);
  }
  prepareOfflineStatements();
  if (keyedByServer) ZDOfflineService::setTableVersion(kTable, kHighScoresTableVersion);
}

bool ZDHighScoreService::claimUnlabelledScores(const std::optional<std::vector<std::string>>& foundMayBeOf) {
  if (!ZDOfflineService::hasColumn(kTable, "server")) return false;
  bool written = true;
  for (const ZDRecordServer::Move& move : ZDRecordServer::unlabelledRecordMoves(foundMayBeOf)) {
    written &= claimScores(move.rows, move.server, move.user,
                           "The high scores that name no server cannot be given theirs");
  }
  return written;
}

void ZDHighScoreService::prepareOfflineStatements() {
  sqlite3* database = ZDOfflineService::database();
  HighScoreStatements& unit = highScoreStatements();
  unit.rebuilt.clear();
  unit.pendingHighScores.reset(database, ZDRecordServer::statementFor(kPendingHighScores, kTable).c_str());
  unit.makeOnlyOneSynch.reset(database, ZDRecordServer::statementFor(kMakeOnlyOneSynch, kTable).c_str());
  unit.mergeClaimedRow.reset(database, ZDRecordServer::statementFor(kMergeClaimedRow, kTable).c_str());
}

void ZDHighScoreService::destroyOfflineStatements() {
  HighScoreStatements& unit = highScoreStatements();
  unit.rebuilt.clear();
  for (ZDSqlQuery* query : {&unit.pendingHighScores, &unit.makeOnlyOneSynch, &unit.mergeClaimedRow}) {
    query->destroyQueryNow();
  }
}

bool ZDHighScoreService::localSetHighScore(const LocalWrite& write, bool* shouldSubmit,
                                           ZDHighScoreServiceWriteContexts* batchContexts) {
  const std::optional<WriteContext> batchContext =
      batchContexts != nullptr
          ? batchContexts->take(write.userId, write.leaderboardId, write.score, write.overrideExisting)
          : std::nullopt;
  const WriteContext context = batchContext ? *batchContext : readWriteContext(write);
  const std::optional<std::string> serverDate =
      write.serverDate ? std::optional<std::string>(secondsText(*write.serverDate)) : std::nullopt;
  if (!context.boardKnown || (context.aggregate && !write.addToExisting)) {
    if (shouldSubmit != nullptr) *shouldSubmit = true;
    // A board the local tables do not know yet keeps the score pending, unranked, for the server.
    return !context.boardKnown && writeRow(write, write.score, serverDate, write.overrideExisting);
  }
  const bool descending = context.descending;
  const bool allowLower = context.allowLower;
  const std::string localUser = localUserId();
  // The previous best decides the score added to, the should-submit flag (which also dates an
  // unsent row) and the aggregates' increase; a synchronised rewrite needs none of them.
  const bool needsPrevious =
      write.addToExisting || shouldSubmit != nullptr || !serverDate || context.feedsAggregates;
  std::optional<long long> previous;
  if (needsPrevious)
    previous = bestScore(write.leaderboardId, localUser, ZDRecordServer::ofUser(localUser), descending);

  long long score = write.score;
  if (write.addToExisting && previous) score += *previous;
  // Only a score that would stay pending beside the kept one needs the last synchronisation time,
  // read before the write changes it; without one (the new row, when pending, is the user's best),
  // marking changes nothing and is skipped.
  const bool marksOthers =
      !(allowLower && serverDate) &&
      (write.userId != localUser ||
       (score == write.score ? context.hasOtherPendingScore
                             : hasOtherPendingScore(write.userId, write.leaderboardId, score, write.overrideExisting)));
  const std::string lastSync = marksOthers ? ZDLeaderboardService::getLastSyncDateUnixForUserId(write.userId) : "";
  bool submit = true;
  if (!allowLower && previous) {
    const bool beats = descending ? score > *previous : score < *previous;
    submit = beats || (write.blob && score == *previous);
  }

  std::optional<std::string> serverSyncAt = serverDate;
  if (!serverSyncAt && !submit) serverSyncAt = nowText();
  // A score that need not be sent leaves an equal row as it is: still pending when it was.
  const bool keepEqualRow = !serverDate && !submit;
  const bool written = writeRow(write, score, serverSyncAt, write.overrideExisting && !keepEqualRow);

  // The write adds at most one row, so fewer than ten before leaves nothing to trim.
  if (context.keptScores >= kBestKept) keepBestTen(write.userId, write.leaderboardId, descending);
  if (marksOthers) {
    const long long keptPending =
        allowLower ? score : bestKeptScore(write.userId, write.leaderboardId, descending).value_or(score);
    makeOnlyOnePending(write.userId, ZDRecordServer::ofUser(write.userId), write.leaderboardId, keptPending,
                       lastSync);
  }

  if (context.feedsAggregates) {
    const long long increase = score - previous.value_or(0);
    for (const ns::Ref<ZDLeaderboard_Sync>& parent :
         ZDLeaderboardService::getAggregateParents(write.leaderboardId)) {
      LocalWrite parentWrite;
      parentWrite.score = increase;
      parentWrite.leaderboardId = parent->resourceId().value_or("");
      parentWrite.userId = write.userId;
      parentWrite.serverDate = ns::Date::now();
      parentWrite.addToExisting = true;
      localSetHighScore(parentWrite, nullptr, batchContexts);
    }
  }
  if (shouldSubmit != nullptr) *shouldSubmit = submit;
  return written;
}

bool ZDHighScoreService::getPreviousHighScoreLocal(long long* score, const std::string& leaderboardId) {
  const std::optional<long long> best =
      bestScore(leaderboardId, localUserId(), ZDRecordServer::ofUser(localUserId()),
                ZDHighScoreService::isDescendingBoard(leaderboardId));
  if (score != nullptr) *score = best.value_or(0);
  return best.has_value();
}

ns::Ref<ZDHighScore> ZDHighScoreService::getHighScoreForUser(const ns::Ref<ZDUser>& user,
                                                             const std::string& leaderboardId,
                                                             bool descendingSortOrder) {
  if (!user) return nullptr;
  ZDSqlQuery& query = rebuiltStatement(buildGetHighScoresQuery(descendingSortOrder, false));
  query.bind("leaderboard_id", leaderboardId);
  query.bind("user_id", user->resourceId().value_or(""));
  ZDRecordServer::bindUser(query, user->resourceId().value_or(""));
  ns::Ref<ZDHighScore> best;
  if (query.execute()) best = ZDHighScore::fromLocalSQL(query, user, 1);
  query.resetQuery();
  return best;
}

std::vector<ns::Ref<ZDHighScore>> ZDHighScoreService::getHighScoresLocal(const std::string& leaderboardId) {
  ZDSqlQuery& query =
      rebuiltStatement(buildGetHighScoresQuery(ZDHighScoreService::isDescendingBoard(leaderboardId), true));
  query.bind("leaderboard_id", leaderboardId);
  query.bind("user_id", localUserId());
  ZDRecordServer::bindUser(query, localUserId());
  std::vector<ns::Ref<ZDHighScore>> scores;
  while (query.execute()) {
    const char* userId = query.getText("user_id");
    ns::Ref<ZDUser> user = ZDUserService::getLocalUser(userId != nullptr ? userId : "");
    scores.push_back(ZDHighScore::fromLocalSQL(query, std::move(user), static_cast<int>(scores.size()) + 1));
  }
  query.resetQuery();
  return scores;
}

void ZDHighScoreService::getHighScoresLocal(const std::string& leaderboardId, const ZDDelegate& onSuccess,
                                            const ZDDelegate&) {
  ZDPaginatedSeries::Objects objects;
  for (ns::Ref<ZDHighScore>& score : getHighScoresLocal(leaderboardId)) objects.push_back(std::move(score));
  onSuccess.invoke(ns::Value(ns::Ref<ns::Object>(ZDPaginatedSeries::paginatedSeriesFromArray(objects))));
}

void ZDHighScoreService::getLocalHighScores(const std::string& leaderboardId, const ZDDelegate& onSuccess,
                                            const ZDDelegate& onFailure) {
  getHighScoresLocal(leaderboardId, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::sendPendingHighScores(const std::string& userId, bool,
                                                                   const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr || !ZuraDuzav::isOnline() || ZDRecordServer::isDevicePlayer(userId)) return nullptr;
  // First, so that the catch-up below holds the device's scores (and the rows that named no server
  // of their own, claimed once their account is settled).
  claimUnlabelledScores();
  adoptDeviceScores(userId);
  const ZDDelegate success(service, &ZDHighScoreService::_onSetHighScore, onSuccess);
  ns::Ref<ZDRequestHandle> lastBatch;
  if (ZuraDuzav::isLoggedIntoGameCenter() && !ZuraDuzav::isSynchedWithGameCenterLeaderboards()) {
    ZDHighScoreBatch catchUp;
    for (const std::string& board : ZuraDuzavGameCenter::mappedLeaderboardIds()) {
      for (const ns::Ref<ZDHighScore>& score : getHighScoresLocal(board)) {
        // A score on its way in another request (to both sides) is not sent again.
        if (isRowInFlight(userId, board, score->score())) continue;
        catchUp.emplace_back(new ZDHighScoreBatchEntry(board, score->score(), score->displayText(), score->customData(),
                                                       score->blob()));
      }
    }
    if (!catchUp.empty()) lastBatch = batchSetHighScores(catchUp, true, success, onFailure, std::nullopt, true);
    ZuraDuzav::setSynchWithGameCenterLeaderboards(true);
  }

  HighScoreStatements& unit = highScoreStatements();
  ZDHighScoreBatch entries;
  unit.pendingHighScores.bind("user_id", userId);
  ZDRecordServer::bindUser(unit.pendingHighScores, userId);
  while (unit.pendingHighScores.execute()) {
    const ZDSqlQuery& row = unit.pendingHighScores;
    const char* displayText = row.getText("display_text");
    const char* customData = row.getText("custom_data");
    const void* bytes = nullptr;
    int size = 0;
    row.getBlob("blob", bytes, size);
    const std::string board = ns::format("%d", row.getInt("leaderboard_id"));
    if (isRowInFlight(userId, board, row.getInt64("score"))) continue;
    entries.emplace_back(new ZDHighScoreBatchEntry(
        board, row.getInt64("score"),
        displayText != nullptr ? std::optional<std::string>(displayText) : std::nullopt,
        customData != nullptr ? std::optional<std::string>(customData) : std::nullopt,
        size > 0 ? std::optional<ns::Data>(ns::Data(bytes, static_cast<size_t>(size))) : std::nullopt));
  }
  unit.pendingHighScores.resetQuery();
  if (entries.empty()) return lastBatch;
  return batchSetHighScores(entries, true, success, onFailure, std::nullopt, true);
}
