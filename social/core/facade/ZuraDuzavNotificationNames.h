// The names and user-info keys of the notifications the facade posts on the default centre (object
// nil). Each string equals its constant's name.
#pragma once

// Gives posters and observers one shared spelling for each notification and for the keys of its
// user info. A count or state change usually comes as a pair: the name to observe, and a constant
// with "Info" in it, which is the key to look up in the user info and not something to observe.
// Using the constants turns a misspelling into a compile error, where a misspelled literal would
// simply never match. They are inline, so every source file that includes the header shares one
// definition.
inline constexpr const char* ZDNSNotificationUnreadInboxCountChanged =
    "ZDNSNotificationUnreadInboxCountChanged";
inline constexpr const char* ZDNSNotificationInfoUnreadInboxCount = "ZDNSNotificationInfoUnreadInboxCount";
inline constexpr const char* ZDNSNotificationUnreadIMCountChanged = "ZDNSNotificationUnreadIMCountChanged";
inline constexpr const char* ZDNSNotificationInfoUnreadIMCount = "ZDNSNotificationInfoUnreadIMCount";
inline constexpr const char* ZDNSNotificationUnreadPostCountChanged =
    "ZDNSNotificationUnreadPostCountChanged";
inline constexpr const char* ZDNSNotificationInfoUnreadPostCount = "ZDNSNotificationInfoUnreadPostCount";
inline constexpr const char* ZDNSNotificationUnreadInviteCountChanged =
    "ZDNSNotificationUnreadInviteCountChanged";
inline constexpr const char* ZDNSNotificationInfoUnreadInviteCount = "ZDNSNotificationInfoUnreadInviteCount";
inline constexpr const char* ZDNSNotificationUnreadAnnouncementCountChanged =
    "ZDNSNotificationUnreadAnnouncementCountChanged";
inline constexpr const char* ZDNSNotificationInfoUnreadAnnouncementCount =
    "ZDNSNotificationInfoUnreadAnnouncementCount";
inline constexpr const char* ZDNSNotificationPendingFriendCountChanged =
    "ZDNSNotificationPendingFriendCountChanged";
inline constexpr const char* ZDNSNotificationInfoPendingFriendCount =
    "ZDNSNotificationInfoPendingFriendCount";
inline constexpr const char* ZDNSNotificationUnviewedChallengeCountChanged =
    "ZDNSNotificationUnviewedChallengeCountChanged";
inline constexpr const char* ZDNSNotificationInfoUnviewedChallengeCount =
    "ZDNSNotificationInfoUnviewedChallengeCount";
inline constexpr const char* ZDNSNotificationAddFriend = "ZDNSNotificationAddFriend";
inline constexpr const char* ZDNSNotificationRemoveFriend = "ZDNSNotificationRemoveFriend";
// A key, not a notification; there is one friend key here beside the two names for adding and
// removing.
inline constexpr const char* ZDNSNotificationInfoFriend = "ZDNSNotificationInfoFriend";
inline constexpr const char* ZDNSNotificationUserChanged = "ZDNSNotificationUserChanged";
// The user change has two keys, one for each side of the change, as the orientation change below
// has.
inline constexpr const char* ZDNSNotificationInfoPreviousUser = "ZDNSNotificationInfoPreviousUser";
inline constexpr const char* ZDNSNotificationInfoCurrentUser = "ZDNSNotificationInfoCurrentUser";
inline constexpr const char* ZDNSNotificationFriendPresenceChanged = "ZDNSNotificationFriendPresenceChanged";
inline constexpr const char* ZDNSNotificationDashboardOrientationChanged =
    "ZDNSNotificationDashboardOrientationChanged";
inline constexpr const char* ZDNSNotificationInfoNewOrientation = "ZDNSNotificationInfoNewOrientation";
inline constexpr const char* ZDNSNotificationInfoOldOrientation = "ZDNSNotificationInfoOldOrientation";
// Going online and going offline are two separate names with no key of their own here, so an
// observer interested in both registers for both.
inline constexpr const char* ZDNSNotificationUserOnline = "ZDNSNotificationUserOnline";
inline constexpr const char* ZDNSNotificationUserOffline = "ZDNSNotificationUserOffline";
