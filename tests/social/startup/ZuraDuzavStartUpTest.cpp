// The client's start-up as the game calls it: the order of its steps on an empty documents folder,
// the first login and what a signed request carries, the reachability observer, the settings
// dictionary as one table, and the debug overrides of key and secret.
#include <gtest/gtest.h>

#include <algorithm>

#include "social/core/device/ZDSystemVersion.h"
#include "social/core/requests/ZDPoller.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/views/ZDImageCache.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/services/chat/ZDChatMessage.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/requests/ZDServiceRoster.h"
#include "social/services/storage/ZDCloudStorageService.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/social/startup/StartUpFixture.h"

namespace {

using startup_test::StartUpFixture;

// The feature services in the order the client creates them.
const std::vector<std::string> kServiceStartOrder = {"ZDOfflineService",
                                                     "ZDBootstrapService",
                                                     "ZDUserSettingService",
                                                     "ZDHighScoreService",
                                                     "ZDSocialNotificationService",
                                                     "ZDPushNotificationService",
                                                     "ZDLeaderboardService",
                                                     "ZDApplicationDescriptionService",
                                                     "ZDChatRoomDefinitionService",
                                                     "ZDChatRoomInstanceService",
                                                     "ZDChatMessageService",
                                                     "ZDProfileService",
                                                     "ZDClientApplicationService",
                                                     "ZDUserService",
                                                     "ZDAchievementService",
                                                     "ZDChallengeService",
                                                     "ZDChallengeDefinitionService",
                                                     "ZDUsersCredentialService",
                                                     "ZDFriendsService",
                                                     "ZDForumService",
                                                     "ZDAnnouncementService",
                                                     "ZDGameDiscoveryService",
                                                     "ZDSubscriptionService",
                                                     "ZDConversationService",
                                                     "ZDTickerService",
                                                     "ZDCloudStorageService",
                                                     "ZDPresenceService",
                                                     "ZDInviteService"};

// Notes what stood when the client handed it the settings: the add-ons come after the services,
// statistics, settings, reachability, provider and poller, and before the login or approval page.
class ProbeAddOn final : public ZDAddOn {
 public:
  // Called during start-up, so a test that wants the overrides must set the flag before start().
  void defaultSettings(ZDSettings& settings) override {
    if (!overrides) return;
    settings.setSetting("override-key", "debug-override-key");
    settings.setSetting("override-secret", "debug-override-secret");
  }
  // The entries are pushed in the order of the checks below, not in the order in which things were
  // created. The list therefore tells what existed at this moment, not which came first.
  void initializeAddOn(const ns::Dictionary& settings) override {
    // The settings test starts the client many times with the same probe, so notes from an earlier
    // run must go.
    seen.clear();
    // Shows that the dictionary the game passed to start() is the one that reaches the add-on.
    seen.push_back(settings.objectForKey("marker").stringValue());
    const auto services = ZDServiceRoster::startOrder();
    // A single missing instance is enough to leave "services" out of the list.
    if (std::all_of(services.begin(), services.end(),
                    [](const auto& s) { return s.sharedInstance() != nullptr; })) {
      seen.push_back("services");
    }
    if (ZuraDuzav::provider() != nullptr) seen.push_back("provider");
    // The poller counts only once "chat_message" is registered with it under the class object of
    // ZDChatMessage, so a poller that exists but has not been set up is left out.
    if (ZuraDuzav::poller() != nullptr &&
        ZuraDuzav::poller()->getRegisteredResourceClassWithName("chat_message") == &ZDChatMessage::Class()) {
      seen.push_back("poller");
    }
    if (ZDReachability::Instance() != nullptr) seen.push_back("reachability");
    // Not expected at this point. If the page opened before the add-ons ran, this extra entry
    // would make the comparison in the first test fail.
    if (ZDIntroNavigationController::activeIntroNavigationController() != nullptr)
      seen.push_back("approval page");
  }
  // Off by default, so the other tests sign with the fixture's own key and secret.
  bool overrides = false;
  std::vector<std::string> seen;
};

class StartUp : public StartUpFixture {
 protected:
  ProbeAddOn probe_;
  // Built from probe_, so it must stay below it. The fixture is constructed before the test body
  // runs, so the add-on is registered before the first start().
  const zd_test::ScopedAddOnRegistration registration_{probe_};
};

TEST_F(StartUp, OnAnEmptyFolderTheStepsRunInOrderAndAnUndecidedPlayerSeesTheApprovalPage) {
  // Makes the later check meaningful: a database file found after start() must have been created
  // by it.
  ASSERT_FALSE(std::filesystem::exists(databasePath()));
  testing::internal::CaptureStderr();
  start({{"marker", "the game's settings"}});
  const std::vector<std::string> lines = startup_test::clientLogLines(testing::internal::GetCapturedStderr());

  std::vector<std::string> started;
  for (const std::string& line : lines) {
    // The prefix "Starting " has nine characters, so what remains is the bare service name.
    if (line.starts_with("Starting ")) started.push_back(line.substr(9));
  }
  EXPECT_EQ(started, kServiceStartOrder);
  EXPECT_TRUE(std::filesystem::exists(databasePath()));
  EXPECT_NE(ZDImageCache::sharedInstance(), nullptr);
  EXPECT_EQ(ZDControllerLoader::classNamePrefix(), "ZD");
  EXPECT_EQ(ZDControllerLoader::assetFileSuffix(), "Zd");
  EXPECT_EQ(ZuraDuzav::poller()->sourceUrl(), "users/@me/activities.xml");
  // Follows the order of the checks in the probe. The missing "approval page" matters as much as
  // the entries present, since the page is found open just below, after start() has returned.
  EXPECT_EQ(probe_.seen, (std::vector<std::string>{"the game's settings", "services",
                                                                 "provider", "poller", "reachability"}));

  // After the add-ons: the approval page (nothing is sent), then the banner last.
  EXPECT_NE(ZDIntroNavigationController::activeIntroNavigationController(), nullptr);
  const std::string banner = "Using ZuraDuzav version 11022010 (2.7.5). " + server_.baseUrl();
  // Must stop the test when nothing was logged, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), banner);
  // Gives a login sent by mistake time to reach the server before the test claims that there was
  // none.
  pumpFor(0.2);
  EXPECT_TRUE(bootstrapRequests().empty());
  EXPECT_TRUE(assertions_.empty());
}

TEST_F(StartUp, AnApprovedPlayerLogsInWithSignedRequestsThatCarryTheVersionAndSession) {
  // Approval has to come before start(), because an undecided player gets the approval page and no
  // login is sent.
  approve();
  start();
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
  const std::vector<standin::RecordedRequest> logins = bootstrapRequests();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].signatureOutcome, "ok");
  EXPECT_EQ(logins[0].parameter("info_client_zuraduzav_version"), std::optional<std::string>("11022010"));
  // Compared with the client's own value at run time, because the session id is not fixed in
  // advance.
  EXPECT_EQ(logins[0].parameter("session_id"), std::optional<std::string>(ZuraDuzav::sessionId()));
  EXPECT_EQ(ZuraDuzav::sessionId().size(), 36u);
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "1001");
}

TEST_F(StartUp, TheReachabilityObserverLogsInWhenTheServerIsReachable) {
  approve();
  start();
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
  // Triggers the observer by hand instead of waiting for a real network change. The login at
  // start-up is the first request and the one this causes is the second, hence the count of 2.
  ZDReachability::Instance()->updateNetworkReachabilityNow();
  EXPECT_TRUE(waitFor([this] { return bootstrapRequests().size() == 2; }));
  EXPECT_EQ(bootstrapRequests().back().parameter("user_id"), std::optional<std::string>("1001"));
}

// The cases run in sequence within one fixture, so whatever one leaves behind is seen by the next.
// The body therefore resets the requests, the push registration and the system version before each
// start-up, while the last logged-in player is carried over on purpose.
TEST_F(StartUp, SettingsDictionary) {
  // The rows are filled in by position. Several neighbouring fields are bools, so exchanging two
  // of them would still compile; a new field needs a value at the same place in every row.
  const struct Case {
    const char* name;
    ns::Dictionary settings;
    // Set before the client starts. The same game center setting gives false on "4.0" and true on
    // "4.1", and push registration changes in the same way between "2.2" and "3.0".
    const char* systemVersion;
    int orientation;
    unsigned noticePosition;
    bool gameCenter;
    bool pushRegistered;
    // The user id the login must carry: "77" when the settings name one, otherwise "1001" from the
    // first run. It is optional because that is the type a request parameter is compared as.
    std::optional<std::string> loginUserId;
    // The expected state, not the option's value: the setting that disables compression is true in
    // the "cloud storage options" row, so this field is false there.
    bool compression;
    bool verboseCompression;
    // Becomes true only through the setting's actual key. The row that uses the other spelling,
    // with "Legacy" in it, expects false.
    bool headerless;
  } cases[] = {
      {"none", {}, "5.0", 1, 0, false, false, "1001", true, false, false},
      {"empty initial user id counts as absent",
       {{"ZuraDuzavSettingInitialUserId", ""}},
       "5.0",
       1,
       0,
       false,
       false,
       "1001",
       true,
       false,
       false},
      {"orientation and notice position",
       {{"DashboardOrientation", 3}, {"ZuraDuzavSettingNotificationPosition", 2}},
       "5.0",
       3,
       2,
       false,
       false,
       "1001",
       true,
       false,
       false},
      {"game center off on 4.0",
       {{"ZuraDuzavSettingGameCenterEnabled", true}},
       "4.0",
       1,
       0,
       false,
       false,
       "1001",
       true,
       false,
       false},
      {"game center on 4.1",
       {{"ZuraDuzavSettingGameCenterEnabled", true}},
       "4.1",
       1,
       0,
       true,
       false,
       "1001",
       true,
       false,
       false},
      {"push off before 3.0",
       {{"EnablePushNotifications", true}},
       "2.2",
       1,
       0,
       false,
       false,
       "1001",
       true,
       false,
       false},
      {"push on from 3.0",
       {{"EnablePushNotifications", true}},
       "3.0",
       1,
       0,
       false,
       true,
       "1001",
       true,
       false,
       false},
      {"cloud storage options",
       {{"ZuraDuzavSettingDisableCloudStorageCompression", true},
        {"ZuraDuzavSettingOutputCloudStorageCompressionRatio", true},
        {"ZuraDuzavSettingCloudStorageHeaderlessCompression", true}},
       "5.0",
       1,
       0,
       false,
       false,
       "1001",
       false,
       true,
       true},
      {"the headerless option under its constant's name is not read",
       {{"ZuraDuzavSettingCloudStorageLegacyHeaderlessCompression", true}},
       "5.0",
       1,
       0,
       false,
       false,
       "1001",
       true,
       false,
       false},
      // Last: the player it logs in becomes the last logged-in one.
      {"initial user id",
       {{"ZuraDuzavSettingInitialUserId", "77"}},
       "5.0",
       1,
       0,
       false,
       false,
       "77",
       true,
       false,
       false},
  };
  // A first run leaves player 1001 as the last logged-in user.
  approve();
  start();
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
  // The loop starts the client itself, and starting it while it is still running would be reported
  // in assertions_, which must be empty at the end.
  ZuraDuzav::shutdown();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the logins of earlier cases would add up and the count of 1 below would fail
    // from the second case on.
    server_.clearRequests();
    // Clears the types left by an earlier case. Otherwise the registration made in "push on from
    // 3.0" would still show in the rows after it, which expect none.
    ui::RemoteNotificationRegistration::shared().registerForRemoteNotificationTypes(0);
    // Both lines must come before start(), which is where the version decides about the game
    // center and push notifications.
    plat::DeviceInfo::setDeviceSystemVersion(c.systemVersion);
    resetSystemVersionTests();
    start(c.settings);
    ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
    EXPECT_EQ(ZuraDuzav::getDashboardOrientation(), c.orientation);
    EXPECT_EQ(ZuraDuzav::notificationPosition(), c.noticePosition);
    EXPECT_EQ(ZuraDuzav::isUsingGameCenter(), c.gameCenter);
    // Any registered type counts as registered, so the bit mask is reduced to yes or no before it
    // is compared.
    EXPECT_EQ(ui::RemoteNotificationRegistration::shared().registeredTypes() != 0, c.pushRegistered);
    ASSERT_EQ(bootstrapRequests().size(), 1u);
    EXPECT_EQ(bootstrapRequests()[0].parameter("user_id"), c.loginUserId);
    // Fetched again on each pass, because the shutdown at the end of the previous one released the
    // services.
    const ZDCloudStorageService& cloudStorage = *ZDCloudStorageService::sharedInstance();
    EXPECT_EQ(cloudStorage.isCompressionEnabled(), c.compression);
    EXPECT_EQ(cloudStorage.isVerboseCompressionEnabled(), c.verboseCompression);
    EXPECT_EQ(cloudStorage.isUsingLegacyHeaderlessCompression(), c.headerless);
    // This switch belongs to the class and has the opposite sense of the service's own flag. The
    // row after "cloud storage options" expects compression to be on again, so each start-up must
    // set the switch anew and not just turn it off.
    EXPECT_EQ(ZDCompressableData::isCompressionDisabled(), !c.compression);
    ZuraDuzav::shutdown();
  }
  EXPECT_TRUE(assertions_.empty());
}

TEST_F(StartUp, TheDebugOverridesSignEveryRequestAndBecomeTheProductKey) {
  // Set before start(), since the probe hands over its overrides during start-up.
  probe_.overrides = true;
  // The server has to know the pair to check the signature. A result of "ok" then shows that the
  // secret was overridden along with the key.
  server_.addConsumer("override-key", "override-secret");
  approve();
  start();
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isOnline(); }));
  EXPECT_EQ(ZuraDuzav::productKey(), "override-key");
  const std::vector<standin::RecordedRequest> logins = bootstrapRequests();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].signatureOutcome, "ok");
  // Shows that the overriding key is what actually travels in the request, in addition to being
  // what productKey() returns.
  EXPECT_EQ(logins[0].parameter("oauth_consumer_key"), std::optional<std::string>("override-key"));
}

}  // namespace
