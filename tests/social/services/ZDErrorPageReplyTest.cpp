// A score batch answered with status 200 but an HTML page (a proxy's sign-in page) or the service's
// error document: the player is not told that the score went through, and its row stays pending for
// the next synchronisation.
#include <gtest/gtest.h>

#include "tests/social/services/ZDScoresFixture.h"

namespace {

using scores_test::ScoresFixture;

class ErrorPageReply : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
    defineBoard("1");
  }

  // The "New high score!" notice waits as the default notice and shows when the batch succeeds.
  bool toldItWentThrough() const {
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.operation == "showDefaultNotice") return true;
    }
    return false;
  }

  std::string syncStateOf(long long score) const {
    const auto rows = sql("SELECT CASE WHEN server_sync_at IS NULL THEN 'pending' ELSE 'known' END FROM high_scores "
                          "WHERE leaderboard_id = 1 AND score = " + std::to_string(score));
    return rows.empty() ? "missing" : rows[0];
  }
};

TEST_F(ErrorPageReply, AScoreBatchAnsweredWithAnErrorPageUnder200FailsAndItsRowStaysPending) {
  goOnline();
  struct Case {
    const char* page;
    const char* contentType;
    long long score;
  };
  const Case cases[] = {
      {"<html><head><title>Hotel network</title></head><body>Please sign in</body></html>", "text/html", 100},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<errors><error>Try again later</error></errors>",
       "application/xml", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    script("POST", "/client_applications/@me/high_scores.xml", 200, c.page, c.contentType);
    const size_t before = server_.requests().size();
    ZDHighScoreService::Submission submission;
    submission.score = c.score;
    submission.leaderboardId = "1";
    ZDHighScoreService::setHighScore(submission, recorder_->success(), recorder_->failure());
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.requests().size() > before; }));
    pumpFor(0.5);  // the reply is read and handled
    EXPECT_FALSE(toldItWentThrough());
    EXPECT_EQ(syncStateOf(c.score), "pending");
  }
}

}  // namespace
