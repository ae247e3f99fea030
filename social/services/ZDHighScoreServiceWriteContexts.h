// ZDHighScoreServiceWriteContexts: what the local writes of one batch read before they change the
// high-score table (the board's rules, the user's rows on the board, whether one is pending, whether
// the board feeds aggregates), read for the whole batch in one pass per table and kept in memory.
//
// A pass reads the rules of every board and every row of each user of the batch (the game's board
// definitions, and a user's best ten per board with the pending ones), keeping what concerns the
// batch's own boards, whatever their ids: reading on costs less than a look-up per board. For any
// pair the pass does not cover, take answers none and the write reads its own context. A pair is
// answered once, to the write that changes its rows, and read again by any later write. Board rules
// and aggregate links do not change during a batch and stay.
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

  // The distinct board ids one pass reads, in ascending order: none for fewer than two, or for an
  // id that is not a plain integer (one the table would store under another text).
  static std::optional<std::vector<long long>> passIds(const std::vector<std::string>& leaderboardIds);

  // Reads the contexts of the (user id, leaderboard id) pairs of a batch: the rules of the batch's
  // boards, and each user's rows on that user's boards. Reads nothing when the database is not open.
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
    size_t boardAt = 0;  // the board's place among the batch's
  };
  // One user's rows on the user's boards of the batch: rows[i] on boards[i], boards ascending.
  struct UserRows {
    std::vector<long long> boards;
    std::vector<Rows> rows;
  };

  // Each false when its read did not run to the end.
  bool readBoardRules();
  bool readUserRows(long long userId, UserRows& user);

  // The batch's board ids, ascending, and the rules of each (none for a board without a definition).
  std::vector<long long> mBoardIds;
  std::vector<std::optional<BoardRules>> mBoardRules;
  std::unordered_map<long long, UserRows> mUsers;
};
