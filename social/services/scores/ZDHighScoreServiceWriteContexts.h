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
// Lives for one batch, inside its transaction, on the main thread; owns no statement after read
// returns.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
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

  // An empty pass; add the batch's writes, about writes of them, then read.
  explicit ZDHighScoreServiceWriteContexts(size_t writes);

  // Adds the write of the user on the board to the pass. The ids are parsed here, so the batch
  // need not be kept as text until the read.
  void add(const std::string& userId, const std::string& leaderboardId);

  // Reads the contexts of the writes added: the rules of the batch's boards, and each user's rows
  // on that user's boards. Reads nothing when the database is not open. Once, after the adds.
  void read();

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
  // A write's ids as the table's integer columns keep them, ordered by user, then board.
  struct UserBoard {
    long long userId = 0;
    long long leaderboardId = 0;
    auto operator<=>(const UserBoard&) const = default;
  };
  // One user's rows on one board, kept small: a batch holds one per write.
  struct Rows {
    long long lowestPendingInteger = 0;   // valid with pendingInteger
    long long highestPendingInteger = 0;  // valid with pendingInteger
    int count = 0;
    bool pending = false;
    bool pendingNotInteger = false;  // a pending row whose score is text, real or blob
    bool pendingInteger = false;
    bool current = false;  // read by the pass and not yet taken
  };

  // Each false when its read did not run to the end.
  bool readBoardRules();
  // Reads the rows of the user of mUserBoards[first] on the boards of the entries up to end.
  bool readUserRows(size_t first, size_t end);

  // False once an id in another form than a plain integer was added: no pass is read.
  bool mPlainIds = true;
  // The batch's (user, board) pairs, sorted without repeats by read; mRows[i] belongs to mUserBoards[i].
  std::vector<UserBoard> mUserBoards;
  std::vector<Rows> mRows;
  // The batch's board ids, ascending, and the rules of each (none for a board without a definition).
  std::vector<long long> mBoardIds;
  std::vector<std::optional<BoardRules>> mBoardRules;
  // Where take looks first: after the pair and the board it found last.
  size_t mNextUserBoard = 0;
  size_t mNextBoard = 0;
};
