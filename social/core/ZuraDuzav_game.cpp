// The facade's calls from the game, in their offline form: no session, no approval, no pages.
#include "core/ZuraDuzav.h"
#include "foundation/common/ZDLog.h"

const char* const ZuraDuzavSettingDashboardOrientation = "ZuraDuzavSettingDashboardOrientation";
const char* const ZuraDuzavSettingShortDisplayName = "ZuraDuzavSettingShortDisplayName";
const char* const ZuraDuzavSettingEnablePushNotifications = "ZuraDuzavSettingEnablePushNotifications";
const char* const ZuraDuzavSettingPromptToPostAchievementUnlock =
    "ZuraDuzavSettingPromptToPostAchievementUnlock";
const char* const ZuraDuzavSettingNotificationPosition = "ZuraDuzavSettingNotificationPosition";
const char* const ZuraDuzavSettingGameCenterEnabled = "ZuraDuzavSettingGameCenterEnabled";
const char* const ZDNSNotificationGameCenterPlayerAuthenticated =
    "ZDNSNotificationGameCenterPlayerAuthenticated";

void ZuraDuzav::initializeWithProductKey(const std::string&, const std::string&,
                                         const std::string& displayName, const ns::Dictionary&,
                                         const ns::Ref<ZDDelegatesContainer>&) {
  ZDLog("ZuraDuzav: %s starts offline", displayName.c_str());
}

void ZuraDuzav::applicationWillEnterForeground() {}
void ZuraDuzav::applicationDidEnterBackground() {}
void ZuraDuzav::applicationDidBecomeActive() {}
void ZuraDuzav::applicationWillResignActive() {}
void ZuraDuzav::respondToApplicationLaunchOptions(const ns::Dictionary&) {}
void ZuraDuzav::applicationDidReceiveRemoteNotification(const ns::Dictionary&) {}
void ZuraDuzav::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data&) {}
void ZuraDuzav::applicationDidFailToRegisterForRemoteNotifications() {}
void ZuraDuzav::launchDashboard() {}
void ZuraDuzav::launchDashboardWithAchievementsPage() {}
void ZuraDuzav::launchDashboardWithChallengesPage() {}
void ZuraDuzav::dismissDashboard() {}
bool ZuraDuzav::isOnline() { return false; }
bool ZuraDuzav::hasUserApprovedRivez() { return false; }
std::string ZuraDuzav::lastLoggedInUserId() { return ""; }
void ZuraDuzav::launchRequestUserPermissionForSocialNotification(const ns::Ref<ZDSocialNotification>&,
                                                                 const ns::Array&) {}
