// ZDHighScoreServiceWriteContexts: the one-pass reads of a batch's write contexts and the answers
// given from them. The answers match the per-write context query row for row: ids compare as the
// table's integer columns do, and a pending score of another type than integer counts as another.
#include "services/ZDHighScoreServiceWriteContexts.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "core/ZDSqlQuery.h"
#include "services/ZDOfflineService.h"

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
// Ordered by board, as the index on (user_id, leaderboard_id) gives them without a sort.
constexpr const char* kUserRows =
    "SELECT leaderboard_id, CASE WHEN server_sync_at IS NOT NULL THEN 0 WHEN typeof(score) = 'integer' THEN "
    "1 WHEN score IS NULL THEN 2 ELSE 3 END AS kind, score FROM high_scores WHERE user_id = :user_id AND "
    "typeof(leaderboard_id) = 'integer' ORDER BY leaderboard_id";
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

// The position of id among the ascending ids, none when absent.
std::optional<size_t> indexOf(const std::vector<long long>& ids, long long id) {
  const auto found = std::lower_bound(ids.begin(), ids.end(), id);
  if (found == ids.end() || *found != id) return std::nullopt;
  return static_cast<size_t>(found - ids.begin());
}

// A flag read as ZDSqlQuery::getBool reads it: from the value's low 32 bits.
bool flagAt(const ZDSqlQuery& row, int column) { return static_cast<int32_t>(row.getInt64At(column)) != 0; }

// Steps the query to its end, handing each row whose id names one of ids (ascending) to onRow with
// that id's position. Rows that come in ascending order of id (ordered) are matched in one walk
// through both; others are looked up. False when it did not get there: what was read is then
// incomplete.
template <typename OnRow>
bool readRowsOf(ZDSqlQuery& query, const std::vector<long long>& ids, bool ordered, OnRow onRow) {
  if (!query.isPrepared()) return false;
  size_t walked = 0;
  while (query.execute()) {
    const long long id = query.getInt64At(kIdColumn);
    std::optional<size_t> at;
    if (ordered) {
      while (walked < ids.size() && ids[walked] < id) ++walked;
      if (walked < ids.size() && ids[walked] == id) at = walked;
    } else {
      at = indexOf(ids, id);
    }
    if (at) onRow(query, *at);
  }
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

ZDHighScoreServiceWriteContexts::ZDHighScoreServiceWriteContexts(
    const std::vector<std::pair<std::string, std::string>>& userBoards) {
  if (ZDOfflineService::database() == nullptr) return;
  std::vector<long long> boards;
  boards.reserve(userBoards.size());
  std::map<std::string, std::vector<long long>> boardsByUser;
  for (const auto& [userId, leaderboardId] : userBoards) {
    const std::optional<long long> board = plainInteger(leaderboardId);
    if (!board) return;
    boards.push_back(*board);
    boardsByUser[userId].push_back(*board);
  }
  std::optional<std::vector<long long>> boardIds = distinctIds(std::move(boards));
  if (!boardIds) return;
  mBoardIds = std::move(*boardIds);
  mBoardRules.resize(mBoardIds.size());
  if (!readBoardRules()) return;
  for (auto& [userText, userBoardIds] : boardsByUser) {
    const std::optional<long long> userId = plainInteger(userText);
    std::optional<std::vector<long long>> ids = distinctIds(std::move(userBoardIds));
    if (!userId || !ids) continue;
    UserRows& user = mUsers[*userId];
    user.boards = std::move(*ids);
    if (!readUserRows(*userId, user)) mUsers.erase(*userId);
  }
}

bool ZDHighScoreServiceWriteContexts::readBoardRules() {
  ZDSqlQuery rules(ZDOfflineService::database(), kBoardRules);
  const bool rulesRead = readRowsOf(rules, mBoardIds, false, [this](const ZDSqlQuery& row, size_t at) {
    BoardRules& board = mBoardRules[at].emplace();
    board.descending = flagAt(row, kDescendingColumn);
    board.allowLower = flagAt(row, kAllowLowerColumn);
    board.aggregate = flagAt(row, kAggregateColumn);
  });
  ZDSqlQuery feeding(ZDOfflineService::database(), kBoardsFeedingAggregates);
  auto markFeeding = [this](const ZDSqlQuery&, size_t at) {
    if (mBoardRules[at]) mBoardRules[at]->feedsAggregates = true;
  };
  const bool feedingRead = rulesRead && readRowsOf(feeding, mBoardIds, false, markFeeding);
  // Without every rule and link, no board's context is known.
  if (!feedingRead) mBoardRules.assign(mBoardRules.size(), std::nullopt);
  return feedingRead;
}

bool ZDHighScoreServiceWriteContexts::readUserRows(long long userId, UserRows& user) {
  ZDSqlQuery query(ZDOfflineService::database(), kUserRows);
  query.bind("user_id", std::to_string(userId));
  // Every board read gets its rows, none or some: being there is what says the pass covered it.
  user.rows.assign(user.boards.size(), Rows());
  // The user's boards are among the batch's: one walk finds each one's place there.
  size_t boardAt = 0;
  for (size_t at = 0; at < user.boards.size(); ++at) {
    while (mBoardIds[boardAt] < user.boards[at]) ++boardAt;
    user.rows[at].boardAt = boardAt;
  }
  return readRowsOf(query, user.boards, true, [&user](const ZDSqlQuery& row, size_t at) {
    Rows& rows = user.rows[at];
    ++rows.count;
    const int64_t kind = row.getInt64At(kKindColumn);
    if (kind == kKept) return;
    ++rows.pending;
    if (kind == kPendingOther) ++rows.pendingNotIntegers;
    if (kind != kPendingInteger) return;
    const long long score = row.getInt64At(kScoreColumn);
    rows.lowestPendingInteger = std::min(rows.lowestPendingInteger.value_or(score), score);
    rows.highestPendingInteger = std::max(rows.highestPendingInteger.value_or(score), score);
  });
}

std::optional<ZDHighScoreServiceWriteContexts::Context> ZDHighScoreServiceWriteContexts::take(
    const std::string& userId, const std::string& leaderboardId, long long score, bool otherScoresOnly) {
  if (mUsers.empty()) return std::nullopt;
  const std::optional<long long> board = plainInteger(leaderboardId);
  const std::optional<long long> user = plainInteger(userId);
  if (!board || !user) {
    // Ids in another form still reach some integer rows; which ones is not known here.
    mUsers.clear();
    return std::nullopt;
  }
  const auto userRows = mUsers.find(*user);
  if (userRows == mUsers.end()) return std::nullopt;
  const std::optional<size_t> rowsAt = indexOf(userRows->second.boards, *board);
  if (!rowsAt) return std::nullopt;
  Rows& stored = userRows->second.rows[*rowsAt];
  const Rows rows = stored;
  stored.current = false;
  // A board without a definition is left to the write's own read, which reports it.
  const std::optional<BoardRules>& rules = mBoardRules[rows.boardAt];
  if (!rows.current || !rules) return std::nullopt;

  Context context;
  context.boardKnown = true;
  context.descending = rules->descending;
  context.allowLower = rules->allowLower;
  context.aggregate = rules->aggregate;
  context.feedsAggregates = rules->feedsAggregates;
  context.keptScores = rows.count;
  if (otherScoresOnly) {
    const bool onlyThisScore = rows.lowestPendingInteger == score && rows.highestPendingInteger == score;
    context.hasOtherPendingScore =
        rows.pendingNotIntegers > 0 || (rows.lowestPendingInteger && !onlyThisScore);
  } else {
    context.hasOtherPendingScore = rows.pending > 0;
  }
  return context;
}
