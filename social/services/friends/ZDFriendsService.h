// ZDFriendsService: the one-way social graph. A player follows others (the player's friends) and is
// followed by them. Lists followed users and followers page by page or as one alphabetical list
// (optionally only those who own a game), follows and unfollows, removes a follower and lists the
// friends that can be invited. Replies are series of ZDUser, sectioned unless "not_sectioned" is
// sent. Parameters go page first, then the caller's own, then the user, scope and filters.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDFriendsService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDFriendsService* sharedInstance();

  // GET "users.xml": the caller's parameters (may be null), then "user_id" (the id, or "me") and
  // "scope" = "people-of-interest"; notice "Downloaded Friends".
  static ns::Ref<ZDRequestHandle> getUsersFollowedByUser(const std::optional<std::string>& userId,
                                                         const Parameters& params,
                                                         const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure);
  // The same with "page" first.
  static ns::Ref<ZDRequestHandle> getUsersFollowedByUserPage(const std::optional<std::string>& userId,
                                                             int pageIndex, const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure);
  // The same with "full_alphabetical_list" = YES first.
  static ns::Ref<ZDRequestHandle> getAllUsersFollowedByUserAlphabetical(
      const std::optional<std::string>& userId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The same with "full_alphabetical_list" = YES, "with_client_application" (this game's id when
  // applicationId is empty or nil) and "not_sectioned" = "yes" first.
  static ns::Ref<ZDRequestHandle> getAllUsersWithApp(const std::optional<std::string>& applicationId,
                                                     const std::optional<std::string>& userId,
                                                     const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure);
  // GET "users.xml": "page", "user_id" (id or "me"), the scope, "with_client_application" (this
  // game's id for nil); notice "Downloaded Friends".
  static ns::Ref<ZDRequestHandle> getUsersWithAppFollowedByUser(
      const std::optional<std::string>& applicationId, const std::optional<std::string>& userId,
      int pageIndex, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // GET "users.xml": "page", "user_id" only for an id, "scope" = "followers", "im-not-following" =
  // YES only when asked; notice "Downloaded Followers".
  static ns::Ref<ZDRequestHandle> getUsersFollowingUser(const std::optional<std::string>& userId,
                                                        bool excludeUsersFollowedByTarget, int pageIndex,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure);
  // Asks for one followed user of the first page; onSuccess receives a bool: whether there was one.
  static ns::Ref<ZDRequestHandle> isLocalUserFollowingAnyone(const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure);
  // POST / DELETE "users/<id>/following.xml"; removing a follower adds "follower" = "yes".
  static ns::Ref<ZDRequestHandle> makeLocalUserFollow(const std::string& userId, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> makeLocalUserStopFollowing(const std::string& userId,
                                                             const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> removeLocalUsersFollower(const std::string& userId,
                                                           const ZDDelegate& onSuccess,
                                                           const ZDDelegate& onFailure);
  // GET "invites/new/invitable_friends" with "page", silent of notices.
  static ns::Ref<ZDRequestHandle> getInvitableFriends(int pageIndex, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure);

  // The local player's shortcuts: a nil user id.
  static ns::Ref<ZDRequestHandle> getUsersFollowedByLocalUser(int pageIndex, const ZDDelegate& onSuccess,
                                                              const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getAllUsersFollowedByLocalUserAlphabetical(const ZDDelegate& onSuccess,
                                                                             const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getUsersWithAppFollowedByLocalUser(
      const std::optional<std::string>& applicationId, int pageIndex, const ZDDelegate& onSuccess,
      const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getUsersFollowingLocalUser(int pageIndex, bool excludeUsersFollowedByTarget,
                                                             const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure);

  // The chained success step of isLocalUserFollowingAnyone.
  void onIsLocalUserFollowingAnyoneSuccess(const ns::Value& series, const ns::Value& nextCall);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDFriendsService() = default;
  ~ZDFriendsService() override = default;
};
