// The two-sided batch with Game Center off: the outcome is the server's, the upload step runs only
// on the server's success, an empty batch shows its message and sends nothing, and the outcome is
// reported once, whatever answers arrive after it.
#include <gtest/gtest.h>

#include "social/services/scores/ZDGameCenterHighScore.h"
#include "social/services/scores/ZDHighScore.h"
#include "tests/social/services/ZDScoresFixture.h"

namespace {

using scores_test::ScoresFixture;

// Submits score batches through the two-sided bridge and checks which single outcome reaches the
// caller and what becomes of the stored row. SetUp starts the services, defines board 1 and goes
// online before a test submits anything. submitted() hands back the bridge, which lets a test feed
// it Game Center answers after the server's reply has settled the outcome. The empty batches are
// submitted directly, since they need a message and no upload step.
class GameCenterHighScore : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
    defineBoard("1");
    goOnline();
  }

  static ZDHighScoreBatch oneEntry() {
    return {ZDPointer<ZDHighScoreBatchEntry>(
        new ZDHighScoreBatchEntry("1", 40, std::nullopt, std::nullopt, std::nullopt))};
  }

  ns::Ref<ZDGameCenterHighScore> submitted(const ZDHighScoreBatch& batch) {
    ns::Ref<ZDGameCenterHighScore> bridge = ZDGameCenterHighScore::withSeries(batch);
    bridge->setSilently(true);
    bridge->submit(recorder_->success(), recorder_->failure(),
                   ZDDelegate(ZDHighScoreService::sharedInstance(), &ZDHighScoreService::_uploadBlobs));
    return bridge;
  }
};

TEST_F(GameCenterHighScore, SignedOutTheServersAcceptanceIsTheOutcomeWithItsReply) {
  post("1", 40);
  ns::Ref<ZDGameCenterHighScore> bridge = submitted(oneEntry());
  // Read straight after submit, before the test pumps the run loop: the server's side is still
  // pending, while the Game Center side is already settled as not involved.
  EXPECT_EQ(bridge->gameCenterStatus(), ZDGameCenterHighScore::kNotInvolved);
  EXPECT_EQ(bridge->zuraDuzavStatus(), ZDGameCenterHighScore::kPending);
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_TRUE(recorder_->lastSeries);
  ASSERT_GE(recorder_->lastSeries->count(), 1u);
  const auto highScore = ns::Value(recorder_->lastSeries->objectAtIndex(0)).objectAs<ZDHighScore>();
  ASSERT_TRUE(highScore);
  EXPECT_EQ(highScore->score(), 40);
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"40S"}) << "the upload step rewrote the row";
}

TEST_F(GameCenterHighScore, ARefusedBatchFailsOnceAndLateAnswersChangeNothing) {
  post("1", 40);
  script("POST", "/client_applications/@me/high_scores.xml", 500, "<errors><error>down</error></errors>");
  ns::Ref<ZDGameCenterHighScore> bridge = submitted(oneEntry());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"40P"}) << "the row waits for the next synchronisation";

  // Both kinds of late answer are tried, an error and then one without an error; the short pump
  // gives a second report time to show up before the calls are compared again.
  bridge->gameCenterAnswered(ns::Error{"GKErrorDomain", 3, "late"});
  bridge->gameCenterAnswered(std::nullopt);
  pumpFor(0.1);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
}

TEST_F(GameCenterHighScore, AnAcceptedBatchIsNotFailedByALateGameCenterError) {
  ns::Ref<ZDGameCenterHighScore> bridge = submitted(oneEntry());
  ASSERT_TRUE(waitForCaller());
  bridge->gameCenterAnswered(ns::Error{"GKErrorDomain", 3, "late"});
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
}

TEST_F(GameCenterHighScore, AnEmptyBatchShowsItsMessageAndSendsNothing) {
  ns::Ref<ZDGameCenterHighScore> bridge = ZDGameCenterHighScore::withSeries({});
  bridge->setMessage("All caught up");
  // With nothing to send, the result is empty and success is reported before submit returns, which
  // is why no wait comes before the next check.
  EXPECT_FALSE(bridge->submit(recorder_->success(), recorder_->failure(), ZDDelegate()));
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].operation, "showBackgroundNotice");
  EXPECT_EQ(calls[0].notice->notificationText(), "All caught up");
  EXPECT_EQ(calls[0].notice->notificationCategory(), 4);
  EXPECT_EQ(calls[0].notice->notificationType(), 4);

  ns::Ref<ZDGameCenterHighScore> silent = ZDGameCenterHighScore::withSeries({});
  silent->setMessage("Not shown");
  silent->setSilently(true);
  silent->submit(recorder_->success(), recorder_->failure(), ZDDelegate());
  // The count is still 1, the notice from the first bridge: the silent one has a message too but
  // adds none.
  EXPECT_EQ(ZDRecordingNoticeCentre::sharedInstance()->calls().size(), 1u);
  // Pumping first gives a request that was merely queued the chance to arrive before the list is
  // checked.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
