// The start-up settings' keys, and the facade's start-up with the game's delegates as the game calls
// it: until the client's full start-up is built, it starts no session.
#include "core/ZuraDuzav.h"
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
