// The read side of high scores against the stand-in: the parameters of every score page, the two
// enumerators, and score blobs: the form upload after an accepted batch and the download by URL.
#include <gtest/gtest.h>

#include <map>

#include "social/services/common/ZDCompressableData.h"
#include "social/services/scores/ZDDistributedScoreEnumerator.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreDelegate.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDLeaderboardDelegate.h"
#include "social/services/scores/ZDScoreEnumerator.h"
#include "social/services/scores/ZDScoreEnumeratorDelegate.h"
#include "social/services/storage/ZDCloudStorageService.h"
#include "tests/social/services/ZDScoresFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using scores_test::ScoresFixture;

// Runs the read calls and blob transfers against a scripted HTTP server that records the requests
// it gets. A test scripts its replies first, makes the call, then pumps the main run loop until a
// callback, a recorded request or a database row shows the result. The delegates are set on the
// classes, not on single objects, so the tests set them back to null before their local recorders
// go away. Checks that nothing was sent compare request counts before and after the call.
constexpr const char* kPagePath = "/client_applications/@me/high_scores.xml";

// A reply of scores with the given ids, the first by the local user when asked, and a header.
std::string scoresReply(const std::vector<int>& ids, int page, int totalPages, bool localUserFirst = false) {
  std::string body = "<?xml version=\"1.0\"?><resources>";
  for (size_t index = 0; index < ids.size(); ++index) {
    const std::string user = localUserFirst && index == 0 ? scores_test::kUserId : "900";
    // The score is 1000 minus the id, so id 1 scores 999 and ids in rising order give scores from
    // best to worst.
    body += "<high_score><id>" + std::to_string(ids[index]) + "</id><score>" + std::to_string(1000 - ids[index]) +
            "</score><user><id>" + user + "</id></user></high_score>";
  }
  body += "<pagination_header><current_page>" + std::to_string(page) + "</current_page><total_pages>" +
          std::to_string(totalPages) + "</total_pages></pagination_header></resources>";
  return body;
}

class HighScoreQueries : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    startServices();
    // Started after the services and shut down before them in TearDown, since the blob tests
    // transfer through it.
    ZDCloudStorageService::initializeService();
    goOnline();
  }
  void TearDown() override {
    ZDCloudStorageService::shutdownService();
    ScoresFixture::TearDown();
  }

  // With repeat on, one body answers every page request of a test. The rank enumerator test turns
  // it off, so that its second scripted reply can differ from the first on the same path.
  void scriptPages(const std::string& body, bool repeat = true) {
    standin::ScriptedReply reply;
    reply.path = kPagePath;
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = body;
    reply.repeat = repeat;
    server_.scriptReply(reply);
  }

  // The parameters of the last request to the path, by name.
  std::map<std::string, std::string> lastParameters(const std::string& path = kPagePath) const {
    std::map<std::string, std::string> result;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path != path) continue;
      // Cleared at each match so that the last request replaces the earlier ones instead of
      // merging with them; a parameter left over from an earlier call would hide one that is now
      // missing. With no matching request the map stays empty.
      result.clear();
      for (const auto& [name, value] : request.parameters) {
        // Signing, device and session parameters accompany the requests whatever the call, so they
        // are dropped and the tests can compare the rest exactly.
        const bool roadParameter = name.rfind("oauth_", 0) == 0 || name.rfind("info_", 0) == 0 || name == "session_id";
        if (!roadParameter) result[name] = value;
      }
    }
    return result;
  }

  size_t requestCount(const std::string& prefix) const {
    size_t count = 0;
    // rfind with position 0 matches only at the start of the path, and the comparison adds 0 or 1.
    // A prefix such as /high_scores/31/ counts requests whatever follows it.
    for (const standin::RecordedRequest& request : server_.requests()) count += request.path.rfind(prefix, 0) == 0;
    return count;
  }
};

TEST_F(HighScoreQueries, EachPageCallSendsItsParameters) {
  scriptPages(scoresReply({1}, 1, 1));
  using Parameters = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    // The call is wrapped so that it runs inside the loop, after the recorder has been cleared for
    // its case.
    std::function<ns::Ref<ZDRequestHandle>()> call;
    Parameters expected;
  };
  // The expected maps are complete, so a parameter that should be left out fails the test just as
  // a missing one does. Everyone, all time and no compared user send no friends, interval or
  // compared_user_id entries, and a zero radius or absent location is omitted as well. Coordinates
  // are sent with six decimals: -0.25 becomes -0.250000.
  const std::vector<Case> cases = {
      {"all time, everyone",
       [&] { return ZDHighScoreService::getPage(2, 10, "7", std::nullopt, false, true, 0, recorder_->success(), recorder_->failure()); },
       {{"leaderboard_id", "7"}, {"page", "2"}, {"page_size", "10"}, {"uses_gc", "0"}}},
      {"a week of friends, compared",
       [&] { return ZDHighScoreService::getPage(1, 25, "7", "55", true, false, 1, recorder_->success(), recorder_->failure()); },
       {{"leaderboard_id", "7"}, {"page", "1"}, {"page_size", "25"}, {"interval", "1"}, {"friends_leaderboard", "1"},
        {"follower_id", "me"}, {"compared_user_id", "55"}, {"uses_gc", "0"}}},
      {"near the player",
       [&] { return ZDHighScoreService::getPageWithLoggedInUserWithPageSize(5, "7", true, recorder_->success(), recorder_->failure()); },
       {{"leaderboard_id", "7"}, {"near_user_id", "me"}, {"page_size", "5"}}},
      {"around a place",
       [&] { return ZDHighScoreService::getHighScoresFromLocation(plat::Location(51.5, -0.25), 30, 2, "7", "score", recorder_->success(), recorder_->failure()); },
       {{"geolocation", "1"}, {"page", "2"}, {"leaderboard_id", "7"}, {"radius", "30"}, {"lat", "51.500000"},
        {"lng", "-0.250000"}, {"map_me", "score"}}},
      {"anywhere, no radius",
       [&] { return ZDHighScoreService::getHighScoresFromLocation(std::nullopt, 0, 1, "7", std::nullopt, recorder_->success(), recorder_->failure()); },
       {{"geolocation", "1"}, {"page", "1"}, {"leaderboard_id", "7"}}},
      {"across boards",
       [&] { return ZDHighScoreService::getAllHighScoresForLoggedInUser(recorder_->success(), recorder_->failure(), std::nullopt); },
       {{"across_leaderboards", "1"}, {"user_id", "me"}}},
  };
  for (const Case& c : cases) {
    recorder_->calls.clear();
    ASSERT_TRUE(c.call()) << c.name;
    ASSERT_TRUE(waitForCaller()) << c.name;
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"}) << c.name;
    EXPECT_EQ(lastParameters(), c.expected) << c.name;
  }
}

TEST_F(HighScoreQueries, RangePagesUseThePathAndAMissingBlobIsReported) {
  // The path puts the lower bound first, then the upper bound, the page and the page size, whereas
  // the call below takes page, size, upper bound and lower bound: (2, 25, 100, 0) becomes
  // 0/100/2/25.
  script("GET", "/leaderboards/4/high_scores/range/0/100/2/25.xml", 200, scoresReply({}, 1, 1));
  ASSERT_TRUE(ZDHighScoreService::getDistributedHighScoresAtPage(2, 25, 100, 0, "4", recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});

  // A null score must be accepted without a crash; the real report follows with id 31.
  ZDHighScoreService::reportMissingBlobForHighScore(nullptr);
  auto score = ns::make<ZDHighScore>();
  score->setResourceId("31");
  script("POST", "/high_scores/31/invalidate_blob.xml", 200, "<resources/>");
  ZDHighScoreService::reportMissingBlobForHighScore(score);
  // The report takes no callbacks, so the only sign that it was sent is the request in the
  // server's log.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestCount("/high_scores/31/") == 1; }));
}

// Serves both enumerators. The two didReceiveScores overloads, like the two failure ones, differ
// only in the enumerator type and record the same words, so a test should use one kind of
// enumerator per recorder.
class EnumeratorRecorder final : public ZDScoreEnumeratorDelegate, public ZDDistributedScoreEnumeratorDelegate {
 public:
  void didReceiveScores(ZDScoreEnumerator&) override { events.push_back("scores"); }
  void didFailReceiveScores(ZDScoreEnumerator&) override { events.push_back("failed"); }
  void didReceiveScores(ZDDistributedScoreEnumerator&) override { events.push_back("scores"); }
  void didReachLastPage(ZDDistributedScoreEnumerator&) override { events.push_back("last page"); }
  void didFailReceiveScores(ZDDistributedScoreEnumerator&) override { events.push_back("failed"); }
  std::vector<std::string> events;
};

TEST_F(HighScoreQueries, TheRankEnumeratorPagesAndFindsThePlayer) {
  EnumeratorRecorder delegate;
  ZDScoreEnumerator::setDelegate(&delegate);
  scriptPages(scoresReply({1, 2}, 1, 3), false);
  // Creating the enumerator already starts the load of its first page; no further call is made
  // before the first event. The 2 is the page size and the 1 selects friends, as the
  // friends_leaderboard parameter shows.
  ns::Ref<ZDScoreEnumerator> enumerator = ZDScoreEnumerator::withLeaderboardId("7", 2, 1);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 1; }));
  EXPECT_EQ(enumerator->totalPages(), 3);
  EXPECT_EQ(enumerator->scores().size(), 2u);
  EXPECT_FALSE(enumerator->isCurrentUserPage());
  EXPECT_EQ(lastParameters()["friends_leaderboard"], "1");

  const size_t before = requestCount(kPagePath);
  enumerator->setPageSize(5);
  // Gives a request that should not exist time to reach the server; without the wait the unchanged
  // count would prove nothing.
  pumpFor(0.1);
  EXPECT_EQ(requestCount(kPagePath), before) << "a new size on page 1 makes no request";
  EXPECT_EQ(enumerator->scores().size(), 2u);
  // The old total of 3 was counted in pages of two and no longer holds for pages of five. It drops
  // to 0, which makes nextPage refuse, while the scores already loaded stay.
  EXPECT_EQ(enumerator->totalPages(), 0);
  EXPECT_FALSE(enumerator->nextPage()) << "total pages unknown again";

  scriptPages(scoresReply({9}, 3, 4, true), false);
  enumerator->pageWithCurrentUser();
  // The old scores are dropped as soon as the call is made, before any reply arrives.
  EXPECT_FALSE(enumerator->hasScores());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 2; }));
  EXPECT_TRUE(enumerator->isCurrentUserPage());
  // The page number comes from the reply's header: asking for the page near the player does not
  // say which page that is. From page 3 of 4, nextPage may then go on to 4.
  EXPECT_EQ(enumerator->currentPage(), 3);
  EXPECT_EQ(lastParameters()["near_user_id"], "me");
  const size_t pagesAsked = requestCount(kPagePath);
  EXPECT_TRUE(enumerator->nextPage());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestCount(kPagePath) > pagesAsked; }));
  EXPECT_EQ(lastParameters()["page"], "4");
  ZDScoreEnumerator::setDelegate(nullptr);
}

TEST_F(HighScoreQueries, TheRangeEnumeratorStopsAtAnEmptyPageAndKeepsLoadedPages) {
  EnumeratorRecorder delegate;
  for (int page = 1; page <= 3; ++page) {
    // Pages 1 and 2 carry one score each and page 3 none. Every header claims page 1 of 1, yet the
    // enumerator goes on, so it is the empty page that marks the end and not the header's total.
    script("GET", "/leaderboards/4/high_scores/range/0/100/" + std::to_string(page) + "/25.xml", 200,
           scoresReply(page < 3 ? std::vector<int>{page * 10} : std::vector<int>{}, 1, 1));
  }
  ns::Ref<ZDDistributedScoreEnumerator> enumerator =
      ZDDistributedScoreEnumerator::withLeaderboardId("4", 25, 100, 0, &delegate);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 1; }));
  ASSERT_TRUE(enumerator->nextPage());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 2; }));
  ASSERT_TRUE(enumerator->nextPage());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 3; }));
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"scores", "scores", "last page"}));
  EXPECT_EQ(enumerator->lastPage(), 3);

  const size_t before = requestCount("/leaderboards/");
  // The run loop is not pumped before the checks, so the event must be delivered inside the call,
  // from the page already held.
  EXPECT_TRUE(enumerator->previousPage());
  EXPECT_EQ(delegate.events.back(), "scores") << "page 2 reported at once from memory";
  EXPECT_EQ(enumerator->scores().size(), 1u);
  // Page 3 is known to be the empty last page, so the enumerator refuses to move and stays on page
  // 2 without asking the server again.
  EXPECT_FALSE(enumerator->nextPage()) << "page 3 is the last page";
  EXPECT_EQ(enumerator->currentPage(), 2);
  EXPECT_EQ(requestCount("/leaderboards/"), before);
  ZDDistributedScoreEnumerator::setDelegate(nullptr);
}

class BlobRecorder final : public ZDHighScoreDelegate, public ZDLeaderboardDelegate {
 public:
  void didDownloadBlob(ZDHighScore& score) override {
    events.push_back("blob " + (score.blob() ? score.blob()->text() : std::string("none")));
  }
  void didFailDownloadBlob(ZDHighScore&) override { events.push_back("no blob"); }
  void didDownloadHighScores(const std::vector<ns::Ref<ZDHighScore>>& scores, ZDLeaderboard&) override {
    events.push_back("scores " + std::to_string(scores.size()));
  }
  std::vector<std::string> events;
};

TEST_F(HighScoreQueries, ABlobDownloadsByItsUrlAndAMissingOneIsReported) {
  BlobRecorder delegate;
  ZDHighScore::setDelegate(&delegate);
  const std::string blobPath = "/s3/blobs/5.blob";
  standin::ScriptedReply stored;
  stored.path = blobPath;
  // The server holds the blob in its serialised form, and the delegate must receive the plain 300
  // characters, so the download has to undo the serialisation.
  stored.body = ZDCompressableData::serializedDataFromData(ns::Data::fromString(std::string(300, 'b'))).text();
  // Blob requests go straight to the storage URL, so the server must accept them without a
  // signature.
  stored.requireSignature = false;
  server_.scriptReply(stored);
  auto score = ns::make<ZDHighScore>();
  score->setResourceId("5");
  // The base URL ends with a slash, so the leading one of the path is cut off to avoid a double
  // slash.
  score->setBlobUrl(server_.baseUrl() + blobPath.substr(1));
  ASSERT_TRUE(score->downloadBlob());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !delegate.events.empty(); }));
  EXPECT_EQ(delegate.events, std::vector<std::string>{"blob " + std::string(300, 'b')});

  delegate.events.clear();
  auto lost = ns::make<ZDHighScore>();
  lost->setResourceId("6");
  lost->setBlobUrl(server_.baseUrl() + "s3/blobs/6.blob");
  script("POST", "/high_scores/6/invalidate_blob.xml", 200, "<resources/>");
  standin::ScriptedReply missing;
  missing.path = "/s3/blobs/6.blob";
  missing.status = 404;
  missing.requireSignature = false;
  server_.scriptReply(missing);
  ASSERT_TRUE(lost->downloadBlob());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !delegate.events.empty(); }));
  EXPECT_EQ(delegate.events, std::vector<std::string>{"no blob"});
  // Waited for separately, because the delegate may hear of the failure before the report has
  // reached the server.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestCount("/high_scores/6/invalidate_blob") == 1; }))
      << "a 404 reports the blob missing";

  delegate.events.clear();
  const size_t before = server_.requests().size();
  // A score with neither blob nor URL fails at once: false is returned, the delegate is told
  // within the call and no request is made.
  EXPECT_FALSE(ns::make<ZDHighScore>()->downloadBlob());
  EXPECT_EQ(delegate.events, std::vector<std::string>{"no blob"});
  EXPECT_EQ(server_.requests().size(), before);
  ZDHighScore::setDelegate(nullptr);
}

TEST_F(HighScoreQueries, ABoardDownloadsItsFirstPage) {
  BlobRecorder delegate;
  ZDLeaderboard::setDelegate(&delegate);
  scriptPages(scoresReply({1, 2, 3}, 1, 1));
  // A board made by hand with only its id is enough to download; it need not be in the local
  // tables.
  auto board = ns::make<ZDLeaderboard>();
  board->setResourceId("7");
  ASSERT_TRUE(board->downloadHighScoresWithFilter(1));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !delegate.events.empty(); }));
  EXPECT_EQ(delegate.events, std::vector<std::string>{"scores 3"});
  EXPECT_EQ(lastParameters()["friends_leaderboard"], "1");
  ZDLeaderboard::setDelegate(nullptr);
}

TEST_F(HighScoreQueries, AnAcceptedScoresBlobIsPostedAsTheSignedFormAndThenKept) {
  defineBoard("1");
  const ns::Data blob = ns::Data::fromString(std::string(3000, 'k') + "end");
  standin::ScriptedReply uploaded;
  uploaded.method = "POST";
  uploaded.path = "/s3/upload";
  uploaded.status = 204;
  uploaded.requireSignature = false;
  server_.scriptReply(uploaded);
  ZDHighScoreService::Submission submission;
  submission.score = 70;
  submission.leaderboardId = "1";
  submission.blob = blob;
  submission.silently = true;
  ZDHighScoreService::setHighScore(submission, ZDDelegate(), ZDDelegate());
  // The submission has empty delegates, so the row itself shows completion: it turns from P to S
  // once the batch is accepted and the blob uploaded.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return scoreRows("1") == std::vector<std::string>{"70S"}; }));

  std::optional<standin::RecordedRequest> form;
  for (const standin::RecordedRequest& request : server_.requests()) {
    if (request.path == "/s3/upload") form = request;
  }
  ASSERT_TRUE(form);
  // This is the delimiter as it stands in the body: two dashes before the boundary named in the
  // Content-Type header, and two more after it to close the form. The body is compared byte for
  // byte, so field order and line ends count too.
  const std::string boundary = "--8b1b0390bf21a96d7f9b6d9ef5d3438ae3556eff";
  std::string expected;
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"key", "blobs/1.blob"}, {"AWSAccessKeyId", "STANDINKEY"}, {"acl", "public-read"},
           {"policy", "cG9saWN5"}, {"signature", "c2lnbmF0dXJl"}}) {
    expected += boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  }
  expected += boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"test.blob\"\r\n"
              "Content-Type: \"application/octet-stream\"\r\n\r\n" +
              ZDCompressableData::serializedDataFromData(blob).text() + "\r\n" + boundary + "--";
  EXPECT_EQ(form->body, expected);
  EXPECT_EQ(form->header("Content-Type"), "multipart/form-data;boundary=8b1b0390bf21a96d7f9b6d9ef5d3438ae3556eff");
  // The row keeps the blob as it was submitted, 3000 + 3 = 3003 bytes, and not the serialised form
  // that was uploaded.
  EXPECT_EQ(sql("SELECT length(blob) FROM high_scores WHERE score = 70"), std::vector<std::string>{"3003"});
}

TEST_F(HighScoreQueries, AFailedBlobUploadLeavesTheRowPending) {
  defineBoard("1");
  standin::ScriptedReply refused;
  refused.method = "POST";
  refused.path = "/s3/upload";
  refused.status = 403;
  refused.requireSignature = false;
  server_.scriptReply(refused);
  ZDHighScoreService::Submission submission;
  submission.score = 80;
  submission.leaderboardId = "1";
  submission.blob = ns::Data::fromString("replay");
  submission.silently = true;
  ZDHighScoreService::setHighScore(submission, ZDDelegate(), ZDDelegate());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestCount("/s3/upload") == 1; }));
  // The row is P before the upload as well, so checking it right after the request would prove
  // nothing. The extra time lets the 403 be handled first.
  pumpFor(0.2);
  EXPECT_EQ(scoreRows("1"), std::vector<std::string>{"80P"}) << "sent again with the next synchronisation";
}

}  // namespace
