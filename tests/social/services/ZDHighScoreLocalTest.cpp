// The local write of high scores against one table: the best ten by sort order, which score stays
// pending, lower scores, blobs on an equal score, adding to the best, aggregate boards, and a board
// the local tables do not know; the local reads.
#include <gtest/gtest.h>

#include <ctime>

#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreDelegate.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/social/services/ZDScoresFixture.h"

namespace {

using scores_test::BoardRules;
using scores_test::ScoresFixture;

// Posts scores through the fixture and then checks the rows they leave in the high_scores table.
// The fixture's scoreRows gives each row as its score and a letter: S once server_sync_at is set,
// P while it is NULL and the score still waits to be sent. The submit flag filled in by post tells
// whether the score should go to the server, so the tests check flag and rows together. Boards
// must be defined before the posts that depend on their rules. The last two tests read the rows
// back through the service, the score and the board classes.
class HighScoreLocal : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
  }
};

TEST_F(HighScoreLocal, EachBoardKeepsItsBestTen) {
  BoardRules ascending;
  ascending.descending = false;
  defineBoard("1");
  defineBoard("2", ascending);
  // Eleven posts overflow both boards by one. Board 1 ranks high scores first and loses 1; on
  // board 2, where lower is better, the eleventh score is itself the worst and does not stay.
  for (long long score = 1; score <= 11; ++score) {
    post("1", score);
    post("2", score);
  }
  auto scores = [this](const std::string& board) {
    return sql("SELECT group_concat(score, ',') FROM (SELECT score FROM high_scores WHERE leaderboard_id = " + board +
               " ORDER BY score)");
  };
  EXPECT_EQ(scores("1"), std::vector<std::string>{"2,3,4,5,6,7,8,9,10,11"});
  EXPECT_EQ(scores("2"), std::vector<std::string>{"1,2,3,4,5,6,7,8,9,10"});
  // On board 1 each score beats the one before it, so every post settles the previous pending row
  // and only 11 is left with a NULL server_sync_at.
  EXPECT_EQ(sql("SELECT count(*) FROM high_scores WHERE server_sync_at IS NULL AND leaderboard_id = 1"),
            std::vector<std::string>{"1"})
      << "only the best stays pending";
}

TEST_F(HighScoreLocal, AScoreBelowThePendingBestIsKnownAtOnceAndNotSubmitted) {
  defineBoard("1");
  bool submit = false;
  ASSERT_TRUE(post("1", 70, &submit));
  EXPECT_TRUE(submit);
  // The clock the service stamps with: time() reads a coarse clock that may lag a precise one by a tick.
  const long long before = static_cast<long long>(std::time(nullptr));
  ASSERT_TRUE(post("1", 50, &submit));
  EXPECT_FALSE(submit);
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"50S", "70P"}));
  // The column holds seconds since the epoch, so it compares directly with time(); the five
  // seconds allowed below cover a slow run.
  const long long knownAt = std::stoll(sql("SELECT server_sync_at FROM high_scores WHERE score = 50").at(0));
  EXPECT_GE(knownAt, before);
  EXPECT_LE(knownAt, before + 5);

  ASSERT_TRUE(post("1", 70, &submit, ns::Data::fromString("replay")));
  EXPECT_TRUE(submit) << "an equal score with a blob is sent";
  ASSERT_TRUE(post("1", 70, &submit));
  EXPECT_FALSE(submit) << "an equal score without one is not";
}

TEST_F(HighScoreLocal, AScoreThatDoesNotBeatAPendingBestLeavesItPending) {
  defineBoard("1");
  bool submit = true;
  ASSERT_TRUE(post("1", 70, &submit));
  ASSERT_TRUE(submit);
  // The same score again (twice while offline) and a lower one: neither is sent, the best still is.
  for (long long score : {70, 70, 50}) {
    ASSERT_TRUE(post("1", score, &submit)) << score;
    EXPECT_FALSE(submit) << score;
    // Run after every post: a repeated 70 must neither add a second pending row nor settle the
    // first one, or the best score would never be sent.
    EXPECT_EQ(sql("SELECT score FROM high_scores WHERE server_sync_at IS NULL"), std::vector<std::string>{"70"})
        << score;
  }
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"50S", "70P"}));
}

TEST_F(HighScoreLocal, OnBoardsAllowingLowerScoresTheNewestIsTheOnlyPendingRow) {
  BoardRules lower;
  lower.allowLower = true;
  defineBoard("1", lower);
  // Every post is sent here, even 50 after 70. Each new score settles the pending row before it:
  // 50 turns 70 into S, then 60 turns 50 into S.
  for (long long score : {70, 50, 60}) {
    bool submit = false;
    ASSERT_TRUE(post("1", score, &submit));
    EXPECT_TRUE(submit) << score;
  }
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"50S", "60P", "70S"}));
}

TEST_F(HighScoreLocal, AddingToTheBestWritesTheSum) {
  defineBoard("1");
  post("1", 20);
  bool submit = false;
  // The last argument asks for the score to be added to the best: 20 + 5 is stored as 25, which
  // becomes the pending row while 20 is settled.
  ASSERT_TRUE(post("1", 5, &submit, std::nullopt, true));
  EXPECT_TRUE(submit);
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"20S", "25P"}));
}

TEST_F(HighScoreLocal, AggregatesGrowByTheChildsIncreaseAndTakeNoDirectPosts) {
  BoardRules aggregate;
  aggregate.aggregate = true;
  defineBoard("9", aggregate);
  defineBoard("1");
  linkAggregate("9", "1");
  ASSERT_TRUE(post("9", 100, nullptr, std::nullopt, true));
  post("1", 10);
  // Leaves 100 as the aggregate's only row, whatever the child's first score added, and the update
  // then settles it. The next increase therefore starts from a known best: the child goes from 10
  // to 30, and 100 + 20 gives 120.
  sql("DELETE FROM high_scores WHERE leaderboard_id = 9 AND score != 100");
  sql("UPDATE high_scores SET server_sync_at = 1 WHERE leaderboard_id = 9");

  bool submit = false;
  ASSERT_TRUE(post("1", 30, &submit));
  EXPECT_TRUE(submit);
  EXPECT_EQ(scoreRows("9"), (std::vector<std::string>{"100S", "120S"})) << "the server keeps aggregates itself";

  // Reset so that the true seen below must come from this call, which returns false and writes no
  // row yet still asks for submission.
  submit = false;
  EXPECT_FALSE(post("9", 500, &submit));
  EXPECT_TRUE(submit) << "a direct post to an aggregate is left to the server";
  EXPECT_EQ(scoreRows("9"), (std::vector<std::string>{"100S", "120S"}));
}

TEST_F(HighScoreLocal, ABoardTheTablesDoNotKnowKeepsItsScoresPending) {
  bool submit = false;
  ASSERT_TRUE(post("77", 30, &submit));
  EXPECT_TRUE(submit);
  // With no rules for board 77 the service cannot tell whether 10 is worse than 30, so both are to
  // be sent and neither settles the other.
  ASSERT_TRUE(post("77", 10, &submit));
  EXPECT_TRUE(submit);
  EXPECT_EQ(scoreRows("77"), (std::vector<std::string>{"10P", "30P"}));
}

TEST_F(HighScoreLocal, LocalReadsGiveTheBestFirstWithRanksAndTheLocalId) {
  BoardRules ascending;
  ascending.descending = false;
  defineBoard("2", ascending);
  // Posted out of order, so the 10, 20, 30 read back must come from the board's ascending order
  // and not from insertion.
  for (long long score : {30, 10, 20}) post("2", score);
  const auto scores = ZDHighScoreService::getHighScoresLocal("2");
  ASSERT_EQ(scores.size(), 3u);
  for (size_t index = 0; index < scores.size(); ++index) {
    EXPECT_EQ(scores[index]->score(), 10 * static_cast<long long>(index + 1));
    EXPECT_EQ(scores[index]->rank(), static_cast<int>(index) + 1);
    EXPECT_EQ(scores[index]->resourceId(), std::optional<std::string>("1"));
    EXPECT_EQ(scores[index]->leaderboardId(), "2");
  }
  long long best = 0;
  EXPECT_TRUE(ZDHighScoreService::getPreviousHighScoreLocal(&best, "2"));
  EXPECT_EQ(best, 10);
  // best still holds 10 from the call above, so the 0 checked next shows that a failed read
  // overwrites the output.
  EXPECT_FALSE(ZDHighScoreService::getPreviousHighScoreLocal(&best, "3"));
  EXPECT_EQ(best, 0);
  const ns::Ref<ZDHighScore> mine = ZDHighScoreService::getHighScoreForUser(ZuraDuzav::localUser(), "2", false);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->score(), 10);
  EXPECT_EQ(mine->rank(), 1);
}

class SubmitRecorder final : public ZDHighScoreDelegate {
 public:
  void didSubmit(ZDHighScore& highScore) override { calls.push_back("didSubmit " + highScore.displayText()); }
  void didFailSubmit(ZDHighScore& highScore) override { calls.push_back("didFailSubmit " + highScore.displayText()); }
  std::vector<std::string> calls;
};

TEST_F(HighScoreLocal, AScoreSubmittedToALocalBoardReachesTheDelegateAndTheBoardsReads) {
  defineBoard("1");
  SubmitRecorder recorder;
  ZDHighScore::setDelegate(&recorder);
  const ns::Ref<ZDLeaderboard> board = ZDLeaderboard::leaderboard("1");
  ASSERT_TRUE(board);
  ZDHighScore::forSubmission(40)->submitTo(*board);
  // Submitting through the board makes no didSubmit call on the score delegate, which is still set
  // here: only the 40 sent with submitTo is recorded.
  board->submitScore(*ZDHighScore::forSubmission(60));
  ZDHighScore::setDelegate(nullptr);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"didSubmit 40"});
  ASSERT_TRUE(board->highScoreForCurrentUser());
  EXPECT_EQ(board->highScoreForCurrentUser()->score(), 60);
  EXPECT_EQ(board->highScoreForCurrentUser()->displayText(), "60") << "the fallback text was stored";
  EXPECT_EQ(board->locallySubmittedScores().size(), 2u);
  // One entry per board, the best one: 60 alone, although the board lists both submitted scores.
  const auto mine = ZDHighScore::allHighScoresForCurrentUser();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]->score(), 60);
  EXPECT_FALSE(ZDLeaderboard::leaderboard("2"));
}

}  // namespace
