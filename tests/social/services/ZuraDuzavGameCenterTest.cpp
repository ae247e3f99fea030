// The facade's Game Center bridge over the gk records: the bundle's id mapping, sign-in, the
// two-sided score batches, scores of a player who has not approved the platform, the merged
// leaderboard pages and the load state of Game Center scores.
#include <gtest/gtest.h>

#include <algorithm>

#include "social/services/scores/ZDHighScore.h"
#include "tests/social/services/ZDGameCenterFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using gamecenter_test::GameCenterBridge;
using gamecenter_test::kReportError;

// The board and achievement tables are looked up apart: "1" is known as a board but not as an
// achievement, so the same id can give a name from one call and nullopt from the other.
TEST_F(GameCenterBridge, MappingComesFromTheBundleAndMissingEntriesAreNil) {
  startGameCenter();
  EXPECT_EQ(ZuraDuzav::getGameCenterLeaderboardCategory("1"), "gc.classic");
  EXPECT_EQ(ZuraDuzav::getGameCenterAchievementId("7"), "gc.first");
  EXPECT_EQ(ZuraDuzav::getGameCenterLeaderboardCategory("3"), std::nullopt);
  EXPECT_EQ(ZuraDuzav::getGameCenterAchievementId("1"), std::nullopt);

  // The bridge is released before the file goes, so the second start has to build its mapping
  // afresh. Without the file Game Center still counts as initialised, and the two ids that
  // resolved above now give nullopt.
  ZuraDuzav::releaseGameCenter();
  std::filesystem::remove(folder_ / "bundle" / "ZDGameCenter.json");
  startGameCenter();
  EXPECT_TRUE(ZuraDuzav::isGameCenterInitialised());
  EXPECT_EQ(ZuraDuzav::getGameCenterLeaderboardCategory("1"), std::nullopt);
  EXPECT_EQ(ZuraDuzav::getGameCenterAchievementId("7"), std::nullopt);
}

TEST_F(GameCenterBridge, OneAuthenticationAtATimeAndASignedInPlayerIsLoaded) {
  gk::LocalPlayer& player = gk::LocalPlayer::localPlayer();
  player.setFriends({"G:2", "G:3"});
  gk::GameCenterRecords::shared().recordAchievement("gc.loaded", 40.0);
  // Holding the answers keeps the first request open, so the two calls after it arrive while it is
  // still waiting. Three calls then make one authentication.
  gk::AnswerQueue::shared().setHolding(true);
  ZuraDuzav::initializeGameCenter();
  ZuraDuzav::requestGameCenterAuthentication();
  ZuraDuzav::initializeGameCenter();
  EXPECT_EQ(player.authenticationCount(), 1);
  EXPECT_TRUE(ZuraDuzavGameCenter::isWaitingForAuthentication());

  // Holding ends before the held answer is released, so that answers to whatever the sign-in sets
  // off next are not held in their turn.
  gk::AnswerQueue::shared().setHolding(false);
  gk::AnswerQueue::shared().releaseHeld();
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(ZuraDuzavGameCenter::isWaitingForAuthentication());
  EXPECT_TRUE(ZuraDuzav::isLoggedIntoGameCenter());
  EXPECT_EQ(authenticatedNotices_, 1);
  EXPECT_EQ(ZuraDuzav::getGameCenterFriends(), (std::vector<std::string>{"G:2", "G:3"}));
  const ZuraDuzavGameCenter* gameCenter = ZuraDuzav::gameCenter();
  ASSERT_NE(gameCenter, nullptr);
  EXPECT_TRUE(gameCenter->friendsValid());
  // The record was made under the Game Center id "gc.loaded" but comes back under "8": loaded
  // achievements are translated back through the bundle's mapping, and the value 40.0 is kept as
  // it was.
  EXPECT_EQ(gameCenter->achievements(), (std::map<std::string, double>{{"8", 40.0}}));

  ZuraDuzav::requestGameCenterAuthentication();
  EXPECT_EQ(player.authenticationCount(), 2) << "a new request once the first has answered";
}

TEST_F(GameCenterBridge, ASignInErrorIsLoggedAndNothingIsLoaded) {
  gk::LocalPlayer::localPlayer().setSignInError(kReportError);
  // A friend is set although the sign-in fails, so the nullopt below means that the list was not
  // loaded, not that the player has no friends.
  gk::LocalPlayer::localPlayer().setFriends({"G:2"});
  testing::internal::CaptureStderr();
  startGameCenter();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Error: Communications failure"), std::string::npos) << log;
  EXPECT_FALSE(ZuraDuzav::isLoggedIntoGameCenter());
  EXPECT_EQ(authenticatedNotices_, 0);
  EXPECT_EQ(ZuraDuzav::getGameCenterFriends(), std::nullopt);
}

TEST_F(GameCenterBridge, ABatchReportsItsMappedScoresAndSendsAllWithTheirReportSeconds) {
  startServices();
  for (const char* board : {"1", "2", "3"}) defineBoard(board);
  goOnline();
  startGameCenter();
  ns::Ref<ZDGameCenterHighScore> bridge = submitted(entries({{"1", 10}, {"2", 20}, {"3", 30}}));
  // Board 3 has no mapping, so the Game Center side counts two of the three scores, while the
  // server's batch further down holds all three.
  EXPECT_EQ(bridge->gameCenterCount(), 2);
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  const std::vector<gk::Score>& reported = gk::GameCenterRecords::shared().reportedScores();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].category(), "gc.classic");
  EXPECT_EQ(reported[1].value(), 20);
  const auto batches = server_.highScoreBatches();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 3u);
  // Both sides keep the order of submission, so one index pairs a reported score with its batch
  // entry. The report date is cut to whole seconds before it is compared: 1000.7 would be sent as
  // "1000".
  for (size_t index = 0; index < 2; ++index) {
    EXPECT_EQ(batches[0][index].at("gamecenter_timestamp"),
              std::to_string(static_cast<unsigned>(reported[index].date().timeIntervalSince1970())));
  }
  // The score of the unmapped board was not reported to Game Center, so its entry leaves the key
  // out instead of sending a zero.
  EXPECT_EQ(batches[0][2].count("gamecenter_timestamp"), 0u);
}

TEST_F(GameCenterBridge, SuccessCarriesTheReplyOnlyWhenTheServerAnswersLast) {
  startServices();
  defineBoard("1");
  goOnline();
  startGameCenter();
  submitted(entries({{"1", 10}}));
  ASSERT_TRUE(waitForCaller());
  EXPECT_TRUE(recorder_->lastSeries) << "Game Center answered first";

  // From here the order of answers is turned round. The recorder is cleared so that the first
  // submission's success cannot be taken for the second's.
  gk::AnswerQueue::shared().setHolding(true);
  recorder_->calls.clear();
  recorder_->lastSeries = nullptr;
  ns::Ref<ZDGameCenterHighScore> bridge = submitted(entries({{"1", 11}}));
  // The count includes the first submission's batch, so two means that the second one has reached
  // the server. The extra pumping then gives the server's reply time to arrive, and the empty call
  // list shows that the batch waits for both sides.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.highScoreBatches().size() == 2; }));
  pumpFor(0.2);
  EXPECT_TRUE(recorder_->calls.empty());
  gk::AnswerQueue::shared().releaseHeld();
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_FALSE(recorder_->lastSeries) << "Game Center answered last";
}

TEST_F(GameCenterBridge, AGameCenterErrorFailsTheBatchOnceWhileTheServerKeepsTheScores) {
  startServices();
  defineBoard("1");
  goOnline();
  startGameCenter();
  // This gives the board the local row whose state is read back below.
  post("1", 40);
  gk::GameCenterRecords::shared().setScoreReportError(kReportError);
  ns::Ref<ZDGameCenterHighScore> bridge = submitted(entries({{"1", 40}}));
  ASSERT_TRUE(waitForCaller());
  // Time for the other side's answer to come in as well; a second call to the caller would show up
  // here.
  pumpFor(0.2);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"40S"}) << "the server accepted the score";
  // A further answer to a batch that has already ended must be ignored, so that the caller hears
  // one result and no more.
  bridge->gameCenterAnswered(std::nullopt);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
}

TEST_F(GameCenterBridge, AnUnapprovedPlayerSignedInStillReportsEveryScoreToGameCenter) {
  // The refusal is stored before the services start, so they run without approval from the
  // beginning.
  ns::UserDefaults::standardUserDefaults().setObject("NO", ZuraDuzav::kApprovalKey);
  startServices();
  defineBoard("1");
  startGameCenter();
  ZDHighScoreService::setHighScore(500, "1", true, ZDDelegate(), ZDDelegate());
  // 100 is below the 500 just set, so this call shows that reporting to Game Center does not
  // depend on beating the local best.
  ZDHighScoreService::setHighScore(100, "1", true, ZDDelegate(), ZDDelegate());
  ns::RunLoop::main().runUntilIdle();
  std::vector<long long> reported;
  for (const gk::Score& score : gk::GameCenterRecords::shared().reportedScores()) reported.push_back(score.value());
  EXPECT_EQ(reported, (std::vector<long long>{500, 100})) << "a score below the best still goes to Game Center";
  const std::vector<std::string> rows = scoreRows("1");
  // The row is searched for among the others, which leaves open whether the 100 has a row too. It
  // ends in P here, where the score taken by the server in the test above ends in S.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "500P"), rows.end()) << "the offline table keeps the best";
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace

namespace {

using GameCenterOff = scores_test::ScoresFixture;

TEST_F(GameCenterOff, InitializingCreatesNothingAndNobodyIsSignedIn) {
  // The local player is shared by the whole process and other tests may have signed in, so the
  // count is compared with its value before the call and not with zero.
  const int attempts = gk::LocalPlayer::localPlayer().authenticationCount();
  ZuraDuzav::initializeGameCenter();
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(ZuraDuzav::isUsingGameCenter());
  EXPECT_FALSE(ZuraDuzav::isGameCenterInitialised());
  EXPECT_FALSE(ZuraDuzav::isLoggedIntoGameCenter());
  EXPECT_EQ(gk::LocalPlayer::localPlayer().authenticationCount(), attempts);
  // With Game Center off its scores count as loaded although nothing was fetched, so a caller that
  // waits for them is not held up.
  EXPECT_TRUE(ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId("1", 2));
}

}  // namespace

namespace {

using gamecenter_test::GameCenterBridge;

TEST_F(GameCenterBridge, TheFirstLoginSendsEveryLocalTopTenScoreOfMappedBoardsOnce) {
  startServices();
  for (const char* board : {"1", "2", "3"}) defineBoard(board);
  for (long long score : {30, 20, 10}) post("1", score);
  post("2", 5);
  post("3", 99);
  // All rows are marked as already sent to the server, so what goes out below comes from the Game
  // Center catch-up and not from ordinary pending scores.
  ZDOfflineService::runStatement("UPDATE high_scores SET server_sync_at = 1");
  // Game Center signs in before the login, so its login check finds nothing to send yet.
  startGameCenter();
  goOnline();
  ASSERT_FALSE(ZuraDuzav::isSynchedWithGameCenterLeaderboards());
  ASSERT_TRUE(ZDHighScoreService::sendPendingHighScores(scores_test::kUserId, true, recorder_->success(),
                                                        recorder_->failure()));
  // The mark is set when the batch is sent, not when it is answered.
  EXPECT_TRUE(ZuraDuzav::isSynchedWithGameCenterLeaderboards()) << "marked at once";
  ASSERT_TRUE(waitForCaller());
  const auto batches = server_.highScoreBatches();
  ASSERT_EQ(batches.size(), 1u);
  std::vector<std::string> sent;
  for (const auto& entry : batches[0]) sent.push_back(entry.at("leaderboard_id") + ":" + entry.at("score"));
  // Scores go out board by board, the highest first. The 99 on board 3 is left out of the server's
  // batch too, so the same four scores reach both sides.
  EXPECT_EQ(sent, (std::vector<std::string>{"1:30", "1:20", "1:10", "2:5"})) << "board 3 has no mapping";
  EXPECT_EQ(gk::GameCenterRecords::shared().reportedScores().size(), 4u);

  EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores(scores_test::kUserId, true, recorder_->success(),
                                                         recorder_->failure()))
      << "once only, and nothing is pending";
}

}  // namespace
