// The contexts an accepted batch reads in one pass: which batches take the pass, and batches whose
// later writes depend on rows the earlier ones changed (a repeated board, an aggregate fed twice,
// two users on the same boards), which must come out as the score-by-score writes leave them; a
// user on some of the batch's boards, each with its own rules; and boards far apart, read by the
// pass rather than score by score.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "social/services/common/ZDUser.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreServiceWriteContexts.h"
#include "tests/social/services/ZDScoresFixture.h"

namespace {

using scores_test::BoardRules;
using scores_test::kUserId;
using scores_test::ScoresFixture;

TEST(HighScoreWriteContexts, APassIsTakenForTwoOrMorePlainIdsHoweverFarApart) {
  using Ids = std::vector<long long>;
  struct Case {
    std::vector<std::string> ids;
    std::optional<Ids> read;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"5"}, std::nullopt},
      {{"5", "5", "5"}, std::nullopt},
      {{"2", "1", "2"}, Ids{1, 2}},
      {{"1", "2", "3", "13"}, Ids{1, 2, 3, 13}},
      {{"1", "9"}, Ids{1, 9}},
      {{"1000000", "1"}, Ids{1, 1000000}},
      {{"-3", "-1"}, Ids{-3, -1}},
      {{"1", "02"}, std::nullopt},
      {{"1", "2", ""}, std::nullopt},
      {{"1", "2x"}, std::nullopt},
      {{"-9223372036854775808", "9223372036854775807"}, Ids{std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ZDHighScoreServiceWriteContexts::passIds(test.ids), test.read) << ::testing::PrintToString(test.ids);
  }
}

class HighScoreBatchRewrite : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
  }

  // Rows of the user on the board, known to the server from the start.
  void keepSynchronised(const std::string& board, const std::string& userId,
                        const std::vector<long long>& scores) {
    for (long long score : scores) {
      sql("INSERT INTO high_scores (server, user_id, leaderboard_id, score, server_sync_at) VALUES ('" +
          recordServer() + "', " + userId + ", " + board + ", " + std::to_string(score) + ", 1)");
    }
  }

  // The server accepts the scores, (user, board, score) each, as one batch.
  static void accept(const std::vector<std::tuple<std::string, std::string, long long>>& scores) {
    std::vector<ZDHighScoreService::LocalWrite> accepted;
    for (const auto& [userId, board, value] : scores) {
      ZDHighScoreService::LocalWrite write;
      write.score = value;
      write.leaderboardId = board;
      write.userId = userId;
      write.serverDate = ns::Date::now();
      accepted.push_back(write);
    }
    ZDHighScoreService::keepAccepted(accepted);
  }
};

// Counts the statements run on the offline database whose text contains a piece, while it lives.
class StatementCounter {
 public:
  explicit StatementCounter(std::string piece) : piece_(std::move(piece)) {
    sqlite3_trace_v2(ZDOfflineService::database(), SQLITE_TRACE_STMT, &StatementCounter::onStatement, this);
  }
  ~StatementCounter() { sqlite3_trace_v2(ZDOfflineService::database(), 0, nullptr, nullptr); }
  StatementCounter(const StatementCounter&) = delete;
  StatementCounter& operator=(const StatementCounter&) = delete;
  int count() const { return count_; }

 private:
  static int onStatement(unsigned, void* context, void*, void* text) {
    auto* counter = static_cast<StatementCounter*>(context);
    if (std::string(static_cast<const char*>(text)).find(counter->piece_) != std::string::npos) ++counter->count_;
    return 0;
  }

  std::string piece_;
  int count_ = 0;
};

TEST_F(HighScoreBatchRewrite, BoardsFarApartAreReadInOnePassAndRewrittenAsScoreByScore) {
  // Each board of the batch beside a twin accepted on its own, both with nine kept rows and a
  // pending one of another score: the accepted score makes the kept rows ten and marks the other.
  const std::vector<std::string> batch{"10", "20", "7000", "123456789"};
  const std::vector<std::string> twins{"11", "21", "7001", "123456790"};
  ZDResourceArray definitions;
  std::string rows;  // one run of the sqlite3 tool for all of them
  for (const auto* boards : {&batch, &twins}) {
    for (const std::string& id : *boards) {
      definitions.push_back(board(id, BoardRules()));
      for (int score = 1; score <= 9; ++score) {
        rows += "INSERT INTO high_scores (server, user_id, leaderboard_id, score, server_sync_at) VALUES ('" +
                recordServer() + "', " + std::string(kUserId) + ", " + id + ", " + std::to_string(score) + ", 1);";
      }
      rows += "INSERT INTO high_scores (server, user_id, leaderboard_id, score) VALUES ('" + recordServer() + "', " +
              std::string(kUserId) + ", " + id + ", 40);";
    }
  }
  ZDLeaderboardService::synchLeaderboardsList(definitions, {}, std::nullopt, false);
  sql(rows);
  ASSERT_EQ(sql("SELECT count(*) FROM high_scores"), std::vector<std::string>{"80"});
  const StatementCounter perScoreReads("FROM leaderboards AS board");
  for (const std::string& id : twins) accept({{kUserId, id, 50}});
  ASSERT_EQ(perScoreReads.count(), static_cast<int>(twins.size())) << "a score alone reads its own context";
  std::vector<std::tuple<std::string, std::string, long long>> accepted;
  for (const std::string& id : batch) accepted.emplace_back(kUserId, id, 50);
  accept(accepted);
  EXPECT_EQ(perScoreReads.count(), static_cast<int>(twins.size())) << "the batch read contexts score by score";
  for (size_t i = 0; i < batch.size(); ++i) {
    EXPECT_EQ(scoreRows(batch[i]), scoreRows(twins[i])) << "board " << batch[i];
  }
}

TEST_F(HighScoreBatchRewrite, ABoardTwiceInABatchStillKeepsItsBestTen) {
  defineBoard("1");
  defineBoard("2");
  keepSynchronised("1", kUserId, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  accept({{kUserId, "1", 20}, {kUserId, "1", 30}, {kUserId, "2", 5}});
  EXPECT_EQ(scoreRows("1"),
            (std::vector<std::string>{"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "20S", "30S"}));
  EXPECT_EQ(scoreRows("2"), std::vector<std::string>{"5S"});
}

TEST_F(HighScoreBatchRewrite, AnAggregateFedTwiceInABatchGrowsTwiceAndKeepsItsBestTen) {
  BoardRules aggregate;
  aggregate.aggregate = true;
  defineBoard("1");
  defineBoard("2", aggregate);
  linkAggregate("2", "1");
  keepSynchronised("1", kUserId, {10});
  keepSynchronised("2", kUserId, {100, 101, 102, 103, 104, 105, 106, 107, 108});
  accept({{kUserId, "1", 30}, {kUserId, "1", 40}, {kUserId, "2", 500}});
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"10S", "30S", "40S"}));
  EXPECT_EQ(scoreRows("2"), (std::vector<std::string>{"101S", "102S", "103S", "104S", "105S", "106S", "107S",
                                                      "108S", "128S", "138S"}))
      << "each increase lands on the best so far; the direct score is the server's";
}

TEST_F(HighScoreBatchRewrite, TwoUsersOnTheSameBoardsKeepTheirOwnRows) {
  const std::string other = "43";
  defineBoard("1");
  defineBoard("2");
  keepSynchronised("1", other, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  keepSynchronised("2", kUserId, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  accept({{kUserId, "1", 3}, {other, "1", 50}, {other, "2", 7}, {kUserId, "2", 60}});
  EXPECT_EQ(scoreRows("1", other),
            (std::vector<std::string>{"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "10S", "50S"}));
  EXPECT_EQ(scoreRows("2", kUserId),
            (std::vector<std::string>{"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "10S", "60S"}));
  EXPECT_EQ(scoreRows("1", kUserId), std::vector<std::string>{"3S"});
  EXPECT_EQ(scoreRows("2", other), std::vector<std::string>{"7S"});
}

TEST_F(HighScoreBatchRewrite, AUserOnSomeOfTheBatchsBoardsKeepsEachBoardsOwnOrder) {
  BoardRules ascending;
  ascending.descending = false;
  defineBoard("1");
  defineBoard("2");
  defineBoard("3", ascending);
  keepSynchronised("3", kUserId, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  accept({{kUserId, "1", 5}, {"43", "2", 5}, {kUserId, "3", 0}});
  EXPECT_EQ(scoreRows("3"), (std::vector<std::string>{"0S", "1S", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S"}))
      << "lower is better on board 3, whatever the boards beside it";
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"5S"});
  EXPECT_EQ(scoreRows("2", "43"), std::vector<std::string>{"5S"});
}

TEST_F(HighScoreBatchRewrite, APendingScoreThatIsNotAnIntegerStillCountsAsAnotherPendingScore) {
  defineBoard("1");
  defineBoard("2");
  sql("INSERT INTO high_scores (server, user_id, leaderboard_id, score) VALUES ('" + recordServer() + "', " +
      std::string(kUserId) + ", 1, 'late')");
  sql("INSERT INTO high_scores (server, user_id, leaderboard_id, score) VALUES ('" + recordServer() + "', " +
      std::string(kUserId) + ", 1.5, 7)");
  accept({{kUserId, "1", 50}, {kUserId, "2", 5}});
  EXPECT_EQ(sql("SELECT score FROM high_scores WHERE server_sync_at IS NULL ORDER BY score"),
            std::vector<std::string>{"7"})
      << "the odd row on board 1 is marked like any other; the row between the boards is left alone";
}

}  // namespace
