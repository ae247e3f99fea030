// The facade's stored user options and settings: the approval decision, the local user and game
// profile, what the last login said, counters and preferences, all in the standard user defaults.
#include <string>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "platform/ui/system/ApplicationIconBadge.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthAPI.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/resources/ZDArchiveValues.h"

namespace {

ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }

bool storedBool(const char* key) { return defaults().boolForKey(key); }
void storeBool(bool value, const char* key) { defaults().setBool(value, key); }
int storedInt(const char* key) { return defaults().integerForKey(key); }
void storeInt(int value, const char* key) { defaults().setInteger(value, key); }

std::optional<std::string> storedText(const char* key) {
  const ns::Value value = defaults().objectForKey(key);
  return value.string() != nullptr ? std::optional<std::string>(*value.string()) : std::nullopt;
}

void storeText(const std::optional<std::string>& text, const char* key) {
  defaults().setObject(ZDArchiveValues::fromOptionalText(text), key);
}

std::string announcementDateKey() {
  return std::string(ZuraDuzavUserOptionLastAnnouncementDate) + ZuraDuzav::lastLoggedInUserId();
}

}  // namespace

void ZuraDuzav::intiailizeUserOptions() {
  ns::Dictionary registered;
  registered.setObject("YES", ZuraDuzavUserOptionShouldAutomaticallyPromptLogin);
  registered.setObject("YES", ZuraDuzavUserOptionLastLoggedInUserHasChatEnabled);
  registered.setObject(ZDUser::invalidUser()->encodeWithCoder(), ZuraDuzavUserOptionLocalUser);
  registered.setObject(ZDGameProfilePageInfo::defaultInfo()->encodeWithCoder(),
                       ZuraDuzavUserOptionLocalGameInfo);
  defaults().registerDefaults(registered);
}

void ZuraDuzav::keepAccountWithItsServer() {
  ZDSettings* settings = ZDSettings::Instance();
  const std::optional<ns::URL> url =
      settings != nullptr && isServerConfigured()
          ? ns::URL::URLWithString(settings->getSetting("server-url").stringValue())
          : std::nullopt;
  if (!url) {
    // No server whose items the keychain could say more of: the records found wait with the
    // account's user, under the label its records take.
    ZDOfflineService::claimRecordsOfNoServer(ZDServerAccounts::unclaimedFoundRecordsMayBeOf(
        defaults(), ZDServerAccounts::serversTheUserMayBeOf(defaults())));
    return;
  }
  const ZDServerAccounts::Kept kept = ZDServerAccounts::keepWithServer(
      defaults(), *url, {OAuthAPI::serversOfEarlierKeyedItems(), OAuthAPI::originsOfOwnTokens()});
  if (kept.accountChanged) {
    if (ZuraDuzav* instance = sharedInstance()) instance->mCachedLocalUser = nullptr;
  }
  // The records this start found wait for the servers the keychain says they may be of; those a
  // login proved are the account's.
  ZDOfflineService::claimRecordsOfNoServer(kept.foundRecordsMayBeOf);
}

void ZuraDuzav::intiailizeSettings() {
  ns::Dictionary registered;
  registered.setObject("30", ZuraDuzavSettingPollingFrequencyDefault);
  registered.setObject("3", ZuraDuzavSettingPollingFrequencyChat);
  defaults().registerDefaults(registered);
}

int ZuraDuzav::getPollingFrequencyDefault() { return storedInt(ZuraDuzavSettingPollingFrequencyDefault); }
void ZuraDuzav::storePollingFrequencyDefault(int seconds) {
  storeInt(seconds, ZuraDuzavSettingPollingFrequencyDefault);
}
int ZuraDuzav::getPollingFrequencyInChat() { return storedInt(ZuraDuzavSettingPollingFrequencyChat); }
void ZuraDuzav::storePollingFrequencyInChat(int seconds) {
  storeInt(seconds, ZuraDuzavSettingPollingFrequencyChat);
}

bool ZuraDuzav::shouldAutomaticallyPromptLogin() {
  return storedBool(ZuraDuzavUserOptionShouldAutomaticallyPromptLogin);
}
void ZuraDuzav::setDontAutomaticallyPromptLogin() {
  defaults().setObject("NO", ZuraDuzavUserOptionShouldAutomaticallyPromptLogin);
}

bool ZuraDuzav::loggedInUserHasChatEnabled() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserHasChatEnabled);
}
void ZuraDuzav::setLoggedInUserHasChatEnabled(bool enabled) {
  storeBool(enabled, ZuraDuzavUserOptionLastLoggedInUserHasChatEnabled);
}

ns::Ref<ZDUser> ZuraDuzav::localUser() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return nullptr;
  if (!instance->mCachedLocalUser) {
    instance->mCachedLocalUser =
        ZDArchiveValues::unarchive<ZDUser>(defaults().objectForKey(ZuraDuzavUserOptionLocalUser));
  }
  return instance->mCachedLocalUser;
}

void ZuraDuzav::setLocalUser(const ns::Ref<ZDUser>& user) {
  ns::Ref<ZDUser> previous = localUser();
  defaults().setObject(user ? ns::Value(user->encodeWithCoder()) : ns::Value(), ZuraDuzavUserOptionLocalUser);
  const std::optional<std::string> before = previous ? previous->resourceId() : std::nullopt;
  if ((user ? user->resourceId() : std::nullopt) != before) ZDServerAccounts::noteSignedInUser(defaults());
  if (ZuraDuzav* instance = sharedInstance()) instance->mCachedLocalUser = user;
  postUserChangedNotificationFromUser(previous, user);
}

void ZuraDuzav::noteLocalUserAnsweredByLogin() { ZDServerAccounts::noteSignedInUser(defaults()); }

void ZuraDuzav::loggedInUserChangedNameTo(const std::string& name) {
  setLoggedInUserHasSetName(true);
  ns::Ref<ZDUser> user = localUser();
  if (!user) return;
  user->setName(name);
  setLocalUser(user);
}

ns::Ref<ZDGameProfilePageInfo> ZuraDuzav::localGameProfileInfo() {
  return ZDArchiveValues::unarchive<ZDGameProfilePageInfo>(
      defaults().objectForKey(ZuraDuzavUserOptionLocalGameInfo));
}

void ZuraDuzav::setLocalGameProfileInfo(const ns::Ref<ZDGameProfilePageInfo>& info) {
  defaults().setObject(info ? ns::Value(info->encodeWithCoder()) : ns::Value(),
                       ZuraDuzavUserOptionLocalGameInfo);
  setClientApplicationId(info ? info->resourceId() : std::nullopt);
}

std::string ZuraDuzav::lastLoggedInUserId() {
  ns::Ref<ZDUser> user = localUser();
  return user ? user->resourceId().value_or("") : "";
}

std::string ZuraDuzav::lastLoggedInUserName() {
  ns::Ref<ZDUser> user = localUser();
  return user ? user->name() : "";
}

std::optional<std::string> ZuraDuzav::lastLoggedInUserProfilePictureUrl() {
  ns::Ref<ZDUser> user = localUser();
  return user ? user->profilePictureUrl() : std::nullopt;
}

bool ZuraDuzav::lastLoggedInUserUsesFacebookProfilePicture() {
  ns::Ref<ZDUser> user = localUser();
  return user && user->usesFacebookProfilePicture();
}

bool ZuraDuzav::appHasAchievements() {
  ns::Ref<ZDGameProfilePageInfo> info = localGameProfileInfo();
  return info && info->hasAchievements();
}

bool ZuraDuzav::appHasChallenges() {
  ns::Ref<ZDGameProfilePageInfo> info = localGameProfileInfo();
  return info && info->hasChallenges();
}

bool ZuraDuzav::appHasLeaderboards() {
  ns::Ref<ZDGameProfilePageInfo> info = localGameProfileInfo();
  return info && info->hasLeaderboards();
}

bool ZuraDuzav::appHasFeaturedApplication() {
  ns::Ref<ZDGameProfilePageInfo> info = localGameProfileInfo();
  return info && info->hasFeaturedApplication();
}

bool ZuraDuzav::hasUserSetRivezAccess() {
  return storedText(ZuraDuzavUserOptionUserRivezApproval).has_value();
}
void ZuraDuzav::setUserApprovedRivez() { defaults().setObject("YES", ZuraDuzavUserOptionUserRivezApproval); }
void ZuraDuzav::setUserDeniedRivez() { defaults().setObject("NO", ZuraDuzavUserOptionUserRivezApproval); }

void ZuraDuzav::_resetHasUserSetRivezAccess() {
  defaults().removeObjectForKey(ZuraDuzavUserOptionUserRivezApproval);
  setLocalUser(ZDUser::invalidUser());
  if (ZDProvider* requestProvider = provider()) requestProvider->destroyLocalCredentials();
}

void ZuraDuzav::setShouldWarnOnIncompleteDelegates(bool warn) {
  storeBool(warn, ZuraDuzavUserOptionShouldWarnOnIncompleteDelegates);
}

bool ZuraDuzav::lastLoggedInUserHasSetName() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserHasSetName);
}
void ZuraDuzav::setLoggedInUserHasSetName(bool hasSetName) {
  storeBool(hasSetName, ZuraDuzavUserOptionLastLoggedInUserHasSetName);
}
bool ZuraDuzav::lastLoggedInUserHadFriendsOnBootup() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserHadSetNameOnBootup);
}
void ZuraDuzav::setLoggedInUserHadFriendsOnBootup(bool hadFriends) {
  storeBool(hadFriends, ZuraDuzavUserOptionLastLoggedInUserHadSetNameOnBootup);
}
bool ZuraDuzav::loggedInUserSharesOnlineStatus() {
  return storedBool(ZuraDuzavUserOptionLoggedInUserSharesOnlineStatus);
}
void ZuraDuzav::setLoggedInUserSharesOnlineStatus(bool shares) {
  storeBool(shares, ZuraDuzavUserOptionLoggedInUserSharesOnlineStatus);
}
bool ZuraDuzav::loggedInUserHasNonDeviceCredential() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserNonDeviceCredential);
}
void ZuraDuzav::setLoggedInUserHasNonDeviceCredential(bool has) {
  storeBool(has, ZuraDuzavUserOptionLastLoggedInUserNonDeviceCredential);
}
bool ZuraDuzav::loggedInUserHasHttpBasicCredential() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserHttpBasicCredential);
}
void ZuraDuzav::setLoggedInUserHasHttpBasicCredential(bool has) {
  storeBool(has, ZuraDuzavUserOptionLastLoggedInUserHttpBasicCredential);
}
bool ZuraDuzav::loggedInUserHasFbconnectCredential() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserFbconnectCredential);
}
void ZuraDuzav::setLoggedInUserHasFbconnectCredential(bool has) {
  storeBool(has, ZuraDuzavUserOptionLastLoggedInUserFbconnectCredential);
}
bool ZuraDuzav::loggedInUserHasTwitterCredential() {
  return storedBool(ZuraDuzavUserOptionLastLoggedInUserTwitterCredential);
}
void ZuraDuzav::setLoggedInUserHasTwitterCredential(bool has) {
  storeBool(has, ZuraDuzavUserOptionLastLoggedInUserTwitterCredential);
}
bool ZuraDuzav::loggedInUserIsNewUser() { return storedBool(ZuraDuzavUserOptionLastLoggedInUserIsNewUser); }
void ZuraDuzav::setLoggedInUserIsNewUser(bool isNew) {
  storeBool(isNew, ZuraDuzavUserOptionLastLoggedInUserIsNewUser);
}

std::optional<std::string> ZuraDuzav::clientApplicationId() {
  return storedText(ZuraDuzavUserOptionClientApplicationId);
}
void ZuraDuzav::setClientApplicationId(const std::optional<std::string>& id) {
  storeText(id, ZuraDuzavUserOptionClientApplicationId);
}
std::optional<std::string> ZuraDuzav::initialDashboardScreen() {
  return storedText(ZuraDuzavUserOptionInitialDashboardScreen);
}
void ZuraDuzav::setInitialDashboardScreen(const std::optional<std::string>& screen) {
  storeText(screen, ZuraDuzavUserOptionInitialDashboardScreen);
}
std::optional<std::string> ZuraDuzav::initialDashboardModalContentURL() {
  return storedText(ZuraDuzavUserOptionInitialDashboardModalContentURL);
}
void ZuraDuzav::setInitialDashboardModalContentURL(const std::optional<std::string>& url) {
  storeText(url, ZuraDuzavUserOptionInitialDashboardModalContentURL);
}
std::optional<std::string> ZuraDuzav::clientApplicationIconUrl() {
  return storedText(ZuraDuzavUserOptionClientApplicationIconUrl);
}
void ZuraDuzav::setClientApplicationIconUrl(const std::optional<std::string>& url) {
  storeText(url, ZuraDuzavUserOptionClientApplicationIconUrl);
}
std::optional<std::string> ZuraDuzav::suggestionsForumId() {
  return storedText(ZuraDuzavUserOptionSuggestionsForumId);
}
void ZuraDuzav::setSuggestionsForumId(const std::optional<std::string>& forumId) {
  storeText(forumId, ZuraDuzavUserOptionSuggestionsForumId);
}

int ZuraDuzav::unviewedChallengesCount() { return storedInt(ZuraDuzavUserOptionUnviewedChallengesCount); }
void ZuraDuzav::setUnviewedChallengesCount(int count) {
  storeInt(count, ZuraDuzavUserOptionUnviewedChallengesCount);
  postUnviewedChallengeCountChangedTo(static_cast<unsigned>(count));
  updateApplicationBadge();
}

int ZuraDuzav::pendingFriendsCount() { return storedInt(ZuraDuzavUserOptionPendingFriendsCount); }
void ZuraDuzav::setPendingFriendsCount(int count) {
  storeInt(count, ZuraDuzavUserOptionPendingFriendsCount);
  postPendingFriendsCountChangedTo(static_cast<unsigned>(count));
}

int ZuraDuzav::unreadIMCount() { return storedInt(ZuraDuzavUserOptionUnreadIMCount); }
void ZuraDuzav::setUnreadIMCount(int count) {
  storeInt(count, ZuraDuzavUserOptionUnreadIMCount);
  postUnreadInboxCountChangedTo(static_cast<unsigned>(unreadInboxTotal()));
  postUnreadIMCountChangedTo(static_cast<unsigned>(count));
}

int ZuraDuzav::unreadPostCount() { return storedInt(ZuraDuzavUserOptionUnreadPostCount); }
void ZuraDuzav::setUnreadPostCount(int count) {
  storeInt(count, ZuraDuzavUserOptionUnreadPostCount);
  postUnreadInboxCountChangedTo(static_cast<unsigned>(unreadInboxTotal()));
  postUnreadPostCountChangedTo(static_cast<unsigned>(count));
}

int ZuraDuzav::unreadInviteCount() { return storedInt(ZuraDuzavUserOptionUnreadInviteCount); }
void ZuraDuzav::setUnreadInviteCount(int count) {
  storeInt(count, ZuraDuzavUserOptionUnreadInviteCount);
  postUnreadInboxCountChangedTo(static_cast<unsigned>(unreadInboxTotal()));
  postUnreadInviteCountChangedTo(static_cast<unsigned>(count));
}

void ZuraDuzav::setUnreadIMCount(int imCount, int postCount, int inviteCount) {
  storeInt(imCount, ZuraDuzavUserOptionUnreadIMCount);
  storeInt(postCount, ZuraDuzavUserOptionUnreadPostCount);
  storeInt(inviteCount, ZuraDuzavUserOptionUnreadInviteCount);
  postUnreadInboxCountChangedTo(static_cast<unsigned>(unreadInboxTotal()));
  postUnreadIMCountChangedTo(static_cast<unsigned>(imCount));
  postUnreadPostCountChangedTo(static_cast<unsigned>(postCount));
  postUnreadInviteCountChangedTo(static_cast<unsigned>(inviteCount));
}

int ZuraDuzav::unreadInboxTotal() { return unreadIMCount() + unreadPostCount() + unreadInviteCount(); }

void ZuraDuzav::updateApplicationBadge() {
  ui::ApplicationIconBadge::shared().setNumber(unviewedChallengesCount());
}

bool ZuraDuzav::userHasRememberedChoiceForNotifications() {
  return storedBool(ZuraDuzavUserOptionUserHasRememberedChoiceForNotifications);
}
void ZuraDuzav::setUserHasRememberedChoiceForNotifications(bool remembered) {
  storeBool(remembered, ZuraDuzavUserOptionUserHasRememberedChoiceForNotifications);
}
bool ZuraDuzav::userAllowsNotifications() { return storedBool(ZuraDuzavUserOptionUserAllowsNotifications); }
void ZuraDuzav::setUserAllowsNotifications(bool allows) {
  storeBool(allows, ZuraDuzavUserOptionUserAllowsNotifications);
}

int ZuraDuzav::userDistanceUnit() { return storedInt(ZuraDuzavUserOptionDistanceUnit); }
void ZuraDuzav::setUserDistanceUnit(int unit) {
  storeInt(unit, ZuraDuzavUserOptionDistanceUnit);
  defaults().synchronize();
}

ns::Date ZuraDuzav::lastAnnouncementDateForLocalUser() {
  const std::string key = announcementDateKey();
  const ns::Value stored = defaults().objectForKey(key);
  if (stored.date() != nullptr) return *stored.date();
  defaults().setObject(distantPast(), key);
  return distantPast();
}

void ZuraDuzav::setLastAnnouncementDateForLocalUser(const ns::Date& date) {
  if (date.timeIntervalSince1970() > lastAnnouncementDateForLocalUser().timeIntervalSince1970()) {
    defaults().setObject(date, announcementDateKey());
  }
}

bool ZuraDuzav::doneWithGetTheMost() { return storedBool(ZuraDuzavUserOptionDoneWithGetTheMost); }
void ZuraDuzav::setDoneWithGetTheMost(bool done) { storeBool(done, ZuraDuzavUserOptionDoneWithGetTheMost); }
bool ZuraDuzav::isDisabled() { return storedBool(ZuraDuzavUserOptionIsDisabled); }
void ZuraDuzav::setDisabled(bool disabled) { storeBool(disabled, ZuraDuzavUserOptionIsDisabled); }
bool ZuraDuzav::isSynchedWithGameCenterAchievements() {
  return storedBool(ZuraDuzavUserSynchedWithGameCenterAchievements);
}
void ZuraDuzav::setSynchWithGameCenterAchievements(bool synched) {
  storeBool(synched, ZuraDuzavUserSynchedWithGameCenterAchievements);
}
bool ZuraDuzav::isSynchedWithGameCenterLeaderboards() {
  return storedBool(ZuraDuzavUserSynchedWithGameCenterLeaderboards);
}
void ZuraDuzav::setSynchWithGameCenterLeaderboards(bool synched) {
  storeBool(synched, ZuraDuzavUserSynchedWithGameCenterLeaderboards);
}

bool ZuraDuzav::allowUserGeneratedContent() {
  ZuraDuzav* instance = sharedInstance();
  return instance == nullptr || (!instance->mDisableUGC && loggedInUserHasChatEnabled());
}

unsigned ZuraDuzav::notificationPosition() {
  ZuraDuzav* instance = sharedInstance();
  return instance != nullptr ? instance->mNotificationPosition : 1;
}

bool ZuraDuzav::invertNotifications() {
  if (sharedInstance() == nullptr) return false;
  const unsigned position = notificationPosition();
  return position == 0 || position == 2;
}
