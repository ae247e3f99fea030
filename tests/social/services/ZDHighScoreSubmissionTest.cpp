// High-score submission against the stand-in: offline scores kept pending, quick scores coalesced
// into one signed batch and rewritten as synchronised once accepted, scores that need not be sent,
// blobs at the upload limit, the rewrite of an accepted batch, empty batches, and the sending of
// pending scores after a login.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/storage/ZDCloudStorageService.h"
#include "tests/social/services/ZDScoresFixture.h"
#include "tests/support/FailingFileWrites.h"

namespace {

using scores_test::kUserId;
using scores_test::ScoresFixture;

// Fixture of the submission tests: services running and boards 1 and 2 defined, with the default
// rules under which a higher score is the better one.
class HighScoreSubmission : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
    defineBoard("1");
    defineBoard("2");
  }

  // A row whose server_sync_at is NULL is pending. The count covers the whole table, whatever the
  // user or board, and comes back as text because sql() yields strings.
  std::string pendingCount() const { return sql("SELECT count(*) FROM high_scores WHERE server_sync_at IS NULL").at(0); }

  // Waits until the stand-in has answered the posts and nothing is pending any more.
  bool waitUntilSynchronised(size_t batches = 1) {
    return test_support::pumpMainRunLoopUntil(
        [&] { return server_.highScoreBatches().size() >= batches && pendingCount() == "0"; });
  }

  // Copies the recorded requests in order and selects by path alone, so uploads and other calls do
  // not disturb the counts made on it.
  std::vector<standin::RecordedRequest> posts() const {
    std::vector<standin::RecordedRequest> posts;
    for (const auto& request : server_.requests()) {
      if (request.path == "/client_applications/@me/high_scores.xml") posts.push_back(request);
    }
    return posts;
  }

  // A batch repeats the same parameter name once per score, so a lookup of one value would not do.
  // The values keep the order in which they were sent.
  static std::vector<std::string> parameterValues(const standin::RecordedRequest& request, const std::string& name) {
    std::vector<std::string> values;
    for (const auto& [parameter, value] : request.parameters) {
      if (parameter == name) values.push_back(value);
    }
    return values;
  }

  // Takes the route a game's submission takes, with both answers going to the recorder. Without a
  // blob the submission carries nullopt, which is not the same as empty data.
  void submit(long long score, const std::string& board, std::optional<ns::Data> blob = std::nullopt) {
    ZDHighScoreService::Submission submission;
    submission.score = score;
    submission.leaderboardId = board;
    submission.blob = std::move(blob);
    ZDHighScoreService::setHighScore(submission, recorder_->success(), recorder_->failure());
  }
};

TEST_F(HighScoreSubmission, OfflineAScoreStaysPendingAndIsSavedLocallyAtOnce) {
  setReachable(false);
  ZuraDuzav::setSuccessfullyBootstrapped(true);
  // Board 77 was not defined in SetUp: a score for a board the device does not know must be stored
  // and announced just like one for board 1.
  for (const char* board : {"1", "77"}) {
    SCOPED_TRACE(board);
    // Notices and answers accumulate, so both are emptied for each board; otherwise the second
    // round would find two of each.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    recorder_->calls.clear();
    submit(50, board);
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"}) << "answered before any network";
    // scoreRows gives the score followed by P while it is pending or S once it is synchronised, so
    // 50P is a kept score the server has not acknowledged.
    EXPECT_EQ(scoreRows(board), std::vector<std::string>{"50P"});
    const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "showBackgroundNotice");
    EXPECT_EQ(calls[0].notice->notificationText(), "New high score! Saving locally.");
    EXPECT_EQ(calls[0].notice->notificationCategory(), 4);
    EXPECT_EQ(calls[0].notice->notificationType(), 4);
    EXPECT_EQ(calls[0].notice->imageName(), std::optional<std::string>("HighScoreNotificationIcon.png"));
    EXPECT_FALSE(calls[0].status) << "success";
  }
  // A dispatch is delayed, so an empty request list proves something only after the run loop has
  // had time to fire it.
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(ZDHighScoreService::sharedInstance()->pendingScores().empty());
}

// Neither kept on the device (the table refuses the row, as a full disk would) nor on its way: the
// player is not told it is saved, and the caller hears the failure.
TEST_F(HighScoreSubmission, OfflineAScoreTheTableRefusesIsNotSaidToBeSaved) {
  setReachable(false);
  ZuraDuzav::setSuccessfullyBootstrapped(true);
  // The trigger aborts each insert into high_scores while reads keep working, so the submission
  // still finds 50 to be a new best and fails only when it writes the row.
  sql("CREATE TRIGGER refuse_scores BEFORE INSERT ON high_scores BEGIN SELECT RAISE(ABORT, 'refused'); END");
  submit(50, "1");
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_TRUE(scoreRows("1").empty());
  const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].notice->notificationText(), "New high score! It could not be saved.");
}

TEST_F(HighScoreSubmission, QuickScoresLeaveAsOneSignedBatchAndComeBackSynchronised) {
  goOnline();
  useManualClock();
  // Ten rising scores, each a new best, so none is dropped. The clock moves 0.01 after each, 0.1
  // in all, and still nothing may leave because every submission restarts the delay.
  for (long long score = 10; score <= 100; score += 10) {
    submit(score, "1");
    ns::RunLoop::main().advanceClock(0.01);
  }
  EXPECT_EQ(ZDHighScoreService::sharedInstance()->pendingScores().size(), 10u);
  // All ten callers have their success before any request has left: online too, a score kept in
  // the table is answered at once.
  EXPECT_EQ(recorder_->calls.size(), 10u);
  EXPECT_TRUE(server_.requests().empty()) << "each score pushes the dispatch further";
  // Now 0.06 has passed since the last score, 0.01 from the loop and 0.05 here, and the queue
  // empties. A dispatch delay raised above 0.06, or lowered to 0.01 or less, would break this
  // test.
  ns::RunLoop::main().advanceClock(0.05);
  EXPECT_TRUE(ZDHighScoreService::sharedInstance()->pendingScores().empty());
  ns::RunLoop::main().setClock(nullptr);
  ASSERT_TRUE(waitUntilSynchronised());

  const auto sent = posts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].signatureOutcome, "ok");
  // The batch lists the scores in the order of submission, and the ten equal board ids checked
  // next show that each score carries its own id.
  EXPECT_EQ(parameterValues(sent[0], "high_scores[][score]"),
            (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  EXPECT_EQ(parameterValues(sent[0], "high_scores[][leaderboard_id]"), std::vector<std::string>(10, "1"));
  EXPECT_FALSE(sent[0].parameter("lat")) << "no location is known";
  EXPECT_FALSE(sent[0].parameter("lng"));
  const long long now = static_cast<long long>(ns::Date::now().timeIntervalSince1970());
  // The synchronisation time is kept in whole seconds since 1970. Five seconds of tolerance cover
  // the time that passes between the acceptance and this check.
  const long long knownAt = std::stoll(sql("SELECT server_sync_at FROM high_scores WHERE score = 100").at(0));
  EXPECT_LE(std::llabs(knownAt - now), 5);
  const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
  ASSERT_FALSE(calls.empty());
  // Online the notice is set as the default background notice instead of being shown directly, and
  // its text does not speak of saving locally.
  EXPECT_EQ(calls[0].operation, "setDefaultBackgroundNotice");
  EXPECT_EQ(calls[0].notice->notificationText(), "New high score!");
}

TEST_F(HighScoreSubmission, AScoreTheTableRefusesIsAnsweredOnceByTheServer) {
  goOnline();
  const struct {
    int status;  // of the server's answer; 0: the stand-in accepts
    const char* answer;
  } cases[] = {{0, "success"}, {500, "failure"}};
  long long score = 100;
  // The same failed write is tried with an accepting and a refusing server, which shows that the
  // caller's answer follows the server's reply and not the table.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    recorder_->calls.clear();
    if (c.status != 0) {
      standin::ScriptedReply refused;
      refused.method = "POST";
      refused.path = "/client_applications/@me/high_scores.xml";
      refused.status = c.status;
      server_.scriptReply(refused);
    }
    {
      // A full disk: the table cannot take the score, the request still leaves.
      test_support::FailingFileWrites fullDisk;
      // The guard outlives the wait below, so writes made while the reply is handled fail as well.
      // The scores are 101 and 102; as neither is stored, each counts as a new best.
      submit(++score, "1");
      // Offline a refused row means failure at once. Here the request is under way and may still
      // succeed, so an early answer would be followed by a second one.
      EXPECT_TRUE(recorder_->calls.empty()) << "neither answer before the server's";
      ASSERT_TRUE(waitForCaller());
    }
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{c.answer});
    EXPECT_TRUE(scoreRows("1").empty()) << "nothing reached the table";
  }
  // Counted over both cases: 101 and 102 make one post each, so a resend after the 500 would show
  // up as a third.
  EXPECT_EQ(posts().size(), 2u) << "each score left once";
}

TEST_F(HighScoreSubmission, AScoreThatDoesNotBeatTheBestSendsAndShowsNothing) {
  goOnline();
  post("1", 70);
  // The stored 70 is marked as known to the server; any value but NULL does. Left pending, it
  // would blur whether a later request came from it or from the 50.
  sql("UPDATE high_scores SET server_sync_at = 1");
  submit(50, "1");
  // Not beating the best is no error: the caller hears success although 50 is neither queued nor
  // announced.
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_TRUE(ZDHighScoreService::sharedInstance()->pendingScores().empty());
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(ZDRecordingNoticeCentre::sharedInstance()->calls().empty());
}

TEST_F(HighScoreSubmission, BlobsUpToTheLimitAreKeptAndLargerOnesOnlyAnnounced) {
  goOnline();
  // An accepted score's blob goes to the storage service before its row is synchronised.
  struct CloudStorageRunning {
    CloudStorageRunning() { ZDCloudStorageService::initializeService(); }
    ~CloudStorageRunning() { ZDCloudStorageService::shutdownService(); }
  } cloudStorage;
  standin::ScriptedReply uploaded;
  uploaded.method = "POST";
  uploaded.path = "/s3/upload";
  uploaded.status = 204;
  uploaded.repeat = true;
  uploaded.requireSignature = false;
  // The reply stays in force for repeated uploads and demands no signature, so the blob's upload
  // cannot hold back the row's synchronisation.
  server_.scriptReply(uploaded);
  // These two sizes sit on either side of the limit: 51200 bytes is still uploaded, 51201 is one
  // too many.
  const ns::Data atLimit(std::vector<uint8_t>(ZDHighScoreService::kMaxUploadedBlobSize, 'a'));
  const ns::Data overLimit(std::vector<uint8_t>(ZDHighScoreService::kMaxUploadedBlobSize + 1, 'b'));
  submit(10, "1", atLimit);
  // Waiting here keeps the scores in separate batches. Submitted back to back they would be
  // coalesced into one, and there would be no second post to inspect.
  ASSERT_TRUE(waitUntilSynchronised(1));
  submit(20, "1", overLimit);
  // Read before the run loop turns again, so this is the row as the submission wrote it, not yet
  // touched by an answer.
  EXPECT_EQ(sql("SELECT length(blob) FROM high_scores WHERE score = 20"), std::vector<std::string>{"51201"})
      << "stored locally until the server has the score";
  ASSERT_TRUE(waitUntilSynchronised(2));

  const auto sent = posts();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(parameterValues(sent[0], "high_scores[][has_blob]"), std::vector<std::string>{"1"});
  // The oversized blob is announced with has_blob as well, though its bytes are not kept once the
  // score is accepted.
  EXPECT_EQ(parameterValues(sent[1], "high_scores[][has_blob]"), std::vector<std::string>{"1"});
  EXPECT_TRUE(sent[1].parts.empty()) << "the bytes never travel with the batch";
  // Acceptance treats the two rows differently: the blob within the limit stays in the table, the
  // larger one is cleared to NULL.
  EXPECT_EQ(sql("SELECT length(blob) FROM high_scores WHERE score = 10"), std::vector<std::string>{"51200"});
  EXPECT_EQ(sql("SELECT blob IS NULL FROM high_scores WHERE score = 20"), std::vector<std::string>{"1"});
}

TEST_F(HighScoreSubmission, AnAcceptedBatchIsRewrittenInOneTransaction) {
  defineBoard("3");
  ZDHighScoreBatch sent;
  ZDPaginatedSeries::Objects accepted;
  // Builds three pending rows, the batch that sent them and an answer echoing each, so
  // acceptAnswer can be called directly without a network.
  for (const char* board : {"1", "2", "3"}) {
    post(board, 40);
    sent.emplace_back(new ZDHighScoreBatchEntry(board, 40, std::nullopt, std::nullopt, std::nullopt));
    ns::Ref<ZDHighScore> score = ZDHighScore::forSubmission(40);
    score->setLeaderboardId(board);
    accepted.push_back(score);
  }
  int commits = 0;
  sqlite3_commit_hook(
      ZuraDuzav::getOfflineDatabaseHandle(),
      [](void* counter) {
        ++*static_cast<int*>(counter);
        // Zero lets the commit proceed; with another value SQLite would turn it into a rollback
        // and the rows would stay pending.
        return 0;
      },
      &commits);
  ZDHighScoreService::acceptAnswer(kUserId, sent,
                                   ZDPaginatedSeries::paginatedSeriesFromArray(accepted).get());
  // The hook holds the address of a local variable and the connection outlives it, so it is
  // removed as soon as the call to be counted is over.
  sqlite3_commit_hook(ZuraDuzav::getOfflineDatabaseHandle(), nullptr, nullptr);
  // Outside a transaction SQLite commits each writing statement by itself, so three boards would
  // give at least three commits. One commit means the batch is rewritten whole or not at all.
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(pendingCount(), "0");
}

TEST_F(HighScoreSubmission, ABatchWithoutLeaderboardIdsFailsAtOnce) {
  goOnline();
  ZDHighScoreBatch batch;
  for (long long score : {5, 6})
    batch.emplace_back(new ZDHighScoreBatchEntry("", score, std::nullopt, std::nullopt, std::nullopt));
  // Both ways of submitting a batch refuse it synchronously: they return false and have called
  // failure by the time they return, as the checks before any pumping show.
  EXPECT_FALSE(ZDHighScoreService::submitHighScoreBatchWithGameCenterDates(batch, {}, "Scores", true,
                                                                          recorder_->success(), recorder_->failure()));
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_FALSE(ZDHighScoreService::submitHighScoreBatch(batch, true, recorder_->success(), recorder_->failure(),
                                                        std::nullopt));
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"failure", "failure"}));
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HighScoreSubmission, AfterALoginTheUserAdoptsEarlierScoresAndSendsEachBoardsBestSilently) {
  // User 0 is the device's own player, whose scores are made while nobody is logged in.
  logIn("0");
  for (auto [board, score] : {std::pair<const char*, long long>{"1", 30}, {"1", 50}, {"2", 5}}) {
    ZDHighScoreService::LocalWrite write;
    write.score = score;
    write.leaderboardId = board;
    write.userId = "0";
    ZDHighScoreService::localSetHighScore(write);
  }
  // Makes all three rows pending by hand, so that the 30S expected below can only come from the
  // send's own choice of the best score per board.
  sql("UPDATE high_scores SET server_sync_at = NULL");
  logIn(kUserId);
  goOnline();
  // The false asks for a silent send, which the last check confirms by finding no loader notice.
  EXPECT_TRUE(ZDHighScoreService::sendPendingHighScores(kUserId, false, recorder_->success(), recorder_->failure()));
  // Checked before the run loop is pumped: 30 is marked synchronised by the send itself because 50
  // replaces it, not by an answer from the server.
  EXPECT_EQ(scoreRows("1"), (std::vector<std::string>{"30S", "50P"})) << "only the best stays pending";
  ASSERT_TRUE(waitUntilSynchronised());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  const auto batches = server_.highScoreBatches();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 2u);
  EXPECT_EQ(batches[0][0].at("leaderboard_id") + ":" + batches[0][0].at("score"), "1:50");
  EXPECT_EQ(batches[0][1].at("leaderboard_id") + ":" + batches[0][1].at("score"), "2:5");
  // The rows were moved to the user who logged in, not copied; leftovers under user 0 could be
  // adopted again by another login.
  EXPECT_EQ(sql("SELECT count(*) FROM high_scores WHERE user_id = 0"), std::vector<std::string>{"0"});
  for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls())
    EXPECT_NE(call.operation, "showBackgroundNoticeForLoader") << "silently";
}

// A reply cut short is no answer to the batch, whatever it named before the cut: the batch fails and
// every score of it is sent again.
TEST_F(HighScoreSubmission, AReplyCutShortFailsTheBatchAndKeepsEveryScorePending) {
  goOnline();
  post("1", 30);
  post("2", 40);
  // A 200 whose body stops inside the second score: the first is named whole, the second not at all.
  script("POST", "/client_applications/@me/high_scores.xml", 200,
         "<?xml version=\"1.0\"?><resources><high_score><id>5</id><score>30</score><leaderboard_id>1"
         "</leaderboard_id></high_score><high_score><id>6</id>");
  ZDHighScoreService::sendPendingHighScores(kUserId, true, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  // Guards against a row made from the half-read second score, which never got as far as its board
  // id.
  EXPECT_EQ(sql("SELECT count(*) FROM high_scores WHERE leaderboard_id NOT IN (1, 2)"), std::vector<std::string>{"0"});
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"30P"});
  EXPECT_EQ(scoreRows("2"), std::vector<std::string>{"40P"});
}

TEST_F(HighScoreSubmission, APendingScoreOnItsWayIsNotSentAgainUntilItsRequestAnswers) {
  post("1", 30);
  goOnline();
  // Two logins in a row: the second finds the row on its way.
  EXPECT_TRUE(ZDHighScoreService::sendPendingHighScores(kUserId, true, ZDDelegate(), ZDDelegate()));
  // False means that nothing was left to send, although the row is still pending in the table:
  // being on its way is tracked apart from server_sync_at.
  EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores(kUserId, true, ZDDelegate(), ZDDelegate()));
  ASSERT_TRUE(waitUntilSynchronised());
  // A score queued for the next dispatch is on its way too.
  useManualClock();
  // With the clock held still the score stays in the queue, which gives the next send a chance to
  // pick up its pending row by mistake.
  submit(50, "2");
  EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores(kUserId, true, ZDDelegate(), ZDDelegate()));
  ns::RunLoop::main().advanceClock(ZDHighScoreService::kDispatchDelay);
  ns::RunLoop::main().setClock(nullptr);
  ASSERT_TRUE(waitUntilSynchronised(2));
  // Leaves time for a duplicate to arrive before counting; the two posts are the first send and
  // the queued score.
  pumpFor(0.1);
  EXPECT_EQ(posts().size(), 2u);
  // A refused request gives its rows back to the next send.
  script("POST", "/client_applications/@me/high_scores.xml", 503, "<errors><error>down</error></errors>");
  // 60 beats the synchronised 30 on board 1, so there is one new pending row for the refused
  // request to carry.
  post("1", 60);
  recorder_->calls.clear();
  ZDHighScoreService::sendPendingHighScores(kUserId, true, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  // True shows that the failure released the row. If it still counted as on its way, the score
  // would stay unsent.
  EXPECT_TRUE(ZDHighScoreService::sendPendingHighScores(kUserId, true, ZDDelegate(), ZDDelegate()));
  ASSERT_TRUE(waitUntilSynchronised(3));
}

// A whole answer acknowledges the batch, whether it echoes it or not: with nothing in it (204, 200
// without a body, the declaration alone, an empty list) or with the server's better best on the
// board, which is kept beside it; the next login has nothing to send. An answer that holds a worse
// score and not the one sent says the server holds less: that score stays pending, and goes again.
TEST_F(HighScoreSubmission, AWholeAnswerAcknowledgesTheBatchUnlessItSaysTheServerHoldsLess) {
  goOnline();
  // A complete answer naming one score on board 1 for user 42. The cases below vary only the
  // score, against the 2 that was sent.
  auto echo = [](long long score) {
    return "<?xml version=\"1.0\"?><resources><high_score><id>9</id><score>" + std::to_string(score) +
           "</score><leaderboard_id>1</leaderboard_id><user><id>42</id><name>Kicker</name></user></"
           "high_score>"
           "</resources>";
  };
  const struct {
    const char* name;
    int status;
    std::string body;
    std::vector<std::string> rows;
  } cases[] = {
      {"204", 204, "", {"2S"}},
      {"200 without a body", 200, "", {"2S"}},
      {"the declaration alone", 200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", {"2S"}},
      {"an empty list", 200, "<?xml version=\"1.0\"?><resources/>", {"2S"}},
      {"the score sent", 200, echo(2), {"2S"}},
      {"the server's better best", 200, echo(5), {"2S", "5S"}},
      {"a worse score", 200, echo(1), {"2P"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a single pending 2; the 5S left by one case would otherwise beat the
    // next one's score.
    sql("DELETE FROM high_scores");
    post("1", 2);
    script("POST", "/client_applications/@me/high_scores.xml", c.status, c.body);
    recorder_->calls.clear();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(
        ZDHighScoreService::sendPendingHighScores(kUserId, true, recorder_->success(), recorder_->failure()));
    ASSERT_TRUE(waitForCaller());
    const std::string log = testing::internal::GetCapturedStderr();
    // Success holds for the worse score too: the batch was answered, and only the row's state
    // tells that the score must go again.
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
    EXPECT_EQ(scoreRows("1"), c.rows);
    // Only the worse-score case ends in P. The comparison below works both ways: the message must
    // appear there and must be absent from the other cases.
    const bool waits = c.rows.back().ends_with("P");
    EXPECT_EQ(
        log.find("the server holds less on board 1 than the 2 sent; it stays pending") != std::string::npos,
        waits)
        << log;
    if (waits) {
      recorder_->calls.clear();
      ASSERT_TRUE(ZDHighScoreService::sendPendingHighScores(kUserId, true, recorder_->success(),
                                                            recorder_->failure()));
      ASSERT_TRUE(waitForCaller());
      EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"2S"}) << "the stand-in's own answer echoes it";
    }
    EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores(kUserId, true, ZDDelegate(), ZDDelegate()));
  }
}

// An answer is taken for the player whose token sent the batch alone. One naming another user makes
// no record of that user on the device: when that user later plays here, a lower score still goes.
TEST_F(HighScoreSubmission, AnAnswerNamingAnotherUserMakesNoRecordOfThatUser) {
  goOnline();
  server_.setHighScorePlayer("2222", "Someone Else");
  post("1", 3);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(
      ZDHighScoreService::sendPendingHighScores(kUserId, true, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("the answer to the scores of user 42 names user 2222; that score is not kept"),
            std::string::npos)
      << log;
  EXPECT_TRUE(scoreRows("1", "2222").empty());
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"3S"}) << "the whole answer took the batch";

  logIn("2222");
  // 1 is below the 3 from the first answer. Had that 3 been stored for 2222, this score would not
  // beat the best and no second batch would leave.
  submit(1, "1");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.highScoreBatches().size() >= 2; }));
  const auto batches = server_.highScoreBatches();
  ASSERT_EQ(batches[1].size(), 1u);
  EXPECT_EQ(batches[1][0].at("score"), "1");
}

TEST_F(HighScoreSubmission, NothingIsSentForTheInvalidUserOrOffline) {
  post("1", 30);
  goOnline();
  EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores("Invalid", true, ZDDelegate(), ZDDelegate()));
  EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores("0", true, ZDDelegate(), ZDDelegate()));
  setReachable(false);
  EXPECT_FALSE(ZDHighScoreService::sendPendingHighScores(kUserId, true, ZDDelegate(), ZDDelegate()));
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  // The row was there to be sent all along, so the three refusals come from the user or the lost
  // connection and not from an empty table.
  EXPECT_EQ(pendingCount(), "1");
}

}  // namespace
