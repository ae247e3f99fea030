// The bounds every request of the client carries, from its settings: a signed call whose reply
// trickles past "request-deadline" fails with a time-out, one whose reply is longer than
// "reply-length-limit" fails at once (length announced or not), and a plain download obeys the same
// limit. The defaults are 120 s and 8 MiB.
#include <gtest/gtest.h>

#include "platform/ns/net/URLError.h"
#include "social/core/requests/ZDHttpRequest.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;

// Sends calls to a scripted local server under a lowered limit and checks how each one ends. The
// signed cases set the limit, script the reply, send with getTickers(), wait for the caller and
// only then read outcome(), because outcome() looks at the last recorded call. The plain download
// bypasses service_ and recorder_ and reports to its own observer instead.
class RoadLimits : public RoadFixture {
 protected:
  ns::Ref<ZDRequestHandle> getTickers() {
    return service_->getAction("tickers.xml", ZDService::Parameters(), recorder_->success(), recorder_->failure(), 3,
                               nullptr);
  }
  // The failure's error code, or 0 for a success.
  int outcome() const {
    // back() needs a non-empty record, so call this only after waitForCaller() has succeeded. A
    // failure that left no error gives -1, which keeps it apart from the 0 of a success.
    if (recorder_->calls.back() == "success") return 0;
    return recorder_->lastLoader && recorder_->lastLoader->error() ? recorder_->lastLoader->error()->code : -1;
  }
};

TEST_F(RoadLimits, TheSettingsStartAtTwoMinutesAndEightMebibytes) {
  EXPECT_EQ(ZDSettings::Instance()->getSetting("request-deadline").doubleValue(), 120.0);
  EXPECT_EQ(ZDSettings::Instance()->getSetting("reply-length-limit").longLongValue(), 8 * 1024 * 1024);
}

TEST_F(RoadLimits, AReplyTricklingPastTheDeadlineFailsWithATimeOut) {
  // At a byte every 0.1 s, only about 15 of the body's 212 bytes can be out after 1.5 s. Bytes
  // keep arriving all the while, so it is the total time that must end the call, not a silent
  // connection.
  ZDSettings::Instance()->setSetting(1.5, "request-deadline");
  standin::ScriptedReply trickling;
  trickling.path = "/tickers.xml";
  trickling.headers = {{"Content-Type", "application/xml"}};
  trickling.body = std::string(200, ' ') + "<resources/>";  // a byte every 0.1 s: 20 s in all
  trickling.trickleSeconds = 0.1;
  server_.scriptReply(trickling);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(getTickers());
  ASSERT_TRUE(waitForCaller());
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(outcome(), ns::URLErrorTimedOut);
  // The lower bound leaves 0.1 s of slack under the 1.5 s deadline. The upper one is far below the
  // full trickle time, so passing it shows the call was cut short.
  EXPECT_GE(took, 1.4);
  EXPECT_LT(took, 4.0);
}

TEST_F(RoadLimits, ARepliesOverTheLengthLimitFailWhetherItsLengthIsAnnouncedOrNot) {
  ZDSettings::Instance()->setSetting(4096, "reply-length-limit");
  // The tags take 11 + 12 = 23 bytes, so the padding brings the body to exactly 4096, the longest
  // reply still accepted.
  const std::string atLimit = "<resources>" + std::string(4096 - 23, ' ') + "</resources>";
  struct Case {
    const char* name;
    std::string body;
    bool unsized;
    int expected;
  };
  const Case cases[] = {
      {"at the limit", atLimit, false, 0},
      {"one byte over, announced", atLimit + " ", false, ns::URLErrorDataLengthExceedsMaximum},
      {"at the limit, unannounced", atLimit, true, 0},
      {"one byte over, unannounced", atLimit + " ", true, ns::URLErrorDataLengthExceedsMaximum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the table itself: a body over 4096 bytes must be paired with an error, and any other
    // with 0.
    ASSERT_EQ(c.body.size() > 4096, c.expected != 0);
    // The recorder is shared by all the cases, so a result left from the previous round could be
    // taken for this one's.
    recorder_->calls.clear();
    standin::ScriptedReply reply;
    reply.path = "/tickers.xml";
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = c.body;
    reply.unsized = c.unsized;
    server_.scriptReply(reply);
    ASSERT_TRUE(getTickers());
    ASSERT_TRUE(waitForCaller());
    EXPECT_EQ(outcome(), c.expected);
  }
}

// Records the end of a plain request.
class PlainObserver final : public ZDHttpRequestObserver {
 public:
  void onFinishedDownloading(ZDHttpRequest*) override { outcome = "finished"; }
  void onFailedDownloading(ZDHttpRequest*) override { outcome = "failed"; }
  // Stays empty until one of the callbacks runs, which is what the test's wait watches for.
  std::string outcome;
};

TEST_F(RoadLimits, APlainDownloadObeysTheSameLimit) {
  ZDSettings::Instance()->setSetting(1000, "reply-length-limit");
  for (size_t length : {1000, 1001}) {
    SCOPED_TRACE(length);
    standin::ScriptedReply blob;
    blob.path = "/blobs/b.bin";
    blob.body = std::string(length, 'b');
    blob.requireSignature = false;
    server_.scriptReply(blob);
    // Declared before the request that points to it, so it is destroyed after the test's reference
    // to that request is released.
    PlainObserver observer;
    ns::Ref<ZDHttpRequest> request = ZDHttpRequest::httpRequestWithBase(server_.baseUrl(), &observer);
    request->startRequestWithPath("blobs/b.bin", "GET", ns::Data());
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !observer.outcome.empty(); }));
    EXPECT_EQ(observer.outcome, length <= 1000 ? "finished" : "failed");
  }
}

}  // namespace
