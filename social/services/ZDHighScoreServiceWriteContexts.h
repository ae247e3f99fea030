// ZDHighScoreServiceWriteContexts: what the local writes of one batch read before they change the
// high-score table (the board's rules, the user's rows on the board, whether one is pending, whether
// the board feeds aggregates), read for the whole batch in one pass per table and kept in memory.
//
// A pass covers an id range, so it is only taken where the batch fills a good part of that range;
// elsewhere, and for any pair it does not cover, take answers none and the write reads its own
// context. A pair is answered once, to the write that changes its rows, and read again by any later
// write. Board rules and aggregate links do not change during a batch and stay.
//
// Lives for one batch, inside its transaction, on the main thread; owns no statement after the
// constructor returns.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ZDHighScoreServiceWriteContexts {
 public:
  // What a local write reads before it changes the table.
  struct Context {
    bool boardKnown = false;  // the board has a local definition; the three rules below are its own
    bool descending = true;
    bool allowLower = false;
    bool aggregate = false;
    int keptScores = 0;                 // the writing user's rows on the board
    bool hasOtherPendingScore = false;  // valid for the score and form the context was asked for
    bool feedsAggregates = false;
  };

  // Board ids from first to last, both included.
  struct IdRange {
    long long first = 0;
    long long last = 0;
  };

  // The range one pass reads for these board ids: when at least two distinct ids fill at least a
  // quarter of the range between them. None for fewer, sparser ones, or an id that is not a plain
  // integer (one the table would store under another text).
  static std::optional<IdRange> passRange(const std::vector<std::string>& leaderboardIds);

  // Reads the contexts of the (user id, leaderboard id) pairs of a batch: the board rules over the
  // batch's range, and each user's rows over the range of that user's boards. Reads nothing when
  // the database is not open.
  explicit ZDHighScoreServiceWriteContexts(
      const std::vector<std::pair<std::string, std::string>>& userBoards);

  // The context of writing score by the user on the board, for the write that is about to change
  // those rows; otherScoresOnly picks the pending-score form (another score pending, rather than
  // any). Answers a pair at most once: none when this pass did not read it, or a write took it
  // already. Ids in another form than plain integers make every pair read again.
  std::optional<Context> take(const std::string& userId, const std::string& leaderboardId, long long score,
                              bool otherScoresOnly);

 private:
  struct BoardRules {
    bool descending = false;
    bool allowLower = false;
    bool aggregate = false;
    bool feedsAggregates = false;
  };
  // One user's rows on one board.
  struct Rows {
    int count = 0;
    int pending = 0;
    int pendingNotIntegers = 0;  // pending rows whose score is text, real or blob
    std::optional<long long> lowestPendingInteger;
    std::optional<long long> highestPendingInteger;
    bool current = true;
  };
  struct UserRows {
    IdRange range;
    std::unordered_map<long long, Rows> boards;  // a board of the range without an entry has no rows
  };

  void readBoardRules(const IdRange& range);
  void readUserRows(long long userId, const IdRange& range);

  std::optional<IdRange> mBoardRange;
  std::unordered_map<long long, BoardRules> mBoardRules;
  std::unordered_map<long long, UserRows> mUsers;
};
