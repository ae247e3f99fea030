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

constexpr const char* kBoardRules =
    "SELECT id, descending_sort_order, allow_posting_lower_scores, is_aggregate FROM leaderboards WHERE id "
    "BETWEEN :first AND :last";
constexpr const char* kBoardsFeedingAggregates =
    "SELECT DISTINCT leaderboard_pushing_changes_id AS id FROM leaderboard_aggregations WHERE "
    "leaderboard_pushing_changes_id BETWEEN :first AND :last";
// Each row of the user on the boards of the range, with what the pending-score query asks of it:
// kept (0), pending with an integer score (1), pending without a score (2), pending with a score of
// another type (3).
constexpr const char* kUserRows =
    "SELECT leaderboard_id, CASE WHEN server_sync_at IS NOT NULL THEN 0 WHEN typeof(score) = 'integer' THEN "
    "1 WHEN "
    "score IS NULL THEN 2 ELSE 3 END AS kind, score FROM high_scores WHERE user_id = :user_id AND "
    "leaderboard_id "
    "BETWEEN :first AND :last";
enum RowKind { kKept = 0, kPendingInteger = 1, kPendingWithoutScore = 2, kPendingOther = 3 };

// A pass pays off where the batch's boards fill at least this share of the range read.
constexpr long long kRangePerBoard = 4;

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

// The column's integer; none for a real number. Text and blobs sort outside any integer range, so
// a range condition on the column has already left them out.
std::optional<long long> integerColumn(const ZDSqlQuery& row, const char* column) {
  const long long value = row.getInt64(column);
  if (static_cast<double>(value) != row.getDouble(column)) return std::nullopt;
  return value;
}

bool contains(const ZDHighScoreServiceWriteContexts::IdRange& range, long long id) {
  return id >= range.first && id <= range.last;
}

void bindRange(ZDSqlQuery& query, const ZDHighScoreServiceWriteContexts::IdRange& range) {
  query.bind("first", std::to_string(range.first));
  query.bind("last", std::to_string(range.last));
}

}  // namespace

std::optional<ZDHighScoreServiceWriteContexts::IdRange> ZDHighScoreServiceWriteContexts::passRange(
    const std::vector<std::string>& leaderboardIds) {
  std::vector<long long> ids;
  ids.reserve(leaderboardIds.size());
  for (const std::string& text : leaderboardIds) {
    const std::optional<long long> id = plainInteger(text);
    if (!id) return std::nullopt;
    ids.push_back(*id);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (ids.size() < 2) return std::nullopt;
  const IdRange range{ids.front(), ids.back()};
  // Compared as unsigned: the span of two distant ids does not fit a signed value.
  const unsigned long long span =
      static_cast<unsigned long long>(range.last) - static_cast<unsigned long long>(range.first);
  if (span >= static_cast<unsigned long long>(kRangePerBoard) * ids.size()) return std::nullopt;
  return range;
}

ZDHighScoreServiceWriteContexts::ZDHighScoreServiceWriteContexts(
    const std::vector<std::pair<std::string, std::string>>& userBoards) {
  if (ZDOfflineService::database() == nullptr) return;
  std::vector<std::string> boards;
  std::map<std::string, std::vector<std::string>> boardsByUser;
  for (const auto& [userId, leaderboardId] : userBoards) {
    boards.push_back(leaderboardId);
    boardsByUser[userId].push_back(leaderboardId);
  }
  mBoardRange = passRange(boards);
  if (!mBoardRange) return;
  mBoardRules.reserve(boards.size());
  readBoardRules(*mBoardRange);
  for (const auto& [userText, userBoardIds] : boardsByUser) {
    const std::optional<long long> userId = plainInteger(userText);
    const std::optional<IdRange> range = passRange(userBoardIds);
    if (userId && range) readUserRows(*userId, *range);
  }
}

void ZDHighScoreServiceWriteContexts::readBoardRules(const IdRange& range) {
  ZDSqlQuery rules(ZDOfflineService::database(), kBoardRules);
  bindRange(rules, range);
  while (rules.execute()) {
    const std::optional<long long> id = integerColumn(rules, "id");
    if (!id) continue;
    BoardRules& board = mBoardRules[*id];
    board.descending = rules.getBool("descending_sort_order");
    board.allowLower = rules.getBool("allow_posting_lower_scores");
    board.aggregate = rules.getBool("is_aggregate");
  }
  ZDSqlQuery feeding(ZDOfflineService::database(), kBoardsFeedingAggregates);
  bindRange(feeding, range);
  while (feeding.execute()) {
    const std::optional<long long> id = integerColumn(feeding, "id");
    const auto board = id ? mBoardRules.find(*id) : mBoardRules.end();
    if (board != mBoardRules.end()) board->second.feedsAggregates = true;
  }
}

void ZDHighScoreServiceWriteContexts::readUserRows(long long userId, const IdRange& range) {
  ZDSqlQuery query(ZDOfflineService::database(), kUserRows);
  query.bind("user_id", std::to_string(userId));
  bindRange(query, range);
  UserRows& user = mUsers[userId];
  user.range = range;
  user.boards.reserve(static_cast<size_t>(range.last - range.first) + 1);
  while (query.execute()) {
    const std::optional<long long> board = integerColumn(query, "leaderboard_id");
    if (!board) continue;
    Rows& rows = user.boards[*board];
    ++rows.count;
    const int kind = query.getInt("kind");
    if (kind == kKept) continue;
    ++rows.pending;
    if (kind == kPendingOther) ++rows.pendingNotIntegers;
    if (kind != kPendingInteger) continue;
    const long long score = query.getInt64("score");
    rows.lowestPendingInteger = std::min(rows.lowestPendingInteger.value_or(score), score);
    rows.highestPendingInteger = std::max(rows.highestPendingInteger.value_or(score), score);
  }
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
  if (userRows == mUsers.end() || !contains(userRows->second.range, *board)) return std::nullopt;
  Rows& stored = userRows->second.boards[*board];
  const Rows rows = stored;
  stored.current = false;
  // A board without a definition is left to the write's own read, which reports it.
  const auto rules = mBoardRules.find(*board);
  if (!rows.current || rules == mBoardRules.end()) return std::nullopt;

  Context context;
  context.boardKnown = true;
  context.descending = rules->second.descending;
  context.allowLower = rules->second.allowLower;
  context.aggregate = rules->second.aggregate;
  context.feedsAggregates = rules->second.feedsAggregates;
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
