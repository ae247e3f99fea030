// ZDFriendsService: the friend calls and the service's name map.
#include "social/services/friends/ZDFriendsService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/common/ZDUser.h"
#include "social/services/friends/ZDGamePlayer.h"
#include "social/services/resources/ZDPaginatedSeries.h"

namespace {

// Builds the requests that list users by who follows whom and those that change whom the local
// player follows. The list calls differ mainly in their parameters and meet in listUsers, which
// reads "users.xml"; the changes post to or delete one path per user. The LocalUser variants only
// leave the user id out and forward. Everything runs on the shared instance held here, so
// initializeService must come first; until then calls are logged and return null.
ns::Ref<ZDFriendsService> gFriendsService;

// Scope for the people a user follows; getUsersFollowingUser writes "followers" under the same key
// instead.
constexpr const char* kFollowedScope = "people-of-interest";

// The call name serves only the log line. Callers must test the result and return a null handle
// themselves.
ZDFriendsService* friendsServiceFor(const char* call) {
  ZDFriendsService* service = ZDFriendsService::sharedInstance();
  if (service == nullptr) ZDLog("ZDFriendsService::%s before the service started: refused", call);
  return service;
}

// Makes a new writer each time, so callers may add their own parameters to it.
ZDService::Parameters pageParameters(int page) {
  ZDService::Parameters parameters = ZDService::newParameters();
  parameters->io("page", page);
  return parameters;
}

// The running game's id when none is given.
std::string applicationOrThisGame(const std::optional<std::string>& applicationId) {
  // An absent id and an empty one are treated alike: both select the running game.
  return applicationId && !applicationId->empty() ? *applicationId
                                                  : ZuraDuzav::clientApplicationId().value_or("");
}

// Adds to the writer it is given. An absent userId is written as "me", while an empty string is
// passed on unchanged.
void writeUserAndFollowedScope(ZDHttpNestedQueryStringWriter& parameters,
                               const std::optional<std::string>& userId) {
  std::string user = userId.value_or("me");
  parameters.io("user_id", user);
  parameters.io("scope", kFollowedScope);
}

// Common end of the list calls: request type 2 with a foreground notice. When the service is
// missing, neither delegate is called here.
ns::Ref<ZDRequestHandle> listUsers(const char* call, const ZDService::Parameters& parameters,
                                   const char* notice, const ZDDelegate& onSuccess,
                                   const ZDDelegate& onFailure) {
  ZDFriendsService* service = friendsServiceFor(call);
  if (service == nullptr) return nullptr;
  return service->getAction("users.xml", parameters, onSuccess, onFailure, 2,
                            ZDNotificationData::foreGroundDataWithText(notice));
}

// Following, unfollowing and removing a follower share this path, for example
// "users/42/following.xml"; the HTTP method and the "follower" parameter tell them apart.
std::string followingPath(const std::string& userId) { return "users/" + userId + "/following.xml"; }

}  // namespace

void ZDFriendsService::initializeService() { initializeServiceIn(gFriendsService); }
void ZDFriendsService::shutdownService() { gFriendsService = nullptr; }
// Borrowed pointer, null before initializeService and after shutdownService.
ZDFriendsService* ZDFriendsService::sharedInstance() { return gFriendsService.get(); }

// Registers the resource names with their classes; "user" is the entry for the people in the
// lists.
void ZDFriendsService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("user", ZDUser::Class());
  map.addResource("game_player", ZDGamePlayer::Class());
  map.addResource("users_credential", ZDUsersCredential::Class());
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersFollowedByUser(const std::optional<std::string>& userId,
                                                                  const Parameters& params,
                                                                  const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure) {
  // A given writer is extended in place with user_id and scope, so callers should pass one made
  // for this call. A null one is replaced by an empty writer.
  Parameters parameters = params ? params : ZDService::newParameters();
  writeUserAndFollowedScope(*parameters, userId);
  return listUsers("getUsersFollowedByUser", parameters, "Downloaded Friends", onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersFollowedByUserPage(
    const std::optional<std::string>& userId, int pageIndex, const ZDDelegate& onSuccess,
    const ZDDelegate& onFailure) {
  // The page is already in the writer when user_id and scope are added, so page 3 for the local
  // player sends page=3, user_id=me and the followed scope.
  return getUsersFollowedByUser(userId, pageParameters(pageIndex), onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getAllUsersFollowedByUserAlphabetical(
    const std::optional<std::string>& userId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  Parameters parameters = ZDService::newParameters();
  bool alphabetical = true;
  // Asks for the whole list at once, which is why no page is written.
  parameters->io("full_alphabetical_list", alphabetical);
  return getUsersFollowedByUser(userId, parameters, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getAllUsersWithApp(const std::optional<std::string>& applicationId,
                                                              const std::optional<std::string>& userId,
                                                              const ZDDelegate& onSuccess,
                                                              const ZDDelegate& onFailure) {
  // Like the alphabetical list, but narrowed to players of one application and marked as not
  // sectioned. It goes through getUsersFollowedByUser, so a refusal is logged under that name.
  Parameters parameters = ZDService::newParameters();
  bool alphabetical = true;
  parameters->io("full_alphabetical_list", alphabetical);
  std::string application = applicationOrThisGame(applicationId);
  parameters->io("with_client_application", application);
  parameters->io("not_sectioned", "yes");
  return getUsersFollowedByUser(userId, parameters, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersWithAppFollowedByUser(
    const std::optional<std::string>& applicationId, const std::optional<std::string>& userId, int pageIndex,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // Repeats the steps of getUsersFollowedByUser and goes straight to listUsers, so the log names
  // this call. Page 2 with no user and application "7" sends page=2, user_id=me, the followed
  // scope and with_client_application=7.
  Parameters parameters = pageParameters(pageIndex);
  writeUserAndFollowedScope(*parameters, userId);
  std::string application = applicationOrThisGame(applicationId);
  parameters->io("with_client_application", application);
  return listUsers("getUsersWithAppFollowedByUser", parameters, "Downloaded Friends", onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersFollowingUser(const std::optional<std::string>& userId,
                                                                 bool excludeUsersFollowedByTarget,
                                                                 int pageIndex, const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure) {
  Parameters parameters = pageParameters(pageIndex);
  // Without a user, user_id is left out altogether; the followed lists write "me" in that case.
  if (userId) {
    std::string user = *userId;
    parameters->io("user_id", user);
  }
  parameters->io("scope", "followers");
  // Written only when true; a false flag sends no parameter at all.
  if (excludeUsersFollowedByTarget) parameters->io("im-not-following", excludeUsersFollowedByTarget);
  return listUsers("getUsersFollowingUser", parameters, "Downloaded Followers", onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::isLocalUserFollowingAnyone(const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  // Checked before anything else because the success delegate below is bound to this instance.
  ZDFriendsService* service = friendsServiceFor("isLocalUserFollowingAnyone");
  if (service == nullptr) return nullptr;
  // One entry on the first page is enough to answer the question, so the request asks for no more
  // than that.
  Parameters parameters = pageParameters(1);
  int perPage = 1;
  parameters->io("per_page", perPage);
  writeUserAndFollowedScope(*parameters, std::nullopt);
  // The caller's onSuccess is chained behind the member function, which turns the series into a
  // yes or no before passing it on. Failures go directly to onFailure. Request type 0 and the null
  // notice keep the check silent.
  return service->getAction(
      "users.xml", parameters,
      ZDDelegate(service, &ZDFriendsService::onIsLocalUserFollowingAnyoneSuccess, onSuccess), onFailure, 0,
      nullptr);
}

void ZDFriendsService::onIsLocalUserFollowingAnyoneSuccess(const ns::Value& series,
                                                           const ns::Value& nextCall) {
  // A reply that is not a paginated series leaves page null and counts as following no one. A
  // series with one entry gives true, an empty one false.
  const auto page = series.objectAs<ZDPaginatedSeries>();
  const bool followsAnyone = page && page->count() > 0;
  // nextCall carries the caller's delegate; without a chained delegate in it the answer goes
  // nowhere.
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(ns::Value(followsAnyone));
}

ns::Ref<ZDRequestHandle> ZDFriendsService::makeLocalUserFollow(const std::string& userId,
                                                               const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure) {
  ZDFriendsService* service = friendsServiceFor("makeLocalUserFollow");
  if (service == nullptr) return nullptr;
  // The path says whom to follow, so no parameters are needed and a null writer is passed.
  return service->postAction(followingPath(userId), Parameters(), onSuccess, onFailure, 2,
                             ZDNotificationData::foreGroundDataWithText("Followed"));
}

ns::Ref<ZDRequestHandle> ZDFriendsService::makeLocalUserStopFollowing(const std::string& userId,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  ZDFriendsService* service = friendsServiceFor("makeLocalUserStopFollowing");
  if (service == nullptr) return nullptr;
  // Same path as makeLocalUserFollow; the DELETE method undoes the follow.
  return service->deleteAction(followingPath(userId), Parameters(), onSuccess, onFailure, 2,
                               ZDNotificationData::foreGroundDataWithText("Stopped Following"));
}

ns::Ref<ZDRequestHandle> ZDFriendsService::removeLocalUsersFollower(const std::string& userId,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure) {
  ZDFriendsService* service = friendsServiceFor("removeLocalUsersFollower");
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  // Reverses the direction: the given user stops following the local player. Without this
  // parameter the request would equal that of makeLocalUserStopFollowing.
  parameters->io("follower", "yes");
  return service->deleteAction(followingPath(userId), parameters, onSuccess, onFailure, 2,
                               ZDNotificationData::foreGroundDataWithText("Removed Follower"));
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getInvitableFriends(int pageIndex, const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure) {
  ZDFriendsService* service = friendsServiceFor("getInvitableFriends");
  if (service == nullptr) return nullptr;
  // Has its own path, without the ".xml" ending, and runs as type 0 with no notice, so it does not
  // pass through listUsers.
  return service->getAction("invites/new/invitable_friends", pageParameters(pageIndex), onSuccess, onFailure,
                            0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersFollowedByLocalUser(int pageIndex,
                                                                       const ZDDelegate& onSuccess,
                                                                       const ZDDelegate& onFailure) {
  // The absent user id ends up as "me" in writeUserAndFollowedScope, as in the next two calls.
  return getUsersFollowedByUserPage(std::nullopt, pageIndex, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getAllUsersFollowedByLocalUserAlphabetical(
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return getAllUsersFollowedByUserAlphabetical(std::nullopt, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersWithAppFollowedByLocalUser(
    const std::optional<std::string>& applicationId, int pageIndex, const ZDDelegate& onSuccess,
    const ZDDelegate& onFailure) {
  // Only the user is fixed here; an absent or empty applicationId still selects the running game
  // further down.
  return getUsersWithAppFollowedByUser(applicationId, std::nullopt, pageIndex, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDFriendsService::getUsersFollowingLocalUser(int pageIndex,
                                                                      bool excludeUsersFollowedByTarget,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  // Here the absent user means that no user_id is sent. The page and the flag change places
  // between the two signatures; int and bool convert to each other silently, so a mix-up would
  // still compile.
  return getUsersFollowingUser(std::nullopt, excludeUsersFollowedByTarget, pageIndex, onSuccess, onFailure);
}
