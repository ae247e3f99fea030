// The bridge against the fake client: start-up, calls before start-up, scores, achievements and
// their stored queue, dashboard and notice tracking, sharing and announcements.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/StoredValues.h"
#include "platform/gk/Matchmaker.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "tests/framework/IPhoneApp/net/RecordingNetHandler.h"
#include "tests/game/social_fake/BridgeWithFake.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using Bridge = BridgeWithFake;

TEST_F(Bridge, InitialiseStartsTheClientOnceWithItsSettings) {
  InitialiseBridge();
  EXPECT_EQ(fake().countCalls("initialize Qz7pLmR2vXc9TnK4wYhJd secret Display"), 1);
  // Start-up itself asks for the announcements, without a separate call from the game.
  EXPECT_EQ(fake().countCalls("downloadAnnouncements"), 1);
  EXPECT_TRUE(VyrZuraDuzav::isInitialized());
  EXPECT_NE(VyrZuraDuzav::GetChallengeManager(), nullptr);
  const ns::Dictionary& settings = fake().settings();
  EXPECT_EQ(settings.objectForKey("orientation").intValue(), 1);
  EXPECT_EQ(settings.objectForKey("short_name").stringValue(), "Short");
  EXPECT_TRUE(settings.objectForKey("push").boolValue());
  EXPECT_TRUE(settings.objectForKey("prompt_post").boolValue());
  EXPECT_EQ(settings.objectForKey("notice_position").intValue(), 0);
  EXPECT_TRUE(settings.objectForKey("game_center").boolValue());

  // A second start-up with other names, position and orientation must neither start the client
  // again nor replace its settings: both counts stay at 1 and the short name is still the first
  // one.
  VyrZuraDuzav::Initialise("Other", "Other", "k", "s", VyrZuraDuzav::NOTIFICATION_POSITION_OTHER, false,
                           VyrZuraDuzav::CONFIG_ORIENTATION_LANDSCAPE, true);
  EXPECT_EQ(fake().countCalls("initialize"), 1);
  EXPECT_EQ(fake().countCalls("downloadAnnouncements"), 1);
  EXPECT_TRUE(VyrZuraDuzav::IsDownloadableContentEnabled());
  EXPECT_EQ(fake().settings().objectForKey("short_name").stringValue(), "Short");
}

TEST_F(Bridge, OrientationAndNoticePositionMap) {
  // The last case uses values outside both enumerations. The orientation then falls back to
  // portrait's 1, but the position to 1 as well, which is the value of OTHER and not of DEFAULT.
  const struct {
    VyrZuraDuzav::ConfigOrientation orientation;
    VyrZuraDuzav::NotificationPosition position;
    int dashboard_orientation;
    int notice_position;
  } cases[] = {
      {VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, 1, 0},
      {VyrZuraDuzav::CONFIG_ORIENTATION_LANDSCAPE, VyrZuraDuzav::NOTIFICATION_POSITION_OTHER, 3, 1},
      {static_cast<VyrZuraDuzav::ConfigOrientation>(2), static_cast<VyrZuraDuzav::NotificationPosition>(5), 1,
       1},
  };
  for (const auto& c : cases) {
    // Initialise takes effect once a run. Without a restart the landscape case would still see the
    // portrait settings, 1 and 0.
    Restart();
    VyrZuraDuzav::Initialise("S", "D", "k", "s", c.position, false, c.orientation, false);
    EXPECT_EQ(fake().settings().objectForKey("orientation").intValue(), c.dashboard_orientation);
    EXPECT_EQ(fake().settings().objectForKey("notice_position").intValue(), c.notice_position);
    EXPECT_FALSE(fake().settings().objectForKey("game_center").boolValue());
  }
}

TEST_F(Bridge, BeforeInitialiseCallsNeedingTheClientDoNothing) {
  // Approved and online are both set, so that the missing start-up is the one reason left for the
  // calls below to do nothing.
  fake().approved = true;
  fake().online = true;
  VyrZuraDuzav::LaunchDashboard();
  VyrZuraDuzav::LaunchDashboardOnAchievements();
  VyrZuraDuzav::ApplicationDidBecomeActive();
  VyrZuraDuzav::ApplicationWillResignActive();
  VyrZuraDuzav::SetHighScore(10, "42");
  VyrZuraDuzav::AwardAchievement("1");
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::ProcessAchievementsQueue();
  VyrZuraDuzav::UpdateSharingStatus();
  VyrZuraDuzav::ApplicationWillTerminate();
  // An empty record covers the whole group at once: neither the queue calls nor termination may
  // reach the client.
  EXPECT_TRUE(fake().calls().empty());
  EXPECT_EQ(VyrZuraDuzav::GetChallengeManager(), nullptr);
  // The answers need no start-up.
  EXPECT_TRUE(VyrZuraDuzav::IsConnected());
  EXPECT_TRUE(VyrZuraDuzav::IsEnabled());
}

TEST_F(Bridge, LifeCycleAndDashboardCallsAreForwarded) {
  InitialiseBridge();
  VyrZuraDuzav::ApplicationWillEnterForeground();
  VyrZuraDuzav::ApplicationDidEnterBackground();
  VyrZuraDuzav::ApplicationDidBecomeActive();
  VyrZuraDuzav::ApplicationWillResignActive();
  VyrZuraDuzav::LaunchDashboard();
  VyrZuraDuzav::LaunchDashboardOnAchievements();
  VyrZuraDuzav::LaunchDashboardOnChallenges();
  VyrZuraDuzav::DidRegisterForRemoteNotifications(ns::Data::fromString("tok"));
  const std::vector<std::string> expected = {
      "applicationWillEnterForeground", "applicationDidEnterBackground",
      "applicationDidBecomeActive",     "applicationWillResignActive",
      "launchDashboard start",          "launchDashboard achievements",
      "launchDashboard challenges",     "applicationDidRegisterForRemoteNotificationsWithDeviceToken tok"};
  // Start-up has left records of its own, so just the last eight are compared. That fixes the
  // order too, and shows that each of the eight calls above makes exactly one record. The size is
  // cast to a signed type because it serves as a negative offset, and the record must hold at
  // least eight entries for the range to be valid.
  const std::vector<std::string> tail(fake().calls().end() - static_cast<long>(expected.size()),
                                      fake().calls().end());
  EXPECT_EQ(tail, expected);
}

TEST_F(Bridge, HighScoresNeedTheFlagAndAnId) {
  InitialiseBridge();
  // Too large for 32 bits: a score narrowed on the way would arrive as 705032704.
  VyrZuraDuzav::SetHighScore(5000000000LL, "42");
  VyrZuraDuzav::SetHighScore(7, "");
  VyrZuraDuzav::EnableHighScores(false);
  VyrZuraDuzav::SetHighScore(8, "42");
  // Three scores go in and one comes out: 7 lacks an id, and 8 comes after the flag was turned
  // off. The total is counted apart from the exact record, so that an extra call with other values
  // would be noticed.
  EXPECT_EQ(fake().countCalls("setHighScore"), 1);
  EXPECT_EQ(fake().countCalls("setHighScore 5000000000 42"), 1);
}

TEST_F(Bridge, AchievementsGoDirectOrToTheQueue) {
  // A queued award is filed under the client's user at the time, so the fake needs an id before
  // the awards begin.
  fake().userId = "7";
  InitialiseBridge();
  VyrZuraDuzav::AwardAchievement("100");
  VyrZuraDuzav::AwardAchievement("");
  // The first 100 is the achievement's id, the second the value sent with an unlock. The award
  // with an empty id leaves no record.
  EXPECT_EQ(fake().countCalls("updateAchievement 100 100"), 1);

  // From here awards go to the queue instead of the client, so the count of updates stays at 1.
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::AwardAchievement("x");
  EXPECT_EQ(fake().countCalls("updateAchievement"), 1);
  ASSERT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue()[0].user_id, VyrString("7"));

  // This flag outranks the queue: "y" is not even queued while achievements are off.
  VyrZuraDuzav::EnableAchievements(false);
  VyrZuraDuzav::AwardAchievement("y");
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
}

TEST_F(Bridge, QueueIsStoredPerUserAtTermination) {
  fake().userId = "7";
  InitialiseBridge();
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::AwardAchievement("x");
  VyrZuraDuzav::AwardAchievement("z");
  // Names its user outright, unlike AwardAchievement, so one queue can hold entries of several
  // users.
  VyrZuraDuzav::AddAchievementToQueue("8", "w");
  VyrZuraDuzav::ApplicationWillTerminate();

  // Termination splits the queue by user: the entries of user 7 go under "7_aqueue", one id a line
  // in the order they were awarded, and those of user 8 under a key of their own.
  EXPECT_EQ(IPhoneApplication::GetStoredStringForKey("7_aqueue"), VyrString("x\nz\n"));
  EXPECT_EQ(IPhoneApplication::GetStoredStringForKey("8_aqueue"), VyrString("w\n"));
  // Each stored queue is signed as well; without its check string the next login would throw it
  // away.
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("7_aqueue", "x\nz\n"), VyrZuraDuzav::kSecuredMatch);
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("8_aqueue", "w\n"), VyrZuraDuzav::kSecuredMatch);
  // The manager goes at termination while the client lives on until ShutdownClient, so the two
  // have different lifetimes.
  EXPECT_EQ(VyrZuraDuzav::GetChallengeManager(), nullptr);
  // The client still runs: the game's teardown after termination may still hand it a score.
  EXPECT_EQ(fake().countCalls("shutdown"), 0);
  VyrZuraDuzav::ShutdownClient();
  ASSERT_FALSE(fake().calls().empty());
  EXPECT_EQ(fake().calls().back(), "shutdown");

  // Already on disk: nothing after termination writes the store.
  ns::UserDefaults on_disk(ns::UserDefaults::standardUserDefaults().file());
  EXPECT_EQ(on_disk.stringForKey("7_aqueue"), std::optional<std::string>("x\nz\n"));
  EXPECT_TRUE(on_disk.stringForKey("7_aqueue_key").has_value());
}

TEST_F(Bridge, TheUsersNextLoginUnlocksTheStoredQueueAndRemovesIt) {
  // The blank line between the two ids must be skipped: three lines give two unlocks, and the
  // total below rules out a third call with an empty id.
  IPhoneApplication::SetStoredStringForKey("7_aqueue", "x\n\nz\n");
  VyrZuraDuzav::SetSecuredValue("7_aqueue", "x\n\nz\n");
  fake().userId = "7";
  InitialiseBridge();
  // The login is what triggers the unlocking; the queue and its check string must be in the store
  // before it.
  fake().fireUserLoggedIn();
  EXPECT_EQ(fake().countCalls("updateAchievement x 100"), 1);
  EXPECT_EQ(fake().countCalls("updateAchievement z 100"), 1);
  EXPECT_EQ(fake().countCalls("updateAchievement"), 2);
  // Both keys go once the queue is used, so a later login cannot unlock the same entries again.
  EXPECT_FALSE(StoredValues::HasStoredValueForKey("7_aqueue"));
  EXPECT_FALSE(StoredValues::HasStoredValueForKey("7_aqueue_key"));
  EXPECT_EQ(fake().countCalls("getLinkedCredentials"), 1);  // the sharing check follows the login
}

TEST_F(Bridge, StoredQueueThatFailsItsCheckUnlocksNothingAndIsRemoved) {
  // Three ways to fail: an id added after signing, no check string at all, and an empty queue
  // whose check string belongs to another text. The outcome is the same for each, with both keys
  // removed.
  const struct {
    const char* stored;
    const char* signed_text;  // null: no check string
  } cases[] = {{"x\ny\n", "x\n"}, {"x\n", nullptr}, {"", "not signed"}};
  for (const auto& c : cases) {
    // Comes before the fake is set up, since the restart brings a fresh one and an id given
    // earlier would be lost.
    Restart();
    fake().userId = "7";
    IPhoneApplication::SetStoredStringForKey("7_aqueue", c.stored);
    if (c.signed_text != nullptr) VyrZuraDuzav::SetSecuredValue("7_aqueue", c.signed_text);
    InitialiseBridge();
    fake().fireUserLoggedIn();
    EXPECT_EQ(fake().countCalls("updateAchievement"), 0);
    EXPECT_FALSE(StoredValues::HasStoredValueForKey("7_aqueue"));
    EXPECT_FALSE(StoredValues::HasStoredValueForKey("7_aqueue_key"));
  }
}

TEST_F(Bridge, AnotherUsersEntriesWaitForThatUser) {
  fake().userId = "7";
  InitialiseBridge();
  // Entries can be added by name while the queue is still switched off.
  VyrZuraDuzav::AddAchievementToQueue("8", "w");
  VyrZuraDuzav::AddAchievementToQueue("7", "x");
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::ProcessAchievementsQueue();
  // Processing sends just the entries of the current user, 7. The entry of user 8 keeps its place
  // in the queue and is now the first.
  EXPECT_EQ(fake().countCalls("updateAchievement"), 1);
  EXPECT_EQ(fake().countCalls("updateAchievement x"), 1);
  ASSERT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue()[0].user_id, VyrString("8"));
  VyrZuraDuzav::ApplicationWillTerminate();
  EXPECT_EQ(IPhoneApplication::GetStoredStringForKey("8_aqueue"), VyrString("w\n"));
  // Nothing is left for user 7, so no key is written for that user at all.
  EXPECT_FALSE(StoredValues::HasStoredValueForKey("7_aqueue"));

  // The next run, user 8 logs in.
  Restart();
  // The stored entry finds its owner in the next run: w, queued while user 7 was playing, is
  // unlocked when user 8 logs in.
  fake().userId = "8";
  InitialiseBridge();
  fake().fireUserLoggedIn();
  EXPECT_EQ(fake().countCalls("updateAchievement w 100"), 1);
}

TEST_F(Bridge, DashboardVisibility) {
  // Capturing starts before the bridge does, so that the message about the stray event is caught.
  test_support::VyrLogCapture log;
  InitialiseBridge();
  // An appearance that was never announced is logged and changes neither flag.
  fake().fireDashboardDidAppear();
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardVisible());
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardFullyVisible());
  EXPECT_TRUE(log.Logged("Got a dashboardDidAppear without a dashboardWillAppear, ignoring"));

  // Visible lasts from WillAppear to DidDisappear, fully visible only from DidAppear to
  // WillDisappear. While the dashboard slides in or out the first is true and the second false.
  fake().fireDashboardWillAppear();
  EXPECT_TRUE(VyrZuraDuzav::GetDashboardVisible());
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardFullyVisible());
  fake().fireDashboardDidAppear();
  EXPECT_TRUE(VyrZuraDuzav::GetDashboardFullyVisible());
  fake().fireDashboardWillDisappear();
  EXPECT_TRUE(VyrZuraDuzav::GetDashboardVisible());
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardFullyVisible());
  // By the time the dashboard begins to leave, the sharing check has run once; the user may have
  // linked or unlinked an account there.
  EXPECT_EQ(fake().countCalls("getLinkedCredentials"), 1);
  fake().fireDashboardDidDisappear();
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardVisible());
}

TEST_F(Bridge, NoticeCounterWraps) {
  InitialiseBridge();
  // The count wraps after 255, as an unsigned byte does: 255 notices give 255, and one more gives
  // 0.
  for (int i = 0; i < 255; ++i) fake().fireNotificationWillShow();
  EXPECT_EQ(VyrZuraDuzav::GetNotificationCount(), 255);
  fake().fireNotificationWillShow();
  EXPECT_EQ(VyrZuraDuzav::GetNotificationCount(), 0);
  // A notice going away at 0 must not wrap the count back to 255.
  VyrZuraDuzav::notificationWillDisappear();
  EXPECT_EQ(VyrZuraDuzav::GetNotificationCount(), 0);
}

// With no server configured the check asks nothing (its refusal is no failure to report) and
// sharing is off.
TEST_F(Bridge, WithNoServerTheSharingCheckAsksNothingAndSharingIsOff) {
  fake().serverConfigured = false;
  InitialiseBridge();
  // Sharing is turned on by hand first, so the false at the end must come from the check and not
  // from a starting value.
  VyrZuraDuzav::setSharingEnabled(true);
  VyrZuraDuzav::UpdateSharingStatus();
  // Closing the dashboard is the other way into the check, and it must stay as quiet as the direct
  // call.
  fake().fireDashboardWillAppear();
  fake().fireDashboardWillDisappear();
  EXPECT_EQ(fake().countCalls("getLinkedCredentials"), 0);
  EXPECT_FALSE(VyrZuraDuzav::UserHasSharingEnabled());
}

TEST_F(Bridge, SharingFollowsTheLinkedCredentials) {
  // Sharing needs one credential that is not the e-mail kind and has permission, which the second
  // entry of the first case supplies. The last two cases hold such a credential too, so their
  // false comes from the failed request and the missing query.
  const struct {
    const char* name;
    std::vector<std::pair<bool, bool>> credentials;  // (e-mail kind, global permission)
    bool fail;
    bool query;
    bool expected;
  } cases[] = {
      {"social network with permission", {{true, true}, {false, true}}, false, true, true},
      {"only the e-mail one", {{true, true}}, false, true, false},
      {"social network without permission", {{false, false}}, false, true, false},
      {"request fails", {{false, true}}, true, true, false},
      {"no private query", {{false, true}}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The credentials are added to a list, so each case needs the fresh fake of a restart; entries
    // kept from the first case would turn the later ones true.
    Restart();
    for (const auto& [http_basic, global] : c.credentials) {
      fake().credentials.push_back(ns::make<FakeCredential>(http_basic, global));
    }
    fake().credentialRequestsFail = c.fail;
    fake().privateQueryAvailable = c.query;
    InitialiseBridge();
    // Starts from the opposite of the expected answer, so a check that did nothing would fail in
    // each case.
    VyrZuraDuzav::setSharingEnabled(!c.expected);
    VyrZuraDuzav::UpdateSharingStatus();
    EXPECT_EQ(VyrZuraDuzav::UserHasSharingEnabled(), c.expected);
    // The notification is made in each case, but permission to send it is asked for only while
    // sharing is on.
    VyrZuraDuzav::SendSocialNotification("Scored", "");
    EXPECT_EQ(fake().countCalls("makeSocialNotification Scored|"), 1);
    EXPECT_EQ(fake().countCalls("launchRequestUserPermissionForSocialNotification with notification"),
              c.expected ? 1 : 0);
  }
}

TEST_F(Bridge, AnnouncementsAreKeptAndMarkedRead) {
  InitialiseBridge();
  auto first = ns::make<FakeAnnouncement>("Title", "Body", true);
  auto dev = ns::make<FakeAnnouncement>("Dev", "News", false);
  // The first list is the app's announcements and the second the developer's; they are kept apart.
  fake().fireAnnouncements({first}, {dev});
  ASSERT_EQ(VyrZuraDuzav::GetAppAnnouncements().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetAppAnnouncements()[0].title, VyrString("Title"));
  EXPECT_TRUE(VyrZuraDuzav::GetAppAnnouncements()[0].unread);
  ASSERT_EQ(VyrZuraDuzav::GetDevAnnouncements().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetDevAnnouncements()[0].body, VyrString("News"));

  // A failed download keeps the announcements already held instead of emptying the list.
  fake().fireAnnouncementsFailed();
  EXPECT_EQ(VyrZuraDuzav::GetAppAnnouncements().size(), 1u);
}

TEST_F(Bridge, TheAuthenticatedNotificationInstallsTheInvitationHandler) {
  // The net layer is set up before the handler is added, and the end of the test undoes the two in
  // reverse order.
  Net::Initialise();
  std::vector<std::string> journal;
  net_test::RecordingNetHandler handler(&journal);
  NetHandlerManager::AddHandler(&handler);
  InitialiseBridge();
  // Runs the loop until idle after each delivery; otherwise an empty journal could simply mean
  // that the work was still waiting.
  const auto invite = [] {
    gk::Matchmaker::sharedMatchmaker().deliverInvitation(std::nullopt, std::vector<std::string>{"G:z"});
    ns::RunLoop::main().runUntilIdle();
  };
  invite();
  EXPECT_TRUE(journal.empty());

  // Authentication is what connects invitations to the net handlers. Two invitations are sent but
  // one is recorded, so the early one is neither heard at the time nor delivered late.
  fake().firePlayerAuthenticated();
  invite();
  EXPECT_EQ(journal, std::vector<std::string>{"AcceptedInvite G:z"});
  // The handler and its journal are locals, so the handler is taken out before they go.
  NetHandlerManager::RemoveHandler(&handler);
  Net::CleanUp();
  // Drains what the clean-up may have posted, so that no work is left on the shared main loop for
  // a later test.
  ns::RunLoop::main().runUntilIdle();
}

}  // namespace
