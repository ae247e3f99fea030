// The poller: what one poll sends (the last seen ids), what a reply announces, how polls queue behind
// an outstanding one, failures, the timer's interval, and the checks on registered classes. Polls go
// to the loopback stand-in.
#include <gtest/gtest.h>

#include "social/core/requests/ZDPoller.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/resources/ZDResourceClass.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDPostedNotifications.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;
using test_support::PostedNotifications;

constexpr const char* kFeedPath = "/users/@me/activities.xml";

// A class object whose instances are plain objects, not resources.
class PlainObjectClass final : public ZDResourceClass {
 public:
  PlainObjectClass() : ZDResourceClass("ZDNotAResource") {}
  ns::Ref<ns::Object> createInstance() const override { return ns::make<ns::Object>(); }
};

std::string posts(std::initializer_list<const char*> ids) {
  std::string xml = "<resources>";
  for (const char* id : ids) xml += std::string("<post><id>") + id + "</id><body>b" + id + "</body></post>";
  return xml + "</resources>";
}

class Poller : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    poller_ = ns::make<ZDPoller>(ns::Ref<ZDProvider>(ZuraDuzav::provider()), "users/@me/activities.xml");
    poller_->registerResourceClass(ZDForumPost::Class());
  }
  void TearDown() override {
    poller_ = nullptr;
    RoadFixture::TearDown();
  }

  bool waitForRequests(size_t count) {
    return test_support::pumpMainRunLoopUntil(
        [&] { return server_.requests().size() >= count && !poller_->isPollOutstanding(); });
  }
  ns::Ref<ZDPoller> poller_;
};

TEST_F(Poller, WithoutAnAccessTokenNothingIsSentAndNothingChanges) {
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  poller_->pollNow();
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_FALSE(poller_->isPollOutstanding());
  EXPECT_EQ(poller_->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 0);
}

TEST_F(Poller, RaisesTheLastSeenIdAndAnnouncesTheNewResourcesInReplyOrder) {
  PostedNotifications discovered("post_discovered");
  script("GET", kFeedPath, 200, posts({"5", "9", "7"}));
  poller_->pollNow();
  ASSERT_TRUE(waitForRequests(1));
  EXPECT_EQ(server_.requests()[0].parameter("last_seen_post_id"), "0");
  EXPECT_EQ(poller_->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 9);
  ASSERT_EQ(discovered.posted.size(), 1u);
  EXPECT_EQ(discovered.posted[0].object, nullptr);
  const ns::Value resources = discovered.posted[0].userInfo.objectForKey(ZDPollerNotificationKeyResources);
  ASSERT_NE(resources.array(), nullptr);
  std::vector<std::string> ids;
  for (const ns::Value& value : *resources.array()) ids.push_back(*value.objectAs<ZDForumPost>()->resourceId());
  EXPECT_EQ(ids, std::vector<std::string>({"5", "9", "7"}));
  EXPECT_TRUE(poller_->resourceTypeFor(ZDForumPost::Class())->newResources().empty());

  // The next poll asks only for what is newer; an empty reply announces nothing.
  poller_->pollNow();
  ASSERT_TRUE(waitForRequests(2));
  EXPECT_EQ(server_.requests()[1].parameter("last_seen_post_id"), "9");
  EXPECT_EQ(discovered.posted.size(), 1u);
}

TEST_F(Poller, CallsDuringAnOutstandingPollQueueExactlyOneMore) {
  standin::ScriptedReply slow;
  slow.path = kFeedPath;
  slow.body = "<resources/>";
  slow.headers = {{"Content-Type", "application/xml"}};
  slow.delaySeconds = 0.3;
  server_.scriptReply(slow);
  poller_->pollNow();
  poller_->pollNow();
  poller_->pollNow();
  poller_->pollNow();
  ASSERT_TRUE(waitForRequests(2));
  pumpFor(0.4);
  EXPECT_EQ(server_.requests().size(), 2u);
  EXPECT_FALSE(poller_->isPollOutstanding());
}

TEST_F(Poller, AFailedPollIsAnnouncedAndKeepsTheIds) {
  PostedNotifications failed(ZDPollingFailedNotification);
  poller_->clearCacheAndForceLastSeenId(42, ZDForumPost::Class());
  script("GET", kFeedPath, 500, "<errors/>");
  poller_->pollNow();
  ASSERT_TRUE(waitForRequests(1));
  ASSERT_EQ(failed.posted.size(), 1u);
  ASSERT_EQ(failed.posted[0].object.get(), poller_.get());
  EXPECT_EQ(dynamic_cast<ZDPoller&>(*failed.posted[0].object).sourceUrl(), "users/@me/activities.xml");
  EXPECT_EQ(poller_->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 42);

  // The next poll still sends the kept id.
  poller_->pollNow();
  ASSERT_TRUE(waitForRequests(2));
  EXPECT_EQ(server_.requests()[1].parameter("last_seen_post_id"), "42");
}

// What came before the cut may hold the newest id while older resources were lost in it: nothing of
// the reply counts, and the next poll asks again from the ids kept.
TEST_F(Poller, AReplyCutShortFailsThePollAndKeepsTheIds) {
  PostedNotifications failed(ZDPollingFailedNotification);
  PostedNotifications discovered("post_discovered");
  poller_->clearCacheAndForceLastSeenId(4, ZDForumPost::Class());
  const std::vector<std::string> cuts = test_replies::CutShortForms(posts({"9", "5", "7"}));
  for (size_t index = 0; index < cuts.size(); ++index) {
    SCOPED_TRACE(cuts[index]);
    script("GET", kFeedPath, 200, cuts[index]);
    testing::internal::CaptureStderr();
    poller_->pollNow();
    const bool ended = waitForRequests(index + 1);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_EQ(test_replies::Occurrences(log, "the reply to users/@me/activities.xml is cut short or garbled"),
              1u)
        << log;
    EXPECT_EQ(failed.posted.size(), index + 1);
    EXPECT_TRUE(discovered.posted.empty());
    EXPECT_EQ(poller_->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 4);
    EXPECT_TRUE(poller_->resourceTypeFor(ZDForumPost::Class())->newResources().empty());
  }
}

// A poll answered with nothing in it (no body, or no element) brings nothing new: it is no failure,
// and the ids stay.
TEST_F(Poller, AnAnswerWithNothingInItBringsNothingNew) {
  PostedNotifications failed(ZDPollingFailedNotification);
  PostedNotifications discovered("post_discovered");
  poller_->clearCacheAndForceLastSeenId(4, ZDForumPost::Class());
  const std::pair<int, std::string> answers[] = {
      {204, ""}, {200, ""}, {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"}, {200, "<resources/>"}};
  for (size_t index = 0; index < std::size(answers); ++index) {
    SCOPED_TRACE(testing::PrintToString(answers[index]));
    script("GET", kFeedPath, answers[index].first, answers[index].second);
    testing::internal::CaptureStderr();
    poller_->pollNow();
    const bool ended = waitForRequests(index + 1);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_EQ(log.find("cut short or garbled"), std::string::npos) << log;
    EXPECT_TRUE(failed.posted.empty());
    EXPECT_TRUE(discovered.posted.empty());
    EXPECT_EQ(poller_->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 4);
    EXPECT_EQ(server_.requests()[index].parameter("last_seen_post_id"), "4");
  }
}

TEST_F(Poller, TheIntervalFollowsTheTimer) {
  EXPECT_EQ(poller_->getPollingFrequency(), 0.0);
  poller_->resetToDefaultPollingFrequency();
  EXPECT_EQ(poller_->getPollingFrequency(), 30.0);
  poller_->changePollingFrequency(3);
  EXPECT_EQ(poller_->getPollingFrequency(), 3.0);
  poller_->changePollingFrequency(0);
  EXPECT_EQ(poller_->getPollingFrequency(), 0.0);
}

TEST_F(Poller, TheTimerPollsAndStopsWhenThePollerGoes) {
  // Longer than a reply takes on a loaded machine: a shorter interval can start the next poll in
  // the turn that ends the last one, and a moment with no poll outstanding never comes.
  poller_->changePollingFrequency(0.5);
  ASSERT_TRUE(waitForRequests(2));  // and no poll outstanding, so nothing else holds the poller
  EXPECT_EQ(server_.requests()[0].path, kFeedPath);
  poller_ = nullptr;
  const size_t sent = server_.requests().size();
  pumpFor(0.75);
  EXPECT_EQ(server_.requests().size(), sent);
}

TEST_F(Poller, OnlyResourceClassesRegisterAndUnknownClassesAreIgnored) {
  const PlainObjectClass plain;
  poller_->registerResourceClass(plain);
  ASSERT_EQ(assertions_.size(), 1u);
  EXPECT_EQ(assertions_[0], "'ZDNotAResource' must derive from ZDResource to be work with the Polling system.");
  EXPECT_EQ(poller_->resourceTypeFor(plain), nullptr);
  EXPECT_EQ(poller_->getRegisteredResourceClassWithName("post"), &ZDForumPost::Class());
  EXPECT_EQ(poller_->getRegisteredResourceClassWithName("chat_message"), nullptr);
  poller_->clearCacheForResourceClass(plain);  // unregistered: nothing happens
  EXPECT_EQ(poller_->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 0);
}

}  // namespace
