// Server notices in replies from the loopback stand-in, through the request road to the real notice
// centre and its banners: a kept default notice gives way to the server's banner; without one the
// game's delegate hears the notice as category 8, type 0; a broken reply's notice shows on no path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ui/views/Window.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDPoller.h"
#include "social/dashboard/banners/ZDNotification.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/banners/ZDServerNotificationView.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDPostedNotifications.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

constexpr const char* kReplyWithNotice =
    "<resources><user><id>1</id><name>Ann</name></user>"
    "<server_notification><text>You have 3 new challenges</text></server_notification></resources>";

class HeardDelegate final : public ZDNotificationDelegate {
 public:
  std::vector<std::string> heard;
  void notificationWillShow(const ns::Value& notice) override {
    ns::Ref<ZDNotificationData> data = notice.objectAs<ZDNotificationData>();
    heard.push_back(data->notificationText() + " (" + std::to_string(data->notificationCategory()) + ", " +
                    std::to_string(data->notificationType()) + ")");
  }
};

class Environment final : public ZDNotification::Environment {
 public:
  ui::Window* window = nullptr;
  ZDNotificationDelegate* delegate = nullptr;
  bool isDisabled() const override { return false; }
  bool isDashboardHubOpen() const override { return false; }
  ZDNotificationDelegate* notificationDelegate() const override { return delegate; }
  ui::Window* topApplicationWindow() const override { return window; }
};

class ServerNoticeRoad : public road_test::RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    window_ = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
    environment_.window = window_.get();
    environment_.delegate = &delegate_;
    ZDNotification::sharedInstance()->setEnvironment(&environment_);
    ZDNotification::sharedInstance()->clearDefaultNotice();
    ZDNoticeCentre::setSharedInstance(ns::Ref<ZDNoticeCentre>(ZDNotification::sharedInstance()));
  }
  void TearDown() override {
    ZDNotification::sharedInstance()->setEnvironment(nullptr);
    RoadFixture::TearDown();
    window_ = nullptr;
  }

  // Sends a plain request whose reply carries the server's notice, and waits for the caller.
  void requestWithServerNotice() {
    script("GET", "/tickers.xml", 200, kReplyWithNotice);
    ZDService::Parameters none(new ZDHttpNestedQueryStringWriter());
    ASSERT_TRUE(
        service_->getAction("tickers.xml", none, recorder_->success(), recorder_->failure(), 0, nullptr));
    ASSERT_TRUE(waitForCaller());
    // The banners are configured on the next turn.
    ns::RunLoop::main().runOnce();
  }

  std::vector<std::string> bannerClasses() const {
    std::vector<std::string> found;
    for (const ns::Ref<ui::View>& view : window_->subviews()) {
      if (dynamic_cast<ZDServerNotificationView*>(view.get()) != nullptr) {
        found.push_back("server");
      } else if (dynamic_cast<ZDNotificationView*>(view.get()) != nullptr) {
        found.push_back("text");
      }
    }
    return found;
  }

  ns::Ref<ui::Window> window_;
  HeardDelegate delegate_;
  Environment environment_;
};

TEST_F(ServerNoticeRoad, AKeptDefaultNoticeGivesWayToTheServersBanner) {
  ZDNotification::sharedInstance()->setDefaultBackgroundNotice(
      ZDNotificationData::dataWithText("Score Submitted", 4, 4), std::nullopt);
  requestWithServerNotice();
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(bannerClasses(), std::vector<std::string>{"server"});
  EXPECT_EQ(delegate_.heard, std::vector<std::string>{"You have 3 new challenges (4, 4)"})
      << "the kept notice's numbers";
  EXPECT_FALSE(ZDNotification::sharedInstance()->defaultBackgroundNotice());
}

TEST_F(ServerNoticeRoad, WithoutAKeptNoticeTheDelegateHearsCategoryEightTypeZero) {
  requestWithServerNotice();
  EXPECT_EQ(bannerClasses(), std::vector<std::string>{"server"});
  EXPECT_EQ(delegate_.heard, std::vector<std::string>{"You have 3 new challenges (8, 0)"});
}

// A notice in a reply that broke off may be cut itself, and the reply is dropped: whichever path read
// it, no banner shows (the log says it was dropped) and the caller hears of the failure. The poller's
// whole reply beside them shows its notice.
TEST_F(ServerNoticeRoad, ANoticeOfABrokenReplyIsShownOnNoPath) {
  const std::string whole = kReplyWithNotice;
  const std::string cut = whole.substr(0, whole.rfind("</resources>"));
  constexpr const char* kDropped = "a reply cut short or garbled is not read; its server notices are dropped";

  script("GET", "/tickers.xml", 200, cut);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(service_->getAction("tickers.xml", ZDService::newParameters(), recorder_->success(),
                                  recorder_->failure(), 0, nullptr));
  ASSERT_TRUE(waitForCaller());
  ns::RunLoop::main().runOnce();
  EXPECT_EQ(test_replies::Occurrences(testing::internal::GetCapturedStderr(), kDropped), 1u);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_TRUE(bannerClasses().empty());

  test_support::PostedNotifications failed(ZDPollingFailedNotification);
  auto poller = ns::make<ZDPoller>(ns::Ref<ZDProvider>(ZuraDuzav::provider()), "users/@me/activities.xml");
  poller->registerResourceClass(test_resources::TestUser::Class());
  for (const std::string& body : {cut, whole}) {
    SCOPED_TRACE(body);
    script("GET", "/users/@me/activities.xml", 200, body);
    testing::internal::CaptureStderr();
    poller->pollNow();
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !poller->isPollOutstanding(); }));
    ns::RunLoop::main().runOnce();
    EXPECT_EQ(test_replies::Occurrences(testing::internal::GetCapturedStderr(), kDropped),
              body == cut ? 1u : 0u);
  }
  EXPECT_EQ(failed.posted.size(), 1u);
  EXPECT_EQ(bannerClasses(), std::vector<std::string>{"server"});
  EXPECT_EQ(delegate_.heard, std::vector<std::string>{"You have 3 new challenges (8, 0)"});
}

}  // namespace
