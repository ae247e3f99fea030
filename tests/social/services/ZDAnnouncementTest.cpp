// Announcements: the download's "since" date, the cached list (sticky first, then newest first) and
// its unread count, marking read, the lists the class delegate receives, and an announcement's
// replies. Downloads go to the loopback stand-in.
#include <gtest/gtest.h>

#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/services/gametab/ZDAnnouncement.h"
#include "social/services/gametab/ZDAnnouncementDelegate.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "tests/social/services/ZDPostedNotifications.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;
using test_support::PostedNotifications;

constexpr const char* kAnnouncementsPath = "/client_applications/app-9/forums/announcements.xml";

std::string announcement(const char* id, const char* created, bool unread, bool sticky = false) {
  return std::string("<discussion><id>") + id + "</id><subject>T" + id + "</subject><created_at>" + created +
         "</created_at><unread>" + (unread ? "true" : "false") + "</unread><sticky>" + (sticky ? "true" : "false") +
         "</sticky><post><body>Body " + id + "</body></post></discussion>";
}

std::string sectionXml(const std::string& inner) {
  return "<resource_section><resources>" + inner + "</resources></resource_section>";
}

std::string sections(const std::vector<std::string>& inner) {
  std::string xml = "<resource_sections>";
  for (const std::string& part : inner) xml += sectionXml(part);
  return xml + "</resource_sections>";
}

// Game: A unread (3 Nov), B read and sticky (2009), C unread (5 Nov). Developer: D unread (4 Nov),
// E read (1 Nov).
const std::string kFiveAnnouncements = sections(
    {announcement("A", "2010-11-03T00:00:00Z", true) + announcement("B", "2009-01-01T00:00:00Z", false, true) +
         announcement("C", "2010-11-05T00:00:00Z", true),
     announcement("D", "2010-11-04T00:00:00Z", true) + announcement("E", "2010-11-01T00:00:00Z", false)});

std::vector<std::string> ids(const ns::Array& announcements) {
  std::vector<std::string> result;
  for (const ns::Value& value : announcements) result.push_back(*value.objectAs<ZDAnnouncement>()->resourceId());
  return result;
}

std::vector<std::string> ids(const ZDPaginatedSeries& series) {
  ns::Array values;
  for (const ns::Ref<ns::Object>& object : series) values.push_back(ns::Value(object));
  return ids(values);
}

class RecordingDelegate final : public ZDAnnouncementDelegate {
 public:
  void didDownloadAnnouncements(const ns::Array& app, const ns::Array& dev) override {
    calls.push_back("downloaded");
    appAnnouncements = app;
    devAnnouncements = dev;
  }
  void didFailDownloadAnnouncements() override { calls.push_back("download failed"); }
  void didGetPosts(const ns::Array& posts, ZDAnnouncement&) override {
    calls.push_back("posts " + std::to_string(posts.size()));
  }
  void didFailGetPosts(ZDAnnouncement&) override { calls.push_back("posts failed"); }

  std::vector<std::string> calls;
  ns::Array appAnnouncements;
  ns::Array devAnnouncements;
};

class Announcements : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    ZuraDuzav::setClientApplicationId("app-9");
    ZDAnnouncement::setDelegate(&delegate_);
  }
  void TearDown() override {
    ZDAnnouncement::setDelegate(nullptr);
    RoadFixture::TearDown();
  }

  ZDAnnouncement& cached(size_t index) {
    return *ns::Value(ZDAnnouncementService::sharedInstance()->announcements()->objectAtIndex(index))
                .objectAs<ZDAnnouncement>();
  }
  bool waitForDelegate(size_t calls) {
    return test_support::pumpMainRunLoopUntil([&] { return delegate_.calls.size() >= calls; });
  }
  static std::vector<int> counts(const PostedNotifications& notifications) {
    std::vector<int> result;
    for (const ns::Notification& posted : notifications.posted) {
      result.push_back(posted.userInfo.objectForKey(ZDNSNotificationInfoUnreadAnnouncementCount).intValue());
    }
    return result;
  }

  RecordingDelegate delegate_;
};

TEST_F(Announcements, ADownloadSendsTheLastReadDateOnlyOnceThereIsOne) {
  ZDAnnouncementService::downloadAnnouncementsOnSuccess(recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller(1));
  bool hasSince = false;
  const standin::RecordedRequest first = server_.requests().back();
  for (const auto& parameter : first.parameters) hasSince = hasSince || parameter.first == "since";
  EXPECT_FALSE(hasSince);

  const ns::Date read(1288693230.0);
  ZuraDuzav::setLastAnnouncementDateForLocalUser(read);
  ZDAnnouncementService::downloadAnnouncementsOnSuccess(recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller(2));
  const standin::RecordedRequest request = server_.requests().back();
  EXPECT_EQ(request.path, kAnnouncementsPath);
  const std::string expected = DateFormatterZuraDuzav::httpFormatter().stringFromDate(read);
  EXPECT_NE(std::find(request.parameters.begin(), request.parameters.end(),
                      std::pair<std::string, std::string>("since", expected)),
            request.parameters.end());
}

TEST_F(Announcements, AFullDownloadIsCachedStickyFirstThenNewestAndCountsTheUnread) {
  PostedNotifications countChanges(ZDNSNotificationUnreadAnnouncementCountChanged);
  ZDAnnouncementService::getIndex(recorder_->success(), recorder_->failure());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>({"success"}));
  EXPECT_FALSE(recorder_->lastSeries);  // nothing downloaded yet

  script("GET", kAnnouncementsPath, 200, kFiveAnnouncements);
  ZDAnnouncementService::downloadAnnouncements();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZDAnnouncementService::unreadAnnouncements() == 3; }));
  EXPECT_EQ(ids(*ZDAnnouncementService::sharedInstance()->announcements()),
            std::vector<std::string>({"B", "C", "D", "A", "E"}));
  EXPECT_EQ(cached(1).body(), "Body C");
  EXPECT_EQ(counts(countChanges), std::vector<int>({3}));

  // Marking read lowers the count once and records the announcement's date as the last one read.
  cached(1).markAsRead();
  cached(1).markAsRead();
  EXPECT_EQ(counts(countChanges), std::vector<int>({3, 2}));
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser().timeIntervalSince1970(),
            cached(1).originalPostDate()->timeIntervalSince1970());

  // Marking all read zeroes the count only; with the count at 0 a read still records its date.
  ZDAnnouncementService::markAllAnnouncementsAsRead();
  EXPECT_EQ(counts(countChanges), std::vector<int>({3, 2, 0}));
  EXPECT_TRUE(cached(2).isUnread());
  ZuraDuzav::setLastAnnouncementDateForLocalUser(ZuraDuzav::distantPast());
  cached(2).markAsRead();
  EXPECT_FALSE(cached(2).isUnread());
  EXPECT_EQ(counts(countChanges), std::vector<int>({3, 2, 0}));
  EXPECT_EQ(ZDAnnouncementService::unreadAnnouncements(), 0u);

  ZDAnnouncementService::getIndex(recorder_->success(), recorder_->failure());
  ASSERT_TRUE(recorder_->lastSeries);
  EXPECT_EQ(recorder_->lastSeries->count(), 5u);

  // A failed download keeps the cache, as does one cut after its second announcement: those two are
  // not the whole list.
  const size_t second =
      kFiveAnnouncements.find("</discussion>", kFiveAnnouncements.find("</discussion>") + 1);
  const std::string cut = kFiveAnnouncements.substr(0, second + std::string("</discussion>").size());
  for (const auto& [status, body] : {std::pair<int, std::string>{500, "<errors/>"}, {200, cut}}) {
    SCOPED_TRACE(body);
    script("GET", kAnnouncementsPath, status, body);
    const size_t sent = server_.requests().size();
    ZDAnnouncementService::downloadAnnouncements();
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
        [&] { return server_.requests().size() > sent && ZuraDuzav::provider()->pendingCount() == 0; }));
    EXPECT_EQ(ids(*ZDAnnouncementService::sharedInstance()->announcements()),
              std::vector<std::string>({"B", "C", "D", "A", "E"}));
    EXPECT_EQ(counts(countChanges), std::vector<int>({3, 2, 0}));
  }
  ZDAnnouncementService::clearLocalAnnouncements();
  EXPECT_EQ(ZDAnnouncementService::sharedInstance()->announcements(), nullptr);
}

TEST_F(Announcements, TheDelegateGetsTheGamesAndTheDevelopersListsSortedAsAsked) {
  struct Case {
    unsigned sortType;
    std::string reply;
    std::vector<std::string> app;
    std::vector<std::string> dev;
  };
  const std::vector<Case> cases = {
      {0, kFiveAnnouncements, {"C", "A", "B"}, {"D", "E"}},
      {5, kFiveAnnouncements, {"A", "B", "C"}, {"D", "E"}},
      {0, sections({announcement("A", "2010-11-03T00:00:00Z", true)}), {"A"}, {}},
      {0, "<resources/>", {}, {}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.reply);
    delegate_.calls.clear();
    script("GET", kAnnouncementsPath, 200, item.reply);
    ASSERT_TRUE(ZDAnnouncement::downloadAnnouncementsAndSortBy(item.sortType));
    ASSERT_TRUE(waitForDelegate(1));
    EXPECT_EQ(delegate_.calls, std::vector<std::string>({"downloaded"}));
    EXPECT_EQ(ids(delegate_.appAnnouncements), item.app);
    EXPECT_EQ(ids(delegate_.devAnnouncements), item.dev);
  }
}

TEST_F(Announcements, TheBuiltInReplyGivesTheFieldsTheGameCopies) {
  ASSERT_TRUE(ZDAnnouncement::downloadAnnouncementsAndSortBy(0));
  ASSERT_TRUE(waitForDelegate(1));
  ASSERT_EQ(delegate_.appAnnouncements.size(), 1u);
  auto first = delegate_.appAnnouncements[0].objectAs<ZDAnnouncement>();
  EXPECT_EQ(first->title(), "Game news");
  EXPECT_EQ(first->body(), "Game news text");
  EXPECT_TRUE(first->isUnread());
  ASSERT_EQ(delegate_.devAnnouncements.size(), 1u);
  EXPECT_EQ(delegate_.devAnnouncements[0].objectAs<ZDAnnouncement>()->title(), "Maker news");

  script("GET", kAnnouncementsPath, 500, "<errors/>");
  ZDAnnouncement::downloadAnnouncementsAndSortBy(0);
  ASSERT_TRUE(waitForDelegate(2));
  EXPECT_EQ(delegate_.calls.back(), "download failed");
}

TEST_F(Announcements, RepliesLeaveOutTheAnnouncementsOwnPost) {
  auto item = ns::make<ZDAnnouncement>();
  item->setResourceId("11");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<resources><post><id>1</id></post></resources>", "posts 0"},
      {"<resources><post><id>1</id></post><post><id>2</id></post><post><id>3</id></post></resources>", "posts 2"},
      {"<resources/>", "posts failed"},
  };
  for (const auto& [reply, outcome] : cases) {
    SCOPED_TRACE(reply);
    delegate_.calls.clear();
    script("GET", "/discussions/11/posts.xml", 200, reply);
    ASSERT_TRUE(item->getPosts());
    ASSERT_TRUE(waitForDelegate(1));
    EXPECT_EQ(delegate_.calls, std::vector<std::string>({outcome}));
    const standin::RecordedRequest request = server_.requests().back();
    EXPECT_NE(std::find(request.parameters.begin(), request.parameters.end(),
                        std::pair<std::string, std::string>("page", "1")),
              request.parameters.end());
  }
}

TEST_F(Announcements, ClearingTheDelegateCancelsTheClassRequests) {
  standin::ScriptedReply slow;
  slow.path = kAnnouncementsPath;
  slow.body = kFiveAnnouncements;
  slow.delaySeconds = 0.3;
  server_.scriptReply(slow);
  ASSERT_TRUE(ZDAnnouncement::downloadAnnouncementsAndSortBy(0));
  ZDAnnouncement::setDelegate(nullptr);
  pumpFor(0.6);
  EXPECT_TRUE(delegate_.calls.empty());
}

}  // namespace
