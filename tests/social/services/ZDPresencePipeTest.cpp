// The HTTP pipe over presence against the stand-in: a signed GET travels as a SEND to "mcp" and its
// reply reaches the caller on the main thread; a request with a "Content-Type" goes out directly;
// a pending request fails when the connection drops or after 60 s without a reply; a cancelled
// request hears nothing. And the text a request body travels as.
#include <gtest/gtest.h>

#include "platform/ns/net/URLError.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/storage/ZDCloudStorageService.h"
#include "tests/social/services/ZDPresenceFixture.h"

namespace {

using presence_test::PresenceFixture;

// The reply holds one thread; the first test reads its subject back through title().
const char* const kThreads =
    "<resources><discussion><id>3</id><subject>Free kicks</subject><posts_count>4</posts_count></discussion>"
    "</resources>";

class Pipe : public PresenceFixture {
 protected:
  // Sends GET /topics/7/discussions.xml with page 2. Both outcomes go to the fixture's recorder_,
  // so a test reads what the caller heard from recorder_->calls.
  ns::Ref<ZDRequestHandle> getThreads() {
    return ZDForumService::getThreadsForTopic("7", 2, recorder_->success(), recorder_->failure());
  }
  // Gives the first header whose name matches exactly, case included. An absent header comes back
  // as nullopt, so comparing it with expected text fails instead of passing for an empty value.
  std::optional<std::string> header(const standin::RecordedStompFrame& frame, const std::string& name) {
    for (const auto& [key, value] : frame.headers) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
};

TEST_F(Pipe, ASignedGetTravelsOverPresenceAndItsReplyReachesTheCallerOnTheMainThread) {
  // startPresence() returns only once the pipe is available and the queue is subscribed, so the
  // request below finds the pipe ready.
  ASSERT_TRUE(startPresence());
  script("GET", "/topics/7/discussions.xml", 200, kThreads);
  bool onMainThread = false;
  // The thread is noted inside the callback itself. The flag starts false, so a callback that
  // never ran could not pass the check below.
  recorder_->onCall = [&] { onMainThread = ns::RunLoop::isMainThread(); };
  ASSERT_TRUE(getThreads());
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_TRUE(onMainThread);
  ASSERT_EQ(recorder_->lastSeries->count(), 1u);
  auto thread = ns::Value(recorder_->lastSeries->objectAtIndex(0)).objectAs<ZDForumThread>();
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->title(), "Free kicks");
  EXPECT_EQ(recorder_->lastSeries->httpResponseStatusCode(), 200);
  EXPECT_EQ(presence_->pendingHttpRequestCount(), 0u);

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].transport, "stomp");
  EXPECT_EQ(requests[0].signatureOutcome, "ok");
  EXPECT_EQ(requests[0].parameter("page"), "2");
  auto sends = framesNamed("SEND");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(header(sends[0], "destination"), "mcp");
  EXPECT_EQ(header(sends[0], "X-HTTP-METHOD"), "GET");
  EXPECT_EQ(header(sends[0], "X-HTTP-CONTENT-TYPE"), "application/x-www-form-urlencoded");
  // substr(1) drops the target's leading slash, since the base URL already ends with one.
  EXPECT_EQ(header(sends[0], "X-HTTP-URL"), server_.baseUrl() + requests[0].target.substr(1));
  EXPECT_EQ(header(sends[0], "content-length"), "0");
  EXPECT_EQ(sends[0].body, "") << "no body: an empty string";
  // The reply was acknowledged like any message.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return framesNamed("ACK").size() == 1; }));
}

TEST_F(Pipe, ARequestWithAContentTypeIsNeverPiped) {
  // Presence is up with piping on, so the direct route below is due to the request and not to a
  // missing pipe.
  ASSERT_TRUE(startPresence());
  script("POST", "/discussions/3/posts.xml", 201, "<resources/>");
  ASSERT_TRUE(ZDForumService::replyToThread("3", "nice one", recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].transport, "http");
  EXPECT_EQ(requests[0].parameter("post[body]"), "nice one");
  EXPECT_TRUE(framesNamed("SEND").empty());
}

TEST_F(Pipe, WithoutPipingAllowedRequestsGoDirectly) {
  // Even with piping off, startPresence() waits for httpPipeAvailable(). The connection is
  // therefore up, and only the setting keeps the request off it.
  ASSERT_TRUE(startPresence(false));
  EXPECT_FALSE(ZDPresenceService::isHttpPipeEnabled());
  script("GET", "/topics/7/discussions.xml", 200, kThreads);
  ASSERT_TRUE(getThreads());
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(server_.requests().at(0).transport, "http");
}

TEST_F(Pipe, ARequestPendingWhenTheConnectionDropsFails) {
  ASSERT_TRUE(startPresence());
  standin::ScriptedReply drop;
  drop.path = "/topics/7/discussions.xml";
  drop.disconnect = true;
  server_.scriptReply(drop);
  ASSERT_TRUE(getThreads());
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  ASSERT_TRUE(recorder_->lastLoader->error());
  EXPECT_EQ(recorder_->lastLoader->error()->code, ns::URLErrorNetworkConnectionLost);
  EXPECT_EQ(presence_->pendingHttpRequestCount(), 0u);
}

TEST_F(Pipe, ARequestWithoutAReplyFailsAfterSixtySeconds) {
  ASSERT_TRUE(startPresence());
  standin::ScriptedReply late;
  late.path = "/topics/7/discussions.xml";
  late.body = kThreads;
  late.delaySeconds = 3.0;
  server_.scriptReply(late);
  ASSERT_TRUE(getThreads());
  // The clock may move only after the request has gone out; a step taken earlier would not count
  // towards its time limit.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return framesNamed("SEND").size() == 1; }));
  // The two steps check the limit from both sides: nothing is heard at 59.9 s, and the failure
  // falls due at 60.0 s.
  advance(59.9);
  EXPECT_TRUE(recorder_->calls.empty());
  advance(0.1);
  // The failure ends the call in order with the replies read on the background worker.
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(recorder_->lastLoader->error()->code, ns::URLErrorTimedOut);
  // The late reply is acknowledged and dropped.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return framesNamed("ACK").size() == 1; }));
  // Leaves time for a wrongly delivered second callback to show up before the calls are counted.
  pumpFor(0.1);
  EXPECT_EQ(recorder_->calls.size(), 1u);
}

TEST_F(Pipe, ACancelledRequestHearsNothingOfItsReply) {
  ASSERT_TRUE(startPresence());
  script("GET", "/topics/7/discussions.xml", 200, kThreads);
  ns::Ref<ZDRequestHandle> handle = getThreads();
  ASSERT_TRUE(handle);
  // The main loop has not run since the request was made, so no callback can have come before the
  // cancel.
  handle->cancel();
  // The acknowledgement proves that the reply did arrive; without this wait, the silence checked
  // below could just mean that it was still on its way.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return framesNamed("ACK").size() == 1; }));
  pumpFor(0.1);
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_EQ(presence_->pendingHttpRequestCount(), 0u);
}

// Receives a downloaded blob (bytes) or the failure of the download.
class PipedBlobRecorder final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& value, const ns::Value&) {
    calls.push_back("success");
    // The blob is set only when the value carries data. Otherwise it stays nullopt, which equals
    // no expected blob, not even an empty one.
    if (value.data() != nullptr) blob = *value.data();
  }
  void onFailure(const ns::Value&, const ns::Value&) { calls.push_back("failure"); }
  std::vector<std::string> calls;
  std::optional<ns::Data> blob;
};

TEST_F(Pipe, BlobsRoundTripByteForByteWithPipingOnAndOff) {
  using namespace std::string_literals;
  ZDCloudStorageService::initializeService();
  ASSERT_TRUE(startPresence());
  // Plain text, eight bytes that are not valid UTF-8 and hold a zero, and a longer run of 4000
  // bytes. The s suffix keeps what follows the zero; a plain literal would end there, after two
  // bytes.
  const std::vector<ns::Data> blobs = {ns::Data::fromString("seventeen bytes!!"),
                                       ns::Data::fromString("\x01\x02\x00\x03\x04\xff\xfe\x80"s),
                                       ns::Data(std::vector<uint8_t>(4000, 'z'))};
  for (bool piping : {true, false}) {
    // Switches piping on the live connection, with no reconnect between the two passes.
    presence_->setPipeHttpOverPresence(piping);
    ASSERT_EQ(ZDPresenceService::isHttpPipeEnabled(), piping);
    for (size_t index = 0; index < blobs.size(); ++index) {
      SCOPED_TRACE((piping ? "piping on, blob " : "piping off, blob ") + std::to_string(index));
      // The key depends on the index alone, so the second pass uploads the same bytes to the same
      // keys again.
      const std::string key = "blob" + std::to_string(index);
      // The delegates are built from a raw pointer; this reference keeps the recorder alive until
      // the wait below has seen its callback.
      auto uploaded = ns::make<PipedBlobRecorder>();
      ASSERT_TRUE(ZDCloudStorageService::uploadBlob(
          blobs[index], key, ZDDelegate(uploaded.get(), &PipedBlobRecorder::onSuccess),
          ZDDelegate(uploaded.get(), &PipedBlobRecorder::onFailure)));
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !uploaded->calls.empty(); }));
      ASSERT_EQ(uploaded->calls, std::vector<std::string>{"success"});
      auto downloaded = ns::make<PipedBlobRecorder>();
      ASSERT_TRUE(ZDCloudStorageService::downloadBlobWithKey(
          key, ZDDelegate(downloaded.get(), &PipedBlobRecorder::onSuccess),
          ZDDelegate(downloaded.get(), &PipedBlobRecorder::onFailure)));
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !downloaded->calls.empty(); }));
      ASSERT_EQ(downloaded->calls, std::vector<std::string>{"success"});
      EXPECT_TRUE(downloaded->blob == blobs[index]) << "the bytes changed on the way";
      // A blob is no XML document: it never travels over presence.
      EXPECT_EQ(server_.requests().back().transport, "http");
    }
  }
  ZDCloudStorageService::shutdownService();
}

// Valid UTF-8 travels unchanged. Other bytes become their count, unless the body is multipart:
// then text parts stay whole, and a binary part keeps its headers and has the rest replaced by its
// size.
TEST(PresenceStreamData, BodiesTravelAsTextWithBinaryPartsReplacedByTheirHeadersAndSize) {
  using namespace std::string_literals;
  const std::string part1 = "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nvalue\r\n";
  const std::string headers2 = "\r\nContent-Disposition: form-data; name=\"blob\"\r\nContent-Type: x/y";
  // Eleven bytes follow the headers: four for the blank line, five of content and two for the
  // closing line end. The expected text therefore reads "<<11 bytes>>", counting the line ends
  // too.
  const std::string part2 = headers2 + "\r\n\r\n\x01\xff\xfe\x00\x80\r\n"s;
  const std::string boundary = "--XyZ";
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The 19-byte case starts like a boundary but has no line end, and the 8-byte case has a line
  // end but no leading dashes; neither is taken as multipart, so each is replaced whole. In the
  // multipart case, lone "\r" characters set off the replaced part.
  const Case cases[] = {
      {"", ""},
      {"a=1&b=caf\xc3\xa9", "a=1&b=caf\xc3\xa9"},
      {"\xff\xfe\x00"s, "<<3 bytes>>"},
      {"--XyZ no line end \xff", "<<19 bytes>>"},
      {"plain\r\n\xff", "<<8 bytes>>"},
      {boundary + part1 + boundary + part2 + boundary + "--\r\n",
       boundary + part1 + boundary + "\r" + headers2 + "\r<<" + std::to_string(part2.size() - headers2.size()) +
           " bytes>>\r" + boundary + "--\r\n"},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(example.bytes);
    EXPECT_EQ(ZDPresenceService::stringFromStreamData(ns::Data::fromString(example.bytes)), example.text);
  }
}

}  // namespace
