// The facade's stored options: what a fresh install reads, the stored key strings as the defaults
// file holds them, the counters and their notifications, announcement dates per user, the local
// user and game profile archives, and resetting the approval.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/system/Keychain.h"
#include "platform/ui/system/ApplicationIconBadge.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

// Every notification of the default centre, as "name=value" with the first user-info value.
class NotificationLog {
 public:
  // The observer is registered under this object's address, so the log collects from construction
  // until destruction. A test creates it after its preparatory calls to keep their notifications
  // out of the lists.
  NotificationLog() {
    ns::NotificationCenter::defaultCenter().addObserver(
        this, "", nullptr, [this](const ns::Notification& note) {
          // A backward search that starts at index 0 can match only at index 0, so this is a
          // prefix test. It drops what other parts of the process post through the same centre.
          if (note.name.rfind("ZDNSNotification", 0) != 0) return;
          notifications.push_back(note);
          std::string line = note.name;
          // Just one entry makes it into the line. For a notification with several entries the
          // text would depend on the dictionary's order, so such tests look at the kept
          // notification instead.
          if (!note.userInfo.empty()) line += "=" + note.userInfo.begin()->second.stringValue();
          lines.push_back(line);
        });
  }
  // The callback holds a raw pointer to this log. Without the removal, a later post would write
  // into destroyed vectors.
  ~NotificationLog() { ns::NotificationCenter::defaultCenter().removeObserver(this); }
  std::vector<std::string> lines;
  std::vector<ns::Notification> notifications;
};

// Each test starts from an emptied documents folder and freshly reset standard defaults, and
// starts the facade itself, so that it can seed the store beforehand or check the behaviour
// without an instance.
class UserOptions : public ::testing::Test {
 protected:
  // The order matters: the folder is emptied and recreated before the documents override points at
  // it, and the standard defaults are reset after that, so the store in use is the one behind
  // documents/UserDefaults.json, which storedInFile reads.
  void SetUp() override {
    folder_ = test_support::testFolder("user_options");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "documents");
    documents_.emplace(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    // Assertion messages are swallowed for the length of the test; TearDown puts an empty handler
    // back.
    ZDSetAssertionHandler([](const std::string&) {});
  }
  // Some tests never start the facade, hence the check before shutdown. The facade goes first,
  // while its defaults and documents still exist, and the documents override goes last.
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::shutdown();
    ZDCoreHooks::install(nullptr);
    ZDSetAssertionHandler({});
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
  }

  static void start() { startWith(ns::Dictionary{{"ShortDisplayName", "Kick"}}); }
  // The display name "Free Kick" and the "Kick" short name passed by start() are what a fresh game
  // profile reports, so changing either breaks the first test.
  static void startWith(const ns::Dictionary& settings) {
    ZuraDuzav::initializeWithProductKey("product-key", "product-secret", "Free Kick", settings);
  }

  // The defaults as another process would read them from the file.
  ns::Value storedInFile(const char* key) const {
    // Changes may still be in memory, so they are flushed before the second reader opens the file.
    // That reader is a separate object without the facade's registered defaults: a key that was
    // merely registered comes back null.
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().synchronize());
    ns::UserDefaults reader(folder_ / "documents" / "UserDefaults.json");
    return reader.objectForKey(key);
  }

  std::filesystem::path folder_;
  // Optional because the override has to be built after SetUp has created the folder and dropped
  // at a chosen point in TearDown, not with the fixture's own lifetime.
  std::optional<test_support::TestDocuments> documents_;
};

TEST_F(UserOptions, AFreshInstallReadsTheRegisteredDefaults) {
  start();
  EXPECT_EQ(ZuraDuzav::getPollingFrequencyDefault(), 30);
  EXPECT_EQ(ZuraDuzav::getPollingFrequencyInChat(), 3);
  EXPECT_TRUE(ZuraDuzav::shouldAutomaticallyPromptLogin());
  EXPECT_TRUE(ZuraDuzav::loggedInUserHasChatEnabled());
  EXPECT_FALSE(ZuraDuzav::hasUserSetRivezAccess());
  EXPECT_FALSE(ZuraDuzav::hasUserApprovedRivez());
  ns::Ref<ZDUser> user = ZuraDuzav::localUser();
  ASSERT_TRUE(user);
  // With nobody signed in there is still a user object, a placeholder with id "0", and the
  // last-logged-in getters below report the same id and name.
  EXPECT_EQ(user->resourceId(), "0");
  EXPECT_EQ(user->name(), "Not Logged In");
  EXPECT_EQ(user->lastPlayedGameName(), "ZuraDuzav Game");
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "0");
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Not Logged In");
  ns::Ref<ZDGameProfilePageInfo> game = ZuraDuzav::localGameProfileInfo();
  ASSERT_TRUE(game);
  EXPECT_EQ(game->name(), "Free Kick");
  EXPECT_EQ(game->shortName(), "Kick");
  EXPECT_TRUE(game->ownedByLocalPlayer());
  EXPECT_EQ(game->suggestionsForumId(), "0");
  EXPECT_EQ(game->iconUrl(), std::nullopt);
  EXPECT_FALSE(ZuraDuzav::appHasAchievements() || ZuraDuzav::appHasChallenges() ||
               ZuraDuzav::appHasLeaderboards() || ZuraDuzav::appHasFeaturedApplication());
  EXPECT_EQ(ZuraDuzav::unreadInboxTotal(), 0);
  EXPECT_EQ(ZuraDuzav::clientApplicationId(), std::nullopt);
  // Registered defaults are never written.
  EXPECT_TRUE(storedInFile(ZuraDuzavUserOptionShouldAutomaticallyPromptLogin).isNull());
}

// The expected keys are literals, not the constants, because renaming a stored key would orphan
// the values existing installs hold. The friends-on-bootup setter, for instance, writes a key
// ending in HadSetNameOnBootup.
TEST_F(UserOptions, StoredKeysThatDifferFromTheirConstantsNamesAreWrittenAsTheyStand) {
  start();
  struct Case {
    std::function<void()> set;
    const char* storedKey;
    ns::Value stored;
  };
  // The value's type is part of the stored format too: the login prompt and the approval are
  // stored as the strings "NO" and "YES", the other switches as booleans, the counts and the
  // polling frequency as numbers.
  const std::vector<Case> cases = {
      {[] { ZuraDuzav::setDontAutomaticallyPromptLogin(); }, "ZuraDuzavSettingShouldAutomaticallyPromptLogin",
       "NO"},
      {[] { ZuraDuzav::setLoggedInUserHasSetName(true); }, "ZuraDuzavSettingLastLoggedInUserHasSetName",
       true},
      {[] { ZuraDuzav::setLoggedInUserHadFriendsOnBootup(true); },
       "ZuraDuzavSettingLastLoggedInUserHadSetNameOnBootup", true},
      {[] { ZuraDuzav::setLoggedInUserHasNonDeviceCredential(true); },
       "ZuraDuzavSettingLastLoggedInUserHasNonDeviceCredential", true},
      {[] { ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true); },
       "ZuraDuzavSettingLastLoggedInUserHasHttpBasicCredential", true},
      {[] { ZuraDuzav::setLoggedInUserHasFbconnectCredential(true); },
       "ZuraDuzavSettingLastLoggedInUserHasFbconnectCredential", true},
      {[] { ZuraDuzav::setLoggedInUserHasTwitterCredential(true); },
       "ZuraDuzavSettingLastLoggedInUserHasTwitterCredential", true},
      {[] { ZuraDuzav::setLoggedInUserIsNewUser(true); }, "ZuraDuzavSettingsLastLoggedInUserIsNewUser", true},
      {[] { ZuraDuzav::setClientApplicationId("77"); }, "ZuraDuzavSettingClientApplicationId", "77"},
      {[] { ZuraDuzav::setClientApplicationIconUrl("icon.png"); }, "ZuraDuzavSettingClientApplicationIconUrl",
       "icon.png"},
      {[] { ZuraDuzav::setUnviewedChallengesCount(4); }, "ZuraDuzavSettingUnviewedChallengesCount", 4},
      {[] { ZuraDuzav::setPendingFriendsCount(5); }, "ZuraDuzavSettingPendingFriendsCount", 5},
      {[] { ZuraDuzav::setUserApprovedRivez(); }, "ZuraDuzavUserOptionUserRivezApproval", "YES"},
      {[] { ZuraDuzav::storePollingFrequencyDefault(45); }, "ZuraDuzavSettingPollingFrequencyDefault", 45},
      {[] { ZuraDuzav::setDisabled(true); }, "ZuraDuzavUserOptionIsDisabled", true},
  };
  // All cases run against one instance without a reset in between, so every value is still stored
  // when the getters are checked after the loop.
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(storedInFile(c.storedKey), c.stored) << c.storedKey;
  }
  // And they read back through their getters.
  EXPECT_FALSE(ZuraDuzav::shouldAutomaticallyPromptLogin());
  EXPECT_TRUE(ZuraDuzav::lastLoggedInUserHadFriendsOnBootup());
  EXPECT_TRUE(ZuraDuzav::loggedInUserIsNewUser());
  EXPECT_EQ(ZuraDuzav::getPollingFrequencyDefault(), 45);
  EXPECT_TRUE(ZuraDuzav::isDisabled());
}

// Each setter posts the new inbox total before its own count, so an observer of the single count
// can already rely on the total.
TEST_F(UserOptions, CountersStoreThenPostTheInboxTotalThenTheirOwnCount) {
  start();
  NotificationLog log;
  // The total is the sum of the three counts: 2, then 2 + 3 = 5, then 5 + 4 = 9.
  ZuraDuzav::setUnreadIMCount(2);
  ZuraDuzav::setUnreadPostCount(3);
  ZuraDuzav::setUnreadInviteCount(4);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "ZDNSNotificationUnreadInboxCountChanged=2", "ZDNSNotificationUnreadIMCountChanged=2",
                "ZDNSNotificationUnreadInboxCountChanged=5", "ZDNSNotificationUnreadPostCountChanged=3",
                "ZDNSNotificationUnreadInboxCountChanged=9", "ZDNSNotificationUnreadInviteCountChanged=4"}));
  log.lines.clear();
  // Both lists are emptied, since the checks below address the kept notifications by index from 0.
  log.notifications.clear();
  // Setting all three counts in one call posts the total once, 1 + 1 + 1 = 3, followed by the
  // three counts: four notifications, where three separate calls would post six.
  ZuraDuzav::setUnreadIMCount(1, 1, 1);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "ZDNSNotificationUnreadInboxCountChanged=3", "ZDNSNotificationUnreadIMCountChanged=1",
                "ZDNSNotificationUnreadPostCountChanged=1", "ZDNSNotificationUnreadInviteCountChanged=1"}));
  ASSERT_EQ(log.notifications.size(), 4u);
  EXPECT_EQ(log.notifications[0].userInfo.objectForKey(ZDNSNotificationInfoUnreadInboxCount), ns::Value(3));
  EXPECT_EQ(log.notifications[1].userInfo.objectForKey(ZDNSNotificationInfoUnreadIMCount), ns::Value(1));
  log.lines.clear();
  // Pending friends are not part of the inbox total, so a single notification is expected here.
  ZuraDuzav::setPendingFriendsCount(6);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"ZDNSNotificationPendingFriendCountChanged=6"}));
}

TEST_F(UserOptions, UnviewedChallengesSetTheApplicationBadge) {
  start();
  // The badge is shared by the whole process and SetUp does not touch it; zeroing it first makes
  // sure the 3 below comes from the setter.
  ui::ApplicationIconBadge::shared().setNumber(0);
  NotificationLog log;
  ZuraDuzav::setUnviewedChallengesCount(3);
  EXPECT_EQ(ui::ApplicationIconBadge::shared().number(), 3);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"ZDNSNotificationUnviewedChallengeCountChanged=3"}));
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 3);
}

TEST_F(UserOptions, AnnouncementDatesAreKeptPerUserAndOnlyMoveForward) {
  start();
  // The key ends in the user's id, here the "0" of the placeholder user that a fresh install
  // reads.
  const std::string firstKey = "ZuraDuzavLastAnnouncementDate_UserID0";
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser(), ZuraDuzav::distantPast());
  // Reading stored the distant past under the user's key.
  ASSERT_NE(storedInFile(firstKey.c_str()).date(), nullptr);
  EXPECT_EQ(*storedInFile(firstKey.c_str()).date(), ZuraDuzav::distantPast());

  ZuraDuzav::setLastAnnouncementDateForLocalUser(ns::Date(2000.0));
  // This date is earlier than the stored 2000, so the call must leave the stored one alone.
  ZuraDuzav::setLastAnnouncementDateForLocalUser(ns::Date(1000.0));
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser(), ns::Date(2000.0));

  ns::Ref<ZDUser> other = ZDUser::invalidUser();
  other->setResourceId("42");
  ZuraDuzav::setLocalUser(other);
  // User 42 has no date yet and must not inherit the 2000 of user 0. Reading writes the distant
  // past under 42's own key, and the first user's key keeps its date.
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser(), ZuraDuzav::distantPast());
  EXPECT_NE(storedInFile("ZuraDuzavLastAnnouncementDate_UserID42").date(), nullptr);
  EXPECT_EQ(*storedInFile(firstKey.c_str()).date(), ns::Date(2000.0));
}

TEST_F(UserOptions, UserContentAndNoticePosition) {
  // No instance exists yet, so these three are the answers given without any settings. The
  // position is 1 here, whereas an instance started without the setting answers 0, as the end of
  // the test shows.
  EXPECT_TRUE(ZuraDuzav::allowUserGeneratedContent());
  EXPECT_EQ(ZuraDuzav::notificationPosition(), 1u);
  EXPECT_FALSE(ZuraDuzav::invertNotifications());

  startWith(ns::Dictionary{{"ZuraDuzavSettingDisableUserGeneratedContent", true},
                           {"ZuraDuzavSettingNotificationPosition", 2}});
  // Chat is switched on so that the refusal below can come only from the setting that disables
  // user content.
  ZuraDuzav::setLoggedInUserHasChatEnabled(true);
  EXPECT_FALSE(ZuraDuzav::allowUserGeneratedContent());
  EXPECT_EQ(ZuraDuzav::notificationPosition(), 2u);
  EXPECT_TRUE(ZuraDuzav::invertNotifications());
  // The settings belong to an instance, so the second set needs a new start after a shutdown.
  ZuraDuzav::shutdown();

  startWith(ns::Dictionary());
  EXPECT_TRUE(ZuraDuzav::allowUserGeneratedContent());
  // Here the setting is absent and chat alone decides: either condition is enough to refuse user
  // content.
  ZuraDuzav::setLoggedInUserHasChatEnabled(false);
  EXPECT_FALSE(ZuraDuzav::allowUserGeneratedContent());
  EXPECT_EQ(ZuraDuzav::notificationPosition(), 0u);
}

TEST_F(UserOptions, SetLocalUserReplacesTheCacheAndPostsPreviousToNew) {
  start();
  // Holding the old user keeps it alive past the replacement, so its address can be compared with
  // the previous user in the notification.
  ns::Ref<ZDUser> before = ZuraDuzav::localUser();
  ns::Ref<ZDUser> player = ns::make<ZDUser>();
  player->setResourceId("7");
  player->setName("Ann");
  NotificationLog log;
  ZuraDuzav::setLocalUser(player);
  // Pointer equality shows that the getter hands out the very object that was set, not a copy
  // decoded from the store.
  EXPECT_EQ(ZuraDuzav::localUser().get(), player.get());
  ASSERT_EQ(log.notifications.size(), 1u);
  const ns::Dictionary& info = log.notifications[0].userInfo;
  EXPECT_EQ(log.notifications[0].name, ZDNSNotificationUserChanged);
  EXPECT_EQ(info.objectForKey(ZDNSNotificationInfoPreviousUser).objectAs<ZDUser>().get(), before.get());
  EXPECT_EQ(info.objectForKey(ZDNSNotificationInfoCurrentUser).objectAs<ZDUser>().get(), player.get());
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "7");

  // A new instance reads the stored archive afresh.
  ZuraDuzav::shutdown();
  start();
  ns::Ref<ZDUser> reread = ZuraDuzav::localUser();
  ASSERT_TRUE(reread);
  // The test still holds player, so its address cannot have been reused; a different pointer means
  // the user was decoded from the archive.
  EXPECT_NE(reread.get(), player.get());
  EXPECT_EQ(reread->name(), "Ann");

  // One rename has three effects checked here: the has-set-name flag, the last user's name, and
  // the name inside the stored user archive.
  ZuraDuzav::loggedInUserChangedNameTo("Annie");
  EXPECT_TRUE(ZuraDuzav::lastLoggedInUserHasSetName());
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Annie");
  ASSERT_NE(storedInFile(ZuraDuzavUserOptionLocalUser).dictionary(), nullptr);
  EXPECT_EQ(storedInFile(ZuraDuzavUserOptionLocalUser).dictionary()->objectForKey("name"),
            ns::Value("Annie"));
}

// A user the previous release left signed in is no account of the owner's until a login answers it:
// updating it (its points, its name) proves nothing; a login's answer does, and so does this build
// signing another user in.
TEST_F(UserOptions, OnlyALoginAnswerOrASignInProvesTheLocalUser) {
  // The store is seeded before start() so that the facade finds this state on startup: user 1002
  // is signed in, while the account server entry was recorded for user 1001. Because the ids
  // differ, no owner is reported.
  ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
  auto stranger = ns::make<ZDUser>();
  stranger->setResourceId("1002");
  store.setObject(ns::Value(stranger->encodeWithCoder()), ZuraDuzavUserOptionLocalUser);
  store.setObject("https://127.0.0.1:47101", ZuraDuzavUserOptionAccountServer);
  store.setObject("1001", ZuraDuzavUserOptionAccountServerUser);
  start();
  ASSERT_EQ(ZDServerAccounts::storedOwner(store), std::nullopt);
  ns::Ref<ZDUser> user = ZuraDuzav::localUser();
  user->adjustGamerscore(10);
  // This stores the same user with changed points. An update of the user already signed in must
  // not count as proof.
  ZuraDuzav::setLocalUser(user);
  ZuraDuzav::loggedInUserChangedNameTo("Kicker");
  EXPECT_EQ(ZDServerAccounts::storedOwner(store), std::nullopt);
  ZuraDuzav::noteLocalUserAnsweredByLogin();
  EXPECT_EQ(ZDServerAccounts::storedOwner(store), "https://127.0.0.1:47101");

  // Puts the mismatch back after the login answer resolved it, so that the next step is tested
  // from an unproven state.
  store.setObject("1001", ZuraDuzavUserOptionAccountServerUser);
  ASSERT_EQ(ZDServerAccounts::storedOwner(store), std::nullopt);
  auto another = ns::make<ZDUser>();
  another->setResourceId("1003");
  // Id 1003 differs from the current user's 1002, which makes this a sign-in rather than an
  // update, and the owner is reported again.
  ZuraDuzav::setLocalUser(another);
  EXPECT_EQ(ZDServerAccounts::storedOwner(store), "https://127.0.0.1:47101");
}

TEST_F(UserOptions, WithoutAnInstanceThereIsNoLocalUser) {
  EXPECT_FALSE(ZuraDuzav::localUser());
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "");
}

TEST_F(UserOptions, AnUnreadableStoredUserReadsAsNone) {
  ns::UserDefaults::standardUserDefaults().setObject("not an archive", ZuraDuzavUserOptionLocalUser);
  // The seeded text has to be in place before the start. It is no user archive, and the result is
  // no user at all, not the "0" placeholder of a fresh install.
  start();
  EXPECT_FALSE(ZuraDuzav::localUser());
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "");
}

TEST_F(UserOptions, SettingTheGameProfileAlsoSetsTheClientApplicationId) {
  start();
  ns::Ref<ZDGameProfilePageInfo> info = ZDGameProfilePageInfo::defaultInfo();
  info->setResourceId("311");
  info->setHasAchievements("1");
  ZuraDuzav::setLocalGameProfileInfo(info);
  EXPECT_EQ(ZuraDuzav::clientApplicationId(), "311");
  EXPECT_TRUE(ZuraDuzav::appHasAchievements());
  EXPECT_TRUE(info->isLocalGameInfo());
  // The same default info under another id is not the local game: 312 does not match the 311 just
  // set.
  ns::Ref<ZDGameProfilePageInfo> other = ZDGameProfilePageInfo::defaultInfo();
  other->setResourceId("312");
  EXPECT_FALSE(other->isLocalGameInfo());
}

TEST_F(UserOptions, ResettingTheApprovalForgetsTheDecisionTheUserAndTheTokens) {
  start();
  ZuraDuzav::setUserApprovedRivez();
  ns::Ref<ZDUser> player = ns::make<ZDUser>();
  player->setResourceId("7");
  ZuraDuzav::setLocalUser(player);
  ZuraDuzav::provider()->setAccessToken("token-to-forget", "secret-to-forget");
  const std::filesystem::path keychain = plat::Keychain::defaultKeychain().file();
  // Reads the file anew on each call, so the same lambda serves before and after the reset.
  auto keychainText = [&] {
    std::ifstream in(keychain);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Proves the token was written, without which its absence after the reset would mean nothing.
  // The closing quote in the search text keeps it from matching the longer key of the secret.
  ASSERT_NE(keychainText().find("\"oauth_token_access\""), std::string::npos);

  ZuraDuzav::_resetHasUserSetRivezAccess();
  EXPECT_FALSE(ZuraDuzav::hasUserSetRivezAccess());
  EXPECT_TRUE(storedInFile(ZuraDuzavUserOptionUserRivezApproval).isNull());
  // The reset does not leave the facade without a user: player 7 is replaced by the "0"
  // placeholder.
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "0");
  EXPECT_FALSE(ZuraDuzav::provider()->isAuthenticated());
  EXPECT_EQ(keychainText().find("\"oauth_token_access\""), std::string::npos);
  EXPECT_EQ(keychainText().find("\"oauth_token_access_secret\""), std::string::npos);
}

TEST_F(UserOptions, DistanceUnitIsWrittenAtOnce) {
  start();
  ZuraDuzav::setUserDistanceUnit(1);
  // A reader is opened directly because storedInFile synchronizes first, which would hide a setter
  // that leaves its value in memory.
  ns::UserDefaults reader(folder_ / "documents" / "UserDefaults.json");
  EXPECT_EQ(reader.integerForKey(ZuraDuzavUserOptionDistanceUnit), 1);
}

}  // namespace
