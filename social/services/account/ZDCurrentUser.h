// ZDCurrentUser: the local player as the game and the dashboard see it: the stored user, the badge
// count, and following, unfriending, favouring the running game and asking whether a social network
// is linked. Class calls only.
//
// The class keeps one delegate (ZDCurrentUserDelegate, not retained). Every request it starts is
// filed under the class's module and its handle returned (null when refused); setting the delegate
// to null cancels them all. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDCurrentUserDelegate;

class ZDCurrentUser {
 public:
  // The facade's stored local user (may be null before start-up).
  static ns::Ref<ZDUser> currentUser();
  // Unviewed challenges + pending friends + unread inbox.
  static int ZuraDuzavBadgeCount();
  static int unviewedChallengesCount();
  static bool allowsAutoSocialNotifications();
  static bool hasFriends();

  static void setDelegate(ZDCurrentUserDelegate* delegate);
  static ZDCurrentUserDelegate* delegate();
  static ns::Object& module();

  // Follows the user; didSendFriendRequest / didFailSendFriendRequest.
  static ns::Ref<ZDRequestHandle> sendFriendRequest(const ZDUser& user);
  // Stops following the user; didUnfriend / didFailUnfriend.
  static ns::Ref<ZDRequestHandle> unfriend(const ZDUser& user);
  // Marks the running game a favourite with the review; didFavoriteCurrentGame / didFail....
  static ns::Ref<ZDRequestHandle> favoriteCurrentGame(const std::string& reviewText);
  // Lists the linked credentials; didCheckConnectedToSocialNetwork with whether any is Twitter or
  // Facebook, or didFailCheckConnectedToSocialNetwork.
  static ns::Ref<ZDRequestHandle> checkConnectedToSocialNetwork();
};
