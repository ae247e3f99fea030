// ZDProfileService: the profile calls and the service's name map.
#include "social/services/mypage/ZDProfileService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/common/ZDUser.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/discovery/ZDUserGameStat.h"
#include "social/services/mypage/ZDGamerscore.h"

namespace {

// Sends the profile requests through one shared instance, kept in a file-level reference that
// initializeService fills and shutdownService clears. The calls reach it through profileServiceFor
// and stop when it is null; otherwise they build a path under "profiles/" and hand it to
// getAction.
ns::Ref<ZDProfileService> gProfileService;

// Logs the refused call by name, so that callers need only test the result for null.
ZDProfileService* profileServiceFor(const char* call) {
  ZDProfileService* service = ZDProfileService::sharedInstance();
  if (service == nullptr) ZDLog("ZDProfileService::%s before the service started: refused", call);
  return service;
}

}  // namespace

void ZDProfileService::initializeService() { initializeServiceIn(gProfileService); }
void ZDProfileService::shutdownService() { gProfileService = nullptr; }
ZDProfileService* ZDProfileService::sharedInstance() { return gProfileService.get(); }

void ZDProfileService::populateKnownResources(ZDResourceNameMap& map) {
  // These keys are written out by hand and have to stay in step with the names the classes give
  // themselves, such as "gamerscore" in ZDGamerscore's definition.
  map.addResource("played_game", ZDPlayedGame::Class());
  map.addResource("gamerscore", ZDGamerscore::Class());
  map.addResource("user_game_stat", ZDUserGameStat::Class());
  map.addResource("user", ZDUser::Class());
  map.addResource("users_credential", ZDUsersCredential::Class());
}

ns::Ref<ZDRequestHandle> ZDProfileService::getProfileForUser(const std::optional<std::string>& userId,
                                                             const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure) {
  ZDProfileService* service = profileServiceFor("getProfileForUser");
  if (service == nullptr) return nullptr;
  // The empty case is tested first, so *userId is read only when there is an id. If the last
  // logged-in user is "7", then "7" asks for profiles/me/, while "9" asks for profiles/9/ with the
  // comparison added.
  const bool isLocalPlayer = !userId || *userId == ZuraDuzav::lastLoggedInUserId();
  // Stays without a writer for the local player; one is created only when there is a parameter to
  // send.
  Parameters parameters;
  if (!isLocalPlayer) {
    parameters.reset(new ZDHttpNestedQueryStringWriter());
    parameters->io("compared_to_user_id", "me");
  }
  const std::string segment = isLocalPlayer ? "me" : *userId;
  return service->getAction("profiles/" + segment + "/", parameters, onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDProfileService::getLocalPlayerProfileOnSuccess(const ZDDelegate& onSuccess,
                                                                          const ZDDelegate& onFailure) {
  return getProfileForUser(std::nullopt, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDProfileService::getGamerscoreForUser(const std::optional<std::string>& userId,
                                                                const ZDDelegate& onSuccess,
                                                                const ZDDelegate& onFailure) {
  ZDProfileService* service = profileServiceFor("getGamerscoreForUser");
  if (service == nullptr) return nullptr;
  // Unlike getProfileForUser, this does not compare the id with the last logged-in user: the
  // player's own id "7" goes out as profiles/7/gamerscore, and only an absent id becomes "me".
  const std::string segment = userId ? *userId : "me";
  return service->getAction("profiles/" + segment + "/gamerscore", Parameters(), onSuccess, onFailure, 0,
                            nullptr);
}

void ZDProfileService::viewedOwnProfilePage() {
  ZDProfileService* service = profileServiceFor("viewedOwnProfilePage");
  if (service == nullptr) return;
  // Both delegates are empty and the handle is dropped, so the caller cannot follow or learn the
  // outcome. The request type is 3 here, where the other calls pass 0.
  service->getAction("profiles/viewed_own", Parameters(), ZDDelegate(), ZDDelegate(), 3, nullptr);
}
