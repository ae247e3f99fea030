// Leaderboards: the offline list from the local tables, the server's list for "@me", reading
// "reached_at", and the two ways definitions are stored (with and without synchronisation time).
#include <gtest/gtest.h>

#include <ctime>

#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/social/services/ZDScoresFixture.h"

namespace {

using scores_test::BoardRules;
using scores_test::kUserId;
using scores_test::ScoresFixture;

// Starts the services but defines no boards, so each test's list holds only what that test set up
// itself.
class LeaderboardService : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
  }

  // Writes each listed board as id:name, followed by :score when it carries one for the user, such
  // as 1:Board 1:70. The list's order is kept, and without a received series the result is empty.
  std::vector<std::string> listedBoards() const {
    std::vector<std::string> boards;
    if (!recorder_->lastSeries) return boards;
    for (const auto& object : *recorder_->lastSeries) {
      const auto board = ns::Value(object).objectAs<ZDLeaderboard>();
      std::string text = board->leaderboardId() + ":" + board->name();
      if (board->currentUserScore()) text += ":" + std::to_string(board->currentUserScore()->score());
      boards.push_back(text);
    }
    return boards;
  }
};

TEST_F(LeaderboardService, OfflineTheActiveVisibleBoardsOfThisVersionComeWithTheLocalBest) {
  BoardRules inactive;
  inactive.active = false;
  BoardRules hidden;
  hidden.visible = false;
  BoardRules later;
  // The bundle's version is 2.1, so a window that opens at 3 leaves board 4 out.
  later.startVersion = "0003.00.00";
  BoardRules ascending;
  ascending.descending = false;
  ascending.endVersion = "0002.01.00";  // the bundle's version 2.1, the window's last
  defineBoard("1");
  defineBoard("2", inactive);
  defineBoard("3", hidden);
  defineBoard("4", later);
  defineBoard("5", ascending);
  // Both boards get the same two scores, so the sort order alone decides the best: 70 on board 1,
  // 50 on the ascending board 5.
  for (long long score : {50, 70}) {
    post("1", score);
    post("5", score);
  }
  setReachable(false);
  // False says that no request was started; it is not a failure, since success has already been
  // called with the local list.
  EXPECT_FALSE(ZDLeaderboardService::getLeaderboardsForApplication("", "", recorder_->success(), recorder_->failure()));
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(listedBoards(), (std::vector<std::string>{"1:Board 1:70", "5:Board 5:50"}));
  EXPECT_TRUE(ZDLeaderboardService::hasLeaderboards());
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(LeaderboardService, OnlineAnEmptyApplicationIdAsksForTheBoardsOfMe) {
  goOnline();
  server_.setLeaderboards({{{"id", "3"}, {"name", "Kicks"}, {"descending_sort_order", "true"}}});
  EXPECT_TRUE(ZDLeaderboardService::getLeaderboardsForApplication("", "", recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  // There is no score part because the server's definition brought none for the user.
  EXPECT_EQ(listedBoards(), std::vector<std::string>{"3:Kicks"});
  EXPECT_TRUE(ns::Value(recorder_->lastSeries->objectAtIndex(0)).objectAs<ZDLeaderboard>()->descendingScoreOrder());
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/client_applications/@me/leaderboards.xml");
  EXPECT_EQ(requests[0].signatureOutcome, "ok");
  // The empty second argument must leave the parameter out altogether, not send it without a
  // value.
  EXPECT_FALSE(requests[0].parameter("compared_user_id"));
  const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].operation, "showBackgroundNoticeForLoader");
  EXPECT_EQ(calls[0].notice->notificationText(), "Downloaded Leaderboards");
  EXPECT_EQ(calls[0].notice->notificationCategory(), 5);
  EXPECT_EQ(calls[0].notice->notificationType(), 2);

  recorder_->calls.clear();
  ZDLeaderboardService::getLeaderboardsComparisonWithUser("7", recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  // Index 1 is the second request of this test; the first was the plain list above, which named no
  // user to compare with.
  EXPECT_EQ(server_.requests().at(1).parameter("compared_user_id"), std::optional<std::string>("7"));
}

// Works on the parsed object alone, so it needs neither the fixture nor running services.
TEST(LeaderboardSync, ReachedAtWithoutAZoneIsGmt) {
  auto board = ns::make<ZDLeaderboard_Sync>();
  board->setReachedAtText("2024-03-01 12:30:45");
  ASSERT_TRUE(board->reachedAt());
  // 2024-03-01 began at 1709251200 GMT, and 12:30:45 adds 45045 seconds. Reading the text in the
  // device's own zone would shift the result by that zone's offset.
  EXPECT_EQ(board->reachedAt()->timeIntervalSince1970(), 1709296245.0);
  board->setReachedAtText("2024-03-01 12:30:45 GMT");
  EXPECT_EQ(board->reachedAt()->timeIntervalSince1970(), 1709296245.0);
  // The object still holds the date set before, so this shows that an empty text clears it instead
  // of leaving the old one.
  board->setReachedAtText("");
  EXPECT_FALSE(board->reachedAt());
}

TEST_F(LeaderboardService, OnlyTheServersListsCarryASynchronisationTimeAndTheUsersScore) {
  auto definition = board("1", BoardRules());
  definition->setScoreText("500");
  definition->setReachedAtText("2024-03-01 12:30:45");
  definition->setDisplayText("500 pts");
  // Without a user and with the flag false the definition is stored unstamped, and the score it
  // carries is dropped.
  ZDLeaderboardService::synchLeaderboardsList({definition}, {}, std::nullopt, false);
  EXPECT_EQ(sql("SELECT server_sync_at IS NULL FROM leaderboards"), std::vector<std::string>{"1"});
  EXPECT_EQ(sql("SELECT count(*) FROM high_scores"), std::vector<std::string>{"0"});

  // The clock the service stamps with: time() reads a coarse clock that may lag a precise one by a tick.
  const long long before = static_cast<long long>(std::time(nullptr));
  // The same definition again, now with a user and the flag true, so the differences in the tables
  // come from these arguments.
  ZDLeaderboardService::synchLeaderboardsList({definition}, {}, std::string(kUserId), true);
  EXPECT_GE(std::stoll(sql("SELECT server_sync_at FROM leaderboards").at(0)), before);
  // The score counts as known since its reached_at time, 1709296245, while the board itself is
  // stamped with the time of the synchronisation.
  EXPECT_EQ(sql("SELECT score, display_text, server_sync_at FROM high_scores WHERE user_id = 42"),
            std::vector<std::string>{"500|500 pts|1709296245"});
}

}  // namespace
