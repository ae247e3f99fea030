// The client's shutdown after the whole start-up: its order, what is left afterwards, a second
// start-up, and the two misuses it reports.
#include <gtest/gtest.h>

#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/views/ZDImageCache.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/account/ZDUserService.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/social/startup/StartUpFixture.h"

namespace {

using startup_test::StartUpFixture;

// The feature services in the order shutdown releases them.
const std::vector<std::string> kServiceShutdownOrder = {"ZDGameDiscoveryService",
                                                        "ZDConversationService",
                                                        "ZDSubscriptionService",
                                                        "ZDAnnouncementService",
                                                        "ZDForumService",
                                                        "ZDFriendsService",
                                                        "ZDUsersCredentialService",
                                                        "ZDChallengeDefinitionService",
                                                        "ZDChallengeService",
                                                        "ZDAchievementService",
                                                        "ZDUserService",
                                                        "ZDClientApplicationService",
                                                        "ZDProfileService",
                                                        "ZDChatMessageService",
                                                        "ZDChatRoomInstanceService",
                                                        "ZDChatRoomDefinitionService",
                                                        "ZDApplicationDescriptionService",
                                                        "ZDLeaderboardService",
                                                        "ZDHighScoreService",
                                                        "ZDPushNotificationService",
                                                        "ZDSocialNotificationService",
                                                        "ZDUserSettingService",
                                                        "ZDTickerService",
                                                        "ZDCloudStorageService",
                                                        "ZDBootstrapService",
                                                        "ZDOfflineService",
                                                        "ZDInviteService",
                                                        "ZDPresenceService"};

// Marks its shutdown in the client's log, and what stood at that moment.
class ShutdownProbeAddOn final : public ZDAddOn {
 public:
  // The probe contributes no defaults; only its shutdown call matters here.
  void defaultSettings(ZDSettings&) override {}
  // Reads the client's state at the moment the add-on is shut down, which the test could not see
  // once shutdown() has returned. The test picks this line out by its "probe add-on" prefix and
  // compares the whole text, so the wording here and in the expected list must change together.
  void shutdownAddOn() override {
    ZDLog("probe add-on shut down (game center %s, session seconds %d)",
          ZuraDuzav::gameCenter() != nullptr ? "kept" : "released", ZuraDuzav::totalGameSessionsDuration());
  }
};

// What reached a request's delegates.
class RequestRecorder final : public ns::Object, public ZDCallbackable {
 public:
  // Accepting callbacks at any time means that a count of zero cannot be put down to the recorder
  // refusing them.
  bool canReceiveCallbacksNow() override { return true; }
  // Serves as both the success and the failure delegate, so calls stays at 0 only when neither has
  // been called.
  void answered(const ns::Value&, const ns::Value&) { ++calls; }
  int calls = 0;
};

class Shutdown : public StartUpFixture {
 protected:
  ShutdownProbeAddOn probe_;
  // Declared after probe_ because it is built from a reference to it. Members are destroyed in
  // reverse order, so the registration also goes away before the probe does.
  const zd_test::ScopedAddOnRegistration registration_{probe_};
};

TEST_F(Shutdown, RunsInOrderLeavesNothingAndAllowsASecondStartUp) {
  approve();
  // The game center is switched on so that there is one to release; otherwise "released" in the
  // probe's line would prove nothing.
  start({{"ZuraDuzavSettingGameCenterEnabled", true}});
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
  ZuraDuzav::initializeGameCenter();
  ASSERT_NE(ZuraDuzav::gameCenter(), nullptr);
  standin::ScriptedReply slow;
  slow.path = "/users/5.xml";
  // The reply is held back for half a second, so the request is still waiting when shutdown()
  // runs.
  slow.delaySeconds = 0.5;
  slow.body = "<user><id>5</id></user>";
  server_.scriptReply(slow);
  auto recorder = ns::make<RequestRecorder>();
  ASSERT_NE(ZDUserService::getUser("5", ZDDelegate(recorder.get(), &RequestRecorder::answered),
                                   ZDDelegate(recorder.get(), &RequestRecorder::answered)),
            nullptr);
  // Read before the clock moves. If it gives 3, the seven seconds added next make 10 the total
  // expected in both the probe's line and the stored defaults.
  const int sessionSecondsBefore = ZuraDuzav::totalGameSessionsDuration();
  clock_->advance(7.0);

  // Capturing starts only now, so the lines of the start-up do not get mixed in with those of the
  // shutdown.
  testing::internal::CaptureStderr();
  ZuraDuzav::shutdown();
  const std::vector<std::string> lines = startup_test::clientLogLines(testing::internal::GetCapturedStderr());

  // Service and add-on lines go into one list in log order, so their order relative to each other
  // is checked too.
  std::vector<std::string> steps;
  for (const std::string& line : lines) {
    if (line.starts_with("Stopping ")) {
      // "Stopping " is nine characters long, so "Stopping ZDForumService" leaves "ZDForumService".
      steps.push_back(line.substr(9));
    } else if (line.starts_with("probe add-on")) {
      steps.push_back(line);
    }
  }
  // Standing first, this line shows that add-ons shut down before the first service stops, but
  // after the game center is released and the running session is counted.
  std::vector<std::string> expected = {"probe add-on shut down (game center released, session seconds " +
                                       std::to_string(sessionSecondsBefore + 7) + ")"};
  // The release order is not simply the start order reversed: ZDPresenceService starts next to
  // last, before ZDInviteService, yet is released after it.
  expected.insert(expected.end(), kServiceShutdownOrder.begin(), kServiceShutdownOrder.end());
  EXPECT_EQ(steps, expected);

  EXPECT_EQ(ZuraDuzav::sharedInstance(), nullptr);
  EXPECT_EQ(ZuraDuzav::sessionId(), "0");
  EXPECT_FALSE(ZuraDuzav::isOnline());
  EXPECT_EQ(ZuraDuzav::gameCenter(), nullptr);
  EXPECT_EQ(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);
  EXPECT_EQ(ZDPresenceService::sharedInstance(), nullptr);
  EXPECT_EQ(ZDImageCache::sharedInstance(), nullptr);
  EXPECT_EQ(ZDSettings::Instance(), nullptr);
  EXPECT_EQ(ZDReachability::Instance(), nullptr);
  // The statistics reached the stored defaults; the cancelled request never answers.
  ns::UserDefaults stored(ns::UserDefaults::standardUserDefaults().file());
  // Read through a separate UserDefaults object opened on the same file, not through the one the
  // client used.
  EXPECT_EQ(stored.integerForKey("ZuraDuzavUserStatTotalGameSessionsDuration"), sessionSecondsBefore + 7);
  // Pumping for 0.8 seconds outlasts the 0.5 second delay of the reply, so an answer that was
  // still going to be delivered would have arrived by now.
  pumpFor(0.8);
  EXPECT_EQ(recorder->calls, 0);

  // The next start-up logs the last player in again.
  server_.clearRequests();
  // The requests were cleared just before, so the single login counted below belongs to this
  // start-up. No user id is passed in, so "1001" can only come from what the first run left
  // behind.
  start();
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
  ASSERT_EQ(bootstrapRequests().size(), 1u);
  EXPECT_EQ(bootstrapRequests()[0].parameter("user_id"), std::optional<std::string>("1001"));
  EXPECT_TRUE(assertions_.empty());
}

// The first shutdown() comes before any start-up and the second start() while the client is
// running, so each misuse happens once.
TEST_F(Shutdown, ASecondStartUpAndAShutdownWithoutStartUpAreReported) {
  ZuraDuzav::shutdown();
  start();
  // Kept to show that the refused second start-up leaves the existing instance in place.
  ZuraDuzav* first = ZuraDuzav::sharedInstance();
  start();
  EXPECT_EQ(ZuraDuzav::sharedInstance(), first);
  // Comparing the whole list also shows that the proper start-up between the two misuses reported
  // nothing.
  EXPECT_EQ(assertions_,
            (std::vector<std::string>{
                "Attempting to shutdown ZuraDuzav when it has not been initialized. This is not allowed.",
                "Attempting to initialize ZuraDuzav a second time. This is not allowed."}));
}

}  // namespace
