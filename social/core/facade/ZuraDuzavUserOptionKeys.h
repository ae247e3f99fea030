// The user-defaults keys of the client's stored options and settings. Several stored strings differ
// from their constant's name; the strings are what earlier installs wrote, so they stay as they are.
#pragma once

inline constexpr const char* ZuraDuzavSettingPollingFrequencyDefault =
    "ZuraDuzavSettingPollingFrequencyDefault";
inline constexpr const char* ZuraDuzavSettingPollingFrequencyChat = "ZuraDuzavSettingPollingFrequencyChat";
inline constexpr const char* ZuraDuzavUserOptionShouldAutomaticallyPromptLogin =
    "ZuraDuzavSettingShouldAutomaticallyPromptLogin";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserHasChatEnabled =
    "ZuraDuzavUserOptionLastLoggedInUserHasChatEnabled";
inline constexpr const char* ZuraDuzavUserOptionLocalUser = "ZuraDuzavUserOptionLocalUser";
inline constexpr const char* ZuraDuzavUserOptionLocalGameInfo = "ZuraDuzavUserOptionLocalGameInfo";
inline constexpr const char* ZuraDuzavUserOptionUserRivezApproval = "ZuraDuzavUserOptionUserRivezApproval";
inline constexpr const char* ZuraDuzavUserOptionShouldWarnOnIncompleteDelegates =
    "ZuraDuzavUserOptionShouldWarnOnIncompleteDelegates";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserHasSetName =
    "ZuraDuzavSettingLastLoggedInUserHasSetName";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserHadSetNameOnBootup =
    "ZuraDuzavSettingLastLoggedInUserHadSetNameOnBootup";
inline constexpr const char* ZuraDuzavUserOptionLoggedInUserSharesOnlineStatus =
    "ZuraDuzavUserOptionLoggedInUserSharesOnlineStatus";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserNonDeviceCredential =
    "ZuraDuzavSettingLastLoggedInUserHasNonDeviceCredential";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserHttpBasicCredential =
    "ZuraDuzavSettingLastLoggedInUserHasHttpBasicCredential";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserFbconnectCredential =
    "ZuraDuzavSettingLastLoggedInUserHasFbconnectCredential";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserTwitterCredential =
    "ZuraDuzavSettingLastLoggedInUserHasTwitterCredential";
inline constexpr const char* ZuraDuzavUserOptionLastLoggedInUserIsNewUser =
    "ZuraDuzavSettingsLastLoggedInUserIsNewUser";
inline constexpr const char* ZuraDuzavUserOptionClientApplicationId = "ZuraDuzavSettingClientApplicationId";
inline constexpr const char* ZuraDuzavUserOptionInitialDashboardScreen =
    "ZuraDuzavUserOptionInitialDashboardScreen";
inline constexpr const char* ZuraDuzavUserOptionInitialDashboardModalContentURL =
    "ZuraDuzavUserOptionInitialDashboardModalContentURL";
inline constexpr const char* ZuraDuzavUserOptionClientApplicationIconUrl =
    "ZuraDuzavSettingClientApplicationIconUrl";
inline constexpr const char* ZuraDuzavUserOptionUnviewedChallengesCount =
    "ZuraDuzavSettingUnviewedChallengesCount";
inline constexpr const char* ZuraDuzavUserOptionPendingFriendsCount = "ZuraDuzavSettingPendingFriendsCount";
inline constexpr const char* ZuraDuzavUserOptionUnreadIMCount = "ZuraDuzavUserOptionUnreadIMCount";
inline constexpr const char* ZuraDuzavUserOptionUnreadPostCount = "ZuraDuzavUserOptionUnreadPostCount";
inline constexpr const char* ZuraDuzavUserOptionUnreadInviteCount = "ZuraDuzavUserOptionUnreadInviteCount";
inline constexpr const char* ZuraDuzavUserOptionUserHasRememberedChoiceForNotifications =
    "ZuraDuzavUserOptionUserHasRememberedChoiceForNotifications";
inline constexpr const char* ZuraDuzavUserOptionUserAllowsNotifications =
    "ZuraDuzavUserOptionUserAllowsNotifications";
inline constexpr const char* ZuraDuzavUserOptionDistanceUnit = "ZuraDuzavUserOptionDistanceUnit";
// Followed by the user id: one date per user.
inline constexpr const char* ZuraDuzavUserOptionLastAnnouncementDate = "ZuraDuzavLastAnnouncementDate_UserID";
inline constexpr const char* ZuraDuzavUserOptionSuggestionsForumId = "ZuraDuzavUserOptionSuggestionsForumId";
inline constexpr const char* ZuraDuzavUserOptionDoneWithGetTheMost = "ZuraDuzavUserOptionDoneWithGetTheMost";
// The player has been shown the forum rules.
inline constexpr const char* ZuraDuzavUserOptionHasSeenForumRules = "ZuraDuzavUserOptionHasSeenForumRules";
inline constexpr const char* ZuraDuzavUserOptionIsDisabled = "ZuraDuzavUserOptionIsDisabled";
inline constexpr const char* ZuraDuzavUserSynchedWithGameCenterAchievements =
    "ZuraDuzavUserSynchedWithGameCenterAchievements";
inline constexpr const char* ZuraDuzavUserSynchedWithGameCenterLeaderboards =
    "ZuraDuzavUserSynchedWithGameCenterLeaderboards";

// The server (the ns::URLOrigin text of "server-url") the stored account belongs to, and the accounts
// of the other servers the player has used, by origin (social/core/facade/ZDServerAccounts.h).
inline constexpr const char* ZuraDuzavUserOptionAccountServer = "ZuraDuzavUserOptionAccountServer";
inline constexpr const char* ZuraDuzavUserOptionAccountsOfOtherServers = "ZuraDuzavUserOptionAccountsOfOtherServers";
// The signed-in user the owner's account held when this build last stored it: the previous release,
// run again, signs in elsewhere without changing the owner.
inline constexpr const char* ZuraDuzavUserOptionAccountServerUser = "ZuraDuzavUserOptionAccountServerUser";
// The previous release's keychain items a start saw (a dictionary: server, whether it held an access
// token), so that the next start tells what that release did since.
inline constexpr const char* ZuraDuzavUserOptionEarlierItemsSeen = "ZuraDuzavUserOptionEarlierItemsSeen";
// The servers an account whose user no login proved may be of (an array), as the last start found them.
inline constexpr const char* ZuraDuzavUserOptionAccountMayBeOf = "ZuraDuzavUserOptionAccountMayBeOf";
// The servers the records a start found may be of (an array), kept until their claim is written: the
// keychain shows that start's evidence once only.
inline constexpr const char* ZuraDuzavUserOptionFoundRecordsMayBeOf =
    "ZuraDuzavUserOptionFoundRecordsMayBeOf";
// The user the previous release made at the owner's server in place of the player's own (a dictionary:
// "server", "user").
inline constexpr const char* ZuraDuzavUserOptionUserMadeInPlace = "ZuraDuzavUserOptionUserMadeInPlace";

// Settings of the start-up dictionary that the user options read.
// A ui::Window object: the window the dashboard is shown in instead of the application's top one.
inline constexpr const char* ZuraDuzavSettingPresentationWindow = "ZuraDuzavSettingPresentationWindow";
inline constexpr const char* ZuraDuzavSettingDisableUserGeneratedContent =
    "ZuraDuzavSettingDisableUserGeneratedContent";
