// The application's hooks: polling across resign and active, presence and location across
// background and foreground, a login when one is needed, push notices and the device token.
#include <gtest/gtest.h>

#include "platform/plat/input/LocationSource.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDPoller.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

class Lifecycle : public SessionFixture {
 protected:
  void TearDown() override {
    plat::LocationSource::setAnswer({});
    SessionFixture::TearDown();
  }
};

TEST_F(Lifecycle, ResignStopsPollingAndActiveRestoresItsFrequencyWhichIsZeroWithoutAResign) {
  struct Case {
    bool resign;
    double expectedAfterActive;
  };
  // The saved frequency lasts for the process: the case without a resign comes first.
  for (const Case& test : {Case{false, 0.0}, Case{true, 30.0}}) {
    ZuraDuzav::setPollingFrequency(30.0);
    ASSERT_EQ(ZuraDuzav::poller()->getPollingFrequency(), 30.0);
    if (test.resign) {
      ZuraDuzav::applicationWillResignActive();
      EXPECT_EQ(ZuraDuzav::poller()->getPollingFrequency(), 0.0);
    }
    ZuraDuzav::applicationDidBecomeActive();
    EXPECT_EQ(ZuraDuzav::poller()->getPollingFrequency(), test.expectedAfterActive) << test.resign;
  }
}

TEST_F(Lifecycle, BackgroundStopsPresenceAndLocationAndForegroundRestartsBothAndLogsIn) {
  approve();
  ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  ZuraDuzav::setUserDistanceUnit(2);
  ZuraDuzav::startLocationManagerIfAllowed();
  ZDPresenceService::sharedInstance()->setPresenceQueue("presence-queue");
  ZDPresenceService::sharedInstance()->connect();
  ASSERT_TRUE(ZDPresenceService::sharedInstance()->isActive());

  ZuraDuzav::applicationDidEnterBackground();
  EXPECT_FALSE(ZDPresenceService::sharedInstance()->isActive());
  plat::LocationSource::setAnswer({plat::LocationSource::Outcome::Fix, plat::Location(51.5, -0.12)});
  advance(1.0);
  EXPECT_FALSE(ZuraDuzav::getUserLocation()) << "the tracker was released";
  // A connect while the stopped thread still winds down is retried later; wait it out so the
  // foreground's connect is the one under test (a loaded machine is slow to end the thread).
  ASSERT_TRUE(waitFor([] { return !ZDPresenceService::sharedInstance()->hasPresenceThread(); }));

  setReachable(true);
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  ZuraDuzav::applicationWillEnterForeground();
  EXPECT_TRUE(ZDPresenceService::sharedInstance()->isActive());
  EXPECT_TRUE(ZuraDuzav::isBootstrapInFlight());
  advance(0.0);
  ASSERT_TRUE(ZuraDuzav::getUserLocation());
  EXPECT_DOUBLE_EQ(ZuraDuzav::getUserLocation()->latitude(), 51.5);
  EXPECT_TRUE(waitFor([&] { return requestsEndingWith("/bootstrap.xml").size() == 1; }));
  ZDPresenceService::sharedInstance()->disconnect();
}

TEST_F(Lifecycle, ForegroundAfterALoginSendsNoSecondLogin) {
  approve();
  setReachable(true);
  ZuraDuzav::setSuccessfullyBootstrapped(true);
  ZuraDuzav::applicationWillEnterForeground();
  ZuraDuzav::applicationDidBecomeActive();
  EXPECT_FALSE(ZuraDuzav::isBootstrapInFlight());
  ZDPresenceService::sharedInstance()->disconnect();
}

TEST_F(Lifecycle, AChallengePushCountsOneEvenOfflineAndOtherPushesAreNotHandled) {
  ASSERT_FALSE(ZuraDuzav::isOnline());
  const ns::Dictionary challenge{{"notification_type", "challenge"}, {"resource_id", "77"}};
  EXPECT_TRUE(ZuraDuzav::applicationDidReceiveRemoteNotification(challenge));
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 1);
  EXPECT_FALSE(ZuraDuzav::applicationDidReceiveRemoteNotification(ns::Dictionary{{"notification_type", "invite"}}));
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 1);
  EXPECT_EQ(ZuraDuzav::getChallengeIdIfExist(challenge), std::string("77"));
  EXPECT_TRUE(ZuraDuzav::respondToApplicationLaunchOptions(
      ns::Dictionary{{"UIApplicationLaunchOptionsRemoteNotificationKey", ns::Value(challenge)}}));
  EXPECT_FALSE(ZuraDuzav::respondToApplicationLaunchOptions(ns::Dictionary{}));
}

TEST_F(Lifecycle, ADeviceTokenIsRegisteredWithTheServer) {
  approve();
  ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  ZuraDuzav::applicationDidRegisterForRemoteNotificationsWithDeviceToken(ns::Data(std::vector<uint8_t>{1, 2, 3, 4}));
  ASSERT_TRUE(waitFor([&] { return requestsEndingWith("/push_notification_device_tokens.xml").size() == 1; }));
  EXPECT_EQ(server_.requests().back().parameter("device_token"), std::string("01020304"));
}

}  // namespace
