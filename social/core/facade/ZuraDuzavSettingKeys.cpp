// The keys of the start-up settings dictionary, and the name of the Game Center notification the
// game observes.
#include "social/core/facade/ZuraDuzav.h"

// Defines the text under which each start-up setting is looked up. The include has to stay: a
// const at namespace scope is private to its file unless an earlier declaration makes it extern.
const char* const ZuraDuzavSettingDashboardOrientation = "DashboardOrientation";
const char* const ZuraDuzavSettingShortDisplayName = "ShortDisplayName";
const char* const ZuraDuzavSettingEnablePushNotifications = "EnablePushNotifications";
// From here on the strings carry the full prefix, unlike the three above:
// "EnablePushNotifications" is a key, "ZuraDuzavSettingEnablePushNotifications" is not.
const char* const ZuraDuzavSettingPromptToPostAchievementUnlock =
    "ZuraDuzavSettingPromptToPostAchievementUnlock";
const char* const ZuraDuzavSettingNotificationPosition = "ZuraDuzavSettingNotificationPosition";
const char* const ZuraDuzavSettingGameCenterEnabled = "ZuraDuzavSettingGameCenterEnabled";
const char* const ZuraDuzavSettingInitialUserId = "ZuraDuzavSettingInitialUserId";
const char* const ZuraDuzavSettingOverrideSuffixString = "ZuraDuzavSettingOverrideSuffixString";
const char* const ZuraDuzavSettingOverrideClassNamePrefixString =
    "ZuraDuzavSettingOverrideClassNamePrefixString";
const char* const ZuraDuzavSettingDisableCloudStorageCompression =
    "ZuraDuzavSettingDisableCloudStorageCompression";
const char* const ZuraDuzavSettingOutputCloudStorageCompressionRatio =
    "ZuraDuzavSettingOutputCloudStorageCompressionRatio";
// The string has no "Legacy" in it, so a settings dictionary written with literal keys must use
// the shorter text.
const char* const ZuraDuzavSettingCloudStorageLegacyHeaderlessCompression =
    "ZuraDuzavSettingCloudStorageHeaderlessCompression";
const char* const ZDNSNotificationGameCenterPlayerAuthenticated =
    "ZDNSNotificationGameCenterPlayerAuthenticated";
