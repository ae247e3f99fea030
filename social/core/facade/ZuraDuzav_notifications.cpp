// The notifications the facade's option setters post on the default centre, each with a nil object
// and a user-info dictionary.
#include "platform/ns/runloop/NotificationCenter.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDUser.h"

namespace {

// Turns each change the facade reports into one named notice with a small dictionary, all passing
// through this one function. Counts go by way of postCount, which builds a single-entry
// dictionary, and users by way of userValue, which copes with a missing user. Nothing is stored or
// compared here, so a caller that reports the same value twice posts two notices.
void post(const char* name, ns::Dictionary userInfo) {
  ns::NotificationCenter::defaultCenter().postNotification(name, nullptr, std::move(userInfo));
}

// The dictionary carries the count as given, the new total and not the difference from the old
// one.
void postCount(const char* name, const char* key, unsigned count) {
  post(name, ns::Dictionary{{key, count}});
}

// A null user becomes an empty value, so the posting methods can be called with no user at hand.
ns::Value userValue(const ns::Ref<ZDUser>& user) { return user ? ns::Value(user) : ns::Value(); }

}  // namespace

// The count methods differ in nothing but their name and key. The two constants have to be changed
// together, since an observer of the notice looks the count up under that key.
void ZuraDuzav::postUnreadInboxCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationUnreadInboxCountChanged, ZDNSNotificationInfoUnreadInboxCount, count);
}
void ZuraDuzav::postUnreadIMCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationUnreadIMCountChanged, ZDNSNotificationInfoUnreadIMCount, count);
}
void ZuraDuzav::postUnreadPostCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationUnreadPostCountChanged, ZDNSNotificationInfoUnreadPostCount, count);
}
void ZuraDuzav::postUnreadInviteCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationUnreadInviteCountChanged, ZDNSNotificationInfoUnreadInviteCount, count);
}
void ZuraDuzav::postUnreadAnnouncementCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationUnreadAnnouncementCountChanged, ZDNSNotificationInfoUnreadAnnouncementCount,
            count);
}
void ZuraDuzav::postPendingFriendsCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationPendingFriendCountChanged, ZDNSNotificationInfoPendingFriendCount, count);
}
void ZuraDuzav::postUnviewedChallengeCountChangedTo(unsigned count) {
  postCount(ZDNSNotificationUnviewedChallengeCountChanged, ZDNSNotificationInfoUnviewedChallengeCount, count);
}

void ZuraDuzav::postAddFriend(const ns::Ref<ZDUser>& user) {
  // Adding and removing a friend use the same key for the user; the notice's name is what tells
  // them apart.
  post(ZDNSNotificationAddFriend, ns::Dictionary{{ZDNSNotificationInfoFriend, userValue(user)}});
}

void ZuraDuzav::postRemoveFriend(const ns::Ref<ZDUser>& user) {
  post(ZDNSNotificationRemoveFriend, ns::Dictionary{{ZDNSNotificationInfoFriend, userValue(user)}});
}

void ZuraDuzav::postUserChangedNotificationFromUser(const ns::Ref<ZDUser>& previous,
                                                    const ns::Ref<ZDUser>& current) {
  // Either side may be null. With no user before and one now, the previous user is an empty value
  // and the current one is filled.
  post(ZDNSNotificationUserChanged, ns::Dictionary{{ZDNSNotificationInfoPreviousUser, userValue(previous)},
                                                   {ZDNSNotificationInfoCurrentUser, userValue(current)}});
}

void ZuraDuzav::postFriendPresenceChanged(const ns::Ref<ZDUser>& user, const ns::Value& presence) {
  // The null test keeps name() from being called without a user. Strings made for c_str() live
  // until the end of the whole log call.
  ZDLogInfo("User: %s, Presence: %s", user ? user->name().c_str() : "(none)", presence.stringValue().c_str());
  // The keys are plain literals here, unlike the named constants of the other notices, so
  // observers must spell "user" and "presence" the same way.
  post(ZDNSNotificationFriendPresenceChanged,
       ns::Dictionary{{"user", userValue(user)}, {"presence", presence}});
}

// The new orientation comes first, the opposite of the from-to order in
// _rotateDashboardFromOrientation, which swaps its arguments for this call. Both are plain
// integers, so the compiler will not catch a mix-up.
void ZuraDuzav::postDashboardOrientationChangedTo(int newOrientation, int oldOrientation) {
  post(ZDNSNotificationDashboardOrientationChanged,
       ns::Dictionary{{ZDNSNotificationInfoNewOrientation, newOrientation},
                      {ZDNSNotificationInfoOldOrientation, oldOrientation}});
}
