// The facade's calls from the game that start-up, login and the dashboard will make real: for now no
// session starts and no page opens.
#include "core/ZuraDuzav.h"
#include "core/ZDPoller.h"
#include "core/ZDPresenceService.h"
#include "foundation/common/ZDLog.h"
#include "services/ZDPushNotificationService.h"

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
void ZuraDuzav::applicationDidBecomeActive() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr || !instance->mPoller) return;
  if (instance->mPollingFrequencyWhileInactive != 0) {
    instance->mPoller->changePollingFrequency(instance->mPollingFrequencyWhileInactive);
  }
  instance->mPollingFrequencyWhileInactive = 0;
}
void ZuraDuzav::applicationWillResignActive() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr || !instance->mPoller) return;
  instance->mPollingFrequencyWhileInactive = instance->mPoller->getPollingFrequency();
  instance->mPoller->stopPolling();
}
void ZuraDuzav::respondToApplicationLaunchOptions(const ns::Dictionary&) {}
void ZuraDuzav::applicationDidReceiveRemoteNotification(const ns::Dictionary&) {}
// The outcome is not observed: the delegates have no target.
void ZuraDuzav::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) {
  ZDPushNotificationService::setDeviceToken(token, ZDDelegate(), ZDDelegate());
}
void ZuraDuzav::applicationDidFailToRegisterForRemoteNotifications() {}
void ZuraDuzav::launchDashboard() {}
void ZuraDuzav::launchDashboardWithAchievementsPage() {}
void ZuraDuzav::launchDashboardWithChallengesPage() {}
void ZuraDuzav::dismissDashboard() {}
void ZuraDuzav::launchRequestUserPermissionForSocialNotification(const ns::Ref<ZDSocialNotification>&,
                                                                 const ns::Array&) {}
