// Replies are read away from the main thread: a large reply within the length limit holds no pass of
// the main run loop for long while it is read (the passes that take in its bytes are the transport's),
// ends still reach the caller in the order their loads ended, and a request cancelled or shut down
// while its reply is read calls nothing back and is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>

#include "platform/ns/objects/Weak.h"
#include "platform/plat/threads/ThreadTime.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "tests/social/services/ZDRoadFixture.h"
#include "tests/support/ProcessCpuTime.h"

namespace {

using road_test::RoadFixture;

// Keeps the background worker busy until released (or destroyed), so that a read queued meanwhile
// waits for the test.
class HeldWorker {
 public:
  HeldWorker() {
    ns::runInBackground([released = released_.get_future().share()] { released.wait(); });
  }
  ~HeldWorker() { release(); }
  void release() {
    if (!done_) released_.set_value();
    done_ = true;
  }

 private:
  std::promise<void> released_;
  bool done_ = false;
};

class RoadReading : public RoadFixture {
 protected:
  ns::Ref<ZDRequestHandle> getUsers() {
    return service_->getAction("users.xml", ZDService::Parameters(), recorder_->success(),
                               recorder_->failure(), 3, nullptr);
  }

  // Pumps until the handle's loader holds the whole body and its load has ended.
  bool waitUntilLoaded(const ZDRequestHandle& handle, size_t length) {
    auto loader = handle.request();
    auto* oauth = dynamic_cast<OAuthAPIRequestLoader*>(loader.get());
    if (oauth == nullptr) return false;
    if (!test_support::pumpMainRunLoopUntil([&] { return oauth->data().length() == length; })) return false;
    pumpFor(0.3);
    return true;
  }

  struct Reading {
    double longestPass = 0;  // processor time of this thread
    double all = 0;          // processor time of the whole process meanwhile
  };

  // Runs the main loop until the caller is called; answers the longest pass that read the reply and
  // the processor time the reading took in all. A pass that took in body bytes is the transport's and
  // is not counted, unless the caller was called in it too.
  Reading timeReading(const OAuthAPIRequestLoader& loader) {
    // Every pass is timed, so the loop is run here rather than by the pump helper.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const double processStart = test_support::processCpuSeconds();
    double longest = 0;
    while (recorder_->calls.empty()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the caller was not called";
        break;
      }
      const size_t received = loader.data().length();
      const double start = plat::threadCpuSeconds();
      ns::RunLoop::main().waitAndRunOnce(0.01);
      const double pass = plat::threadCpuSeconds() - start;
      if (loader.data().length() == received || !recorder_->calls.empty()) longest = std::max(longest, pass);
    }
    return {longest, test_support::processCpuSeconds() - processStart};
  }

  static std::string usersReply(int count) {
    std::string body = "<resources>";
    for (int i = 0; i < count; ++i) {
      const std::string id = std::to_string(100000 + i);
      body += "<user><id>" + id + "</id><name>Player " + id + "</name></user>";
    }
    return body + "</resources>";
  }
};

// Past the document's bound of elements and attributes the reader stops as at a fault, and what it
// read before is no whole answer: the call fails, however long the reading took.
TEST_F(RoadReading, ALargeReplyHoldsNoMainThreadPassForLong) {
  std::string attributes;
  for (int i = 0; i < 200000; ++i)
    attributes += " a" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"";
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"110,000 small users", usersReply(110000)},
      {"one element with 200,000 attributes",
       "<resources><user><name>Ann</name></user><user" + attributes + "><name>Bob</name></user></resources>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.body.size(), 8u * 1024 * 1024);
    recorder_->calls.clear();
    script("GET", "/users.xml", 200, c.body);
    ns::Ref<ZDRequestHandle> handle = getUsers();
    ASSERT_TRUE(handle);
    ns::Ref<ns::Object> loader = handle->request();
    ASSERT_NE(dynamic_cast<OAuthAPIRequestLoader*>(loader.get()), nullptr);
    // Read on the main thread, the reply would be one pass holding most of the reading's time. Both
    // grow alike on a loaded machine, so the bound is their ratio, not a number of seconds.
    const Reading reading = timeReading(static_cast<OAuthAPIRequestLoader&>(*loader));
    EXPECT_LT(reading.longestPass, reading.all / 3) << reading.all << " s of processor time in all";
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
    EXPECT_EQ(recorder_->lastFailureText, ZDService::kBrokenReplyFailure);
  }
}

TEST_F(RoadReading, EndsReachTheCallerInTheOrderTheirLoadsEnded) {
  HeldWorker worker;
  script("GET", "/users.xml", 200, usersReply(3));
  ns::Ref<ZDRequestHandle> first = getUsers();
  ASSERT_TRUE(first);
  ASSERT_TRUE(waitUntilLoaded(*first, usersReply(3).size()));
  // The second load fails while the first reply still waits to be read.
  script("GET", "/users.xml", 500, "<nil-classes/>");
  ns::Ref<ZDRequestHandle> second = getUsers();
  ASSERT_TRUE(waitUntilLoaded(*second, 14));
  EXPECT_TRUE(recorder_->calls.empty());
  worker.release();
  ASSERT_TRUE(waitForCaller(2));
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"success", "failure"}));
  EXPECT_EQ(recorder_->lastSeries->count(), 3u);
}

TEST_F(RoadReading, ARequestDroppedWhileItsReplyIsReadCallsNothingBackAndIsLetGo) {
  const std::string body = usersReply(3);
  for (const bool shutDown : {false, true}) {
    SCOPED_TRACE(shutDown ? "the client shuts down" : "the handle is cancelled");
    HeldWorker worker;
    script("GET", "/users.xml", 200, body);
    ns::Ref<ZDRequestHandle> handle = getUsers();
    ASSERT_TRUE(handle);
    ASSERT_TRUE(waitUntilLoaded(*handle, body.size()));
    ns::Weak<ns::Object> loader(handle->request());
    if (shutDown) {
      ZuraDuzav::shutdown();
    } else {
      handle->cancel();
      EXPECT_EQ(ZuraDuzav::provider()->pendingCount(), 0u);
    }
    worker.release();
    finishPictureDecodes();
    EXPECT_TRUE(recorder_->calls.empty());
    EXPECT_FALSE(loader.lock()) << "the dropped read still holds the loader";
  }
}

}  // namespace
