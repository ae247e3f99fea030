// ZDHighScoreServiceWriteContexts: the one-pass reads of a batch's write contexts and the answers
// given from them. The answers match the per-write context query row for row: ids compare as the
// table's integer columns do, and a pending score of another type than integer counts as another.
#include "social/services/scores/ZDHighScoreServiceWriteContexts.h"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <utility>

#include "social/core/database/ZDSqlQuery.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDRecordServer.h"

namespace {

// Each read below has the id in its first column; the rows are many, so columns are read by position.
constexpr int kIdColumn = 0;
// Only rows stored under an integer id: the per-write query's id comparison matches no other.
constexpr const char* kBoardRules =
    "SELECT id, descending_sort_order, allow_posting_lower_scores, is_aggregate FROM leaderboards WHERE "
    "typeof(id) = 'integer'";
enum BoardRulesColumn { kDescendingColumn = 1, kAllowLowerColumn = 2, kAggregateColumn = 3 };
constexpr const char* kBoardsFeedingAggregates =
    "SELECT DISTINCT leaderboard_pushing_changes_id AS id FROM leaderboard_aggregations WHERE "
    "typeof(leaderboard_pushing_changes_id) = 'integer'";
// Each row of the user, with what the pending-score query asks of it: kept (0), pending with an
// integer score (1), pending without a score (2), pending with a score of another type (3).
// Ordered by board, as the index on (server, user_id, leaderboard_id) gives them without a sort.
constexpr const char* kUserRows =
    "SELECT leaderboard_id, CASE WHEN server_sync_at IS NOT NULL THEN 0 WHEN typeof(score) = 'integer' THEN "
    "1 WHEN score IS NULL THEN 2 ELSE 3 END AS kind, score FROM high_scores WHERE "
    "{server = :server AND }user_id = :user_id AND typeof(leaderboard_id) = 'integer' ORDER BY "
    "leaderboard_id";
enum RowKind { kKept = 0, kPendingInteger = 1, kPendingWithoutScore = 2, kPendingOther = 3 };
enum UserRowsColumn { kKindColumn = 1, kScoreColumn = 2 };

// The id as the table stores it: only a text that an integer column keeps as that same integer.
std::optional<long long> plainInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  // Leading zeros (and "-0") read as the same integer under another text.
  const size_t firstDigit = text[0] == '-' ? 1 : 0;
  if (text[firstDigit] == '0' && (text.size() > 1)) return std::nullopt;
  return value;
}

// The ids sorted without repeats; none for fewer than two, where a pass would not pay off.
std::optional<std::vector<long long>> distinctIds(std::vector<long long> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (ids.size() < 2) return std::nullopt;
  return ids;
}

// The position of key among the ascending keys, none when absent. Looks first at hint, the place
// after the last one found: keys met in their order are found there without a search.
template <typename Key>
std::optional<size_t> indexOf(const std::vector<Key>& keys, const std::type_identity_t<Key>& key,
                              size_t& hint) {
  if (hint >= keys.size() || keys[hint] != key) {
    const auto found = std::lower_bound(keys.begin(), keys.end(), key);
    if (found == keys.end() || *found != key) return std::nullopt;
    hint = static_cast<size_t>(found - keys.begin());
  }
  return hint++;
}

// A flag read as ZDSqlQuery::getBool reads it: from the value's low 32 bits.
bool flagAt(const ZDSqlQuery& row, int column) { return static_cast<int32_t>(row.getInt64At(column)) != 0; }

// Steps the query to its end, handing each row to onRow. False when it did not get there: what was
// read is then incomplete.
template <typename OnRow>
bool readRows(ZDSqlQuery& query, OnRow onRow) {
  if (!query.isPrepared()) return false;
  while (query.execute()) onRow(query);
  return query.lastStepResult() == 0;
}

}  // namespace

std::optional<std::vector<long long>> ZDHighScoreServiceWriteContexts::passIds(
    const std::vector<std::string>& leaderboardIds) {
  std::vector<long long> ids;
  ids.reserve(leaderboardIds.size());
  for (const std::string& text : leaderboardIds) {
    const std::optional<long long> id = plainInteger(text);
    if (!id) return std::nullopt;
    ids.push_back(*id);
  }
  return distinctIds(std::move(ids));
}

ZDHighScoreServiceWriteContexts::ZDHighScoreServiceWriteContexts(size_t writes) {
  mUserBoards.reserve(writes);
}

void ZDHighScoreServiceWriteContexts::add(const std::string& userId, const std::string& leaderboardId) {
  const std::optional<long long> user = plainInteger(userId);
  const std::optional<long long> board = plainInteger(leaderboardId);
  if (!user || !board) mPlainIds = false;
  if (!mPlainIds) return;
  mUserBoards.push_back({*user, *board});
}

void ZDHighScoreServiceWriteContexts::read() {
  // Kept only once every read it needs has run.
  std::vector<UserBoard> userBoards = std::exchange(mUserBoards, {});
  if (!mPlainIds || ZDOfflineService::database() == nullptr) return;
  std::vector<long long> boards;
  boards.reserve(userBoards.size());
  for (const UserBoard& userBoard : userBoards) boards.push_back(userBoard.leaderboardId);
  std::optional<std::vector<long long>> boardIds = distinctIds(std::move(boards));
  if (!boardIds) return;
  mBoardIds = std::move(*boardIds);
  mBoardRules.resize(mBoardIds.size());
  if (!readBoardRules()) return;
  std::sort(userBoards.begin(), userBoards.end());
  userBoards.erase(std::unique(userBoards.begin(), userBoards.end()), userBoards.end());
  mUserBoards = std::move(userBoards);
  mRows.assign(mUserBoards.size(), Rows());
  for (size_t first = 0; first < mUserBoards.size();) {
    size_t end = first + 1;
    while (end < mUserBoards.size() && mUserBoards[end].userId == mUserBoards[first].userId) ++end;
    // A user on one board is left to that write's own read.
    if (end - first >= 2 && readUserRows(first, end)) {
      for (size_t at = first; at < end; ++at) mRows[at].current = true;
    }
    first = end;
  }
}

bool ZDHighScoreServiceWriteContexts::readBoardRules() {
  ZDSqlQuery rules(ZDOfflineService::database(), kBoardRules);
  size_t next = 0;
  const bool rulesRead = readRows(rules, [this, &next](const ZDSqlQuery& row) {
    const std::optional<size_t> at = indexOf(mBoardIds, row.getInt64At(kIdColumn), next);
    if (!at) return;
    BoardRules& board = mBoardRules[*at].emplace();
    board.descending = flagAt(row, kDescendingColumn);
    board.allowLower = flagAt(row, kAllowLowerColumn);
    board.aggregate = flagAt(row, kAggregateColumn);
  });
  ZDSqlQuery feeding(ZDOfflineService::database(), kBoardsFeedingAggregates);
  next = 0;
  const bool feedingRead = rulesRead && readRows(feeding, [this, &next](const ZDSqlQuery& row) {
                             const std::optional<size_t> at =
                                 indexOf(mBoardIds, row.getInt64At(kIdColumn), next);
                             if (at && mBoardRules[*at]) mBoardRules[*at]->feedsAggregates = true;
                           });
  // Without every rule and link, no board's context is known.
  if (!feedingRead) mBoardRules.assign(mBoardRules.size(), std::nullopt);
  return feedingRead;
}

bool ZDHighScoreServiceWriteContexts::readUserRows(size_t first, size_t end) {
  ZDSqlQuery query(ZDOfflineService::database(),
                   ZDRecordServer::statementFor(kUserRows, "high_scores").c_str());
  const std::string userId = std::to_string(mUserBoards[first].userId);
  query.bind("user_id", userId);
  ZDRecordServer::bindUser(query, userId);
  // Both the rows and the user's boards come in board order: one walk matches them.
  size_t walked = first;
  return readRows(query, [&](const ZDSqlQuery& row) {
    const long long board = row.getInt64At(kIdColumn);
    while (walked < end && mUserBoards[walked].leaderboardId < board) ++walked;
    if (walked == end || mUserBoards[walked].leaderboardId != board) return;
    Rows& rows = mRows[walked];
    ++rows.count;
    const int64_t kind = row.getInt64At(kKindColumn);
    if (kind == kKept) return;
    rows.pending = true;
    if (kind == kPendingOther) rows.pendingNotInteger = true;
    if (kind != kPendingInteger) return;
    const long long score = row.getInt64At(kScoreColumn);
    rows.lowestPendingInteger = rows.pendingInteger ? std::min(rows.lowestPendingInteger, score) : score;
    rows.highestPendingInteger = rows.pendingInteger ? std::max(rows.highestPendingInteger, score) : score;
    rows.pendingInteger = true;
  });
}

std::optional<ZDHighScoreServiceWriteContexts::Context> ZDHighScoreServiceWriteContexts::take(
    const std::string& userId, const std::string& leaderboardId, long long score, bool otherScoresOnly) {
  if (mUserBoards.empty()) return std::nullopt;
  const std::optional<long long> board = plainInteger(leaderboardId);
  const std::optional<long long> user = plainInteger(userId);
  if (!board || !user) {
    // Ids in another form still reach some integer rows; which ones is not known here.
    mUserBoards.clear();
    mRows.clear();
    return std::nullopt;
  }
  const std::optional<size_t> at = indexOf(mUserBoards, UserBoard{*user, *board}, mNextUserBoard);
  if (!at) return std::nullopt;
  Rows& stored = mRows[*at];
  const Rows rows = stored;
  stored.current = false;
  // A board without a definition is left to the write's own read, which reports it.
  const std::optional<BoardRules>& rules = mBoardRules[*indexOf(mBoardIds, *board, mNextBoard)];
  if (!rows.current || !rules) return std::nullopt;

  Context context;
  context.boardKnown = true;
  context.descending = rules->descending;
  context.allowLower = rules->allowLower;
  context.aggregate = rules->aggregate;
  context.feedsAggregates = rules->feedsAggregates;
  context.keptScores = rows.count;
  if (otherScoresOnly) {
    const bool onlyThisScore =
        rows.pendingInteger && rows.lowestPendingInteger == score && rows.highestPendingInteger == score;
    context.hasOtherPendingScore = rows.pendingNotInteger || (rows.pendingInteger && !onlyThisScore);
  } else {
    context.hasOtherPendingScore = rows.pending;
  }
  return context;
}
