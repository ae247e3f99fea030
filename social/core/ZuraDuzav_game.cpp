// The facade's calls from the game that start-up, login and the dashboard will make real: for now no
// session starts and no page opens.
#include "core/ZuraDuzav.h"
#include "core/ZDPresenceService.h"
#include "foundation/common/ZDLog.h"

const char* const ZuraDuzavSettingDashboardOrientation = "DashboardOrientation";
const char* const ZuraDuzavSettingShortDisplayName = "ShortDisplayName";
const char* const ZuraDuzavSettingEnablePushNotifications = "EnablePushNotifications";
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

void ZuraDuzav::applicationWillEnterForeground() {
  if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) presence->connect();
}
void ZuraDuzav::applicationDidEnterBackground() {
  if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) presence->disconnect();
}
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
void ZuraDuzav::launchRequestUserPermissionForSocialNotification(const ns::Ref<ZDSocialNotification>&,
                                                                 const ns::Array&) {}
