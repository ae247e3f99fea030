// ZDClientApplicationService: the game calls and the service's name map.
#include "social/services/discovery/ZDClientApplicationService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDUser.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/discovery/ZDPlayerReview.h"
#include "social/services/discovery/ZDUserGameStat.h"
#include "social/services/gametab/ZDGameProfilePageComparisonInfo.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Turns questions about games into HTTP requests for the service and hands the caller a request
// handle. A call that does its own work first gets the running service, then builds a path and
// parameters and passes them with both delegates to getAction or postAction; the shorter calls fix
// an argument and forward to one of these. The shared state is this one reference, filled by
// initializeService and cleared by shutdownService. Outside that span a call is logged, sends
// nothing and runs neither delegate. A profile page can also be answered from stored info without
// a request.
ns::Ref<ZDClientApplicationService> gClientApplicationService;

// The call argument serves only the log line, so it must match the name of the calling method. The
// caller has to test the result for null before using it.
ZDClientApplicationService* clientApplicationServiceFor(const char* call) {
  ZDClientApplicationService* service = ZDClientApplicationService::sharedInstance();
  if (service == nullptr) ZDLog("ZDClientApplicationService::%s before the service started: refused", call);
  return service;
}

// Only an absent id selects the running game; an id that is present is returned unchanged, even
// when it is empty. If the running game has no id either, the result is an empty string.
std::string gameOrThisGame(const std::optional<std::string>& gameId) {
  return gameId ? *gameId : ZuraDuzav::clientApplicationId().value_or("");
}

ns::Ref<ZDNotificationData> notice(const char* text) {
  return ZDNotificationData::foreGroundDataWithText(text);
}

}  // namespace

void ZDClientApplicationService::initializeService() { initializeServiceIn(gClientApplicationService); }
// Clears only the reference held here. From then on sharedInstance gives null and the calls below
// are refused until initializeService runs again.
void ZDClientApplicationService::shutdownService() { gClientApplicationService = nullptr; }
// The pointer is borrowed: it is null before the start and after shutdown, so fetch it for each
// use instead of storing it.
ZDClientApplicationService* ZDClientApplicationService::sharedInstance() {
  return gClientApplicationService.get();
}

// Ties the resource names found in replies to the classes that represent them. A new kind of
// resource in these replies needs its class added to this list.
void ZDClientApplicationService::populateKnownResources(ZDResourceNameMap& map) {
  for (const ZDResourceClass* resourceClass :
       {&ZDPlayedGame::Class(), &ZDUserGameStat::Class(), &ZDUser::Class(), &ZDGameProfilePageInfo::Class(),
        &ZDGameProfilePageComparisonInfo::Class(), &ZDPlayerReview::Class()}) {
    map.addResource(resourceClass->getResourceName(), *resourceClass);
  }
}

// A null result here means that the service was not running, and onFailure is not called in that
// case.
ns::Ref<ZDRequestHandle> ZDClientApplicationService::getPlayedGamesInScope(const std::string& scope, int page,
                                                                           const ZDDelegate& onSuccess,
                                                                           const ZDDelegate& onFailure) {
  ZDClientApplicationService* service = clientApplicationServiceFor("getPlayedGamesInScope");
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("page", page);
  std::string scopeName = scope;
  parameters->io("scope", scopeName);
  return service->getAction("apps.xml", parameters, onSuccess, onFailure, 2,
                            notice("Downloaded Game Information"));
}

ns::Ref<ZDRequestHandle> ZDClientApplicationService::getPlayedGamesForLocalUsersFriends(
    int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return getPlayedGamesInScope("people-of-interest", page, onSuccess, onFailure);
}

// Serves both the full list and the favourites list. For example, with "42" as the last logged-in
// user, the ids nil and "42" both ask for profiles/me/list_games, while "77" asks for
// profiles/77/list_games and adds the comparison with "me".
ns::Ref<ZDRequestHandle> ZDClientApplicationService::getPlayedGamesForUser(
    const std::optional<std::string>& userId, bool favoriteGamesOnly, int page, int countPerPage,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDClientApplicationService* service = clientApplicationServiceFor("getPlayedGamesForUser");
  if (service == nullptr) return nullptr;
  // The test for an absent id must come first, because the comparison after it reads the id's
  // value.
  const bool isLocalPlayer = !userId || *userId == ZuraDuzav::lastLoggedInUserId();
  Parameters parameters = ZDService::newParameters();
  parameters->io("page", page);
  parameters->io("per_page", countPerPage);
  // The comparison is sent only for another player; for the local player it would compare the
  // player with themselves.
  if (!isLocalPlayer) parameters->io("compared_to_user_id", "me");
  // The parameter is left out altogether for the full list; it is not sent as false.
  if (favoriteGamesOnly) parameters->io("only_favorites", favoriteGamesOnly);
  // Reading the id is valid here because isLocalPlayer is true whenever the id is absent.
  const std::string user = isLocalPlayer ? "me" : *userId;
  return service->getAction("profiles/" + user + "/list_games", parameters, onSuccess, onFailure, 2,
                            notice("Downloaded Game Information"));
}

ns::Ref<ZDRequestHandle> ZDClientApplicationService::getPlayedGamesForUserWithPage(
    const std::optional<std::string>& userId, int page, int countPerPage, const ZDDelegate& onSuccess,
    const ZDDelegate& onFailure) {
  return getPlayedGamesForUser(userId, false, page, countPerPage, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDClientApplicationService::getFavoriteGamesForUser(
    const std::optional<std::string>& userId, int page, int countPerPage, const ZDDelegate& onSuccess,
    const ZDDelegate& onFailure) {
  return getPlayedGamesForUser(userId, true, page, countPerPage, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDClientApplicationService::getPlayerReviewForGame(
    const std::optional<std::string>& gameId, const std::optional<std::string>& userId,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDClientApplicationService* service = clientApplicationServiceFor("getPlayerReviewForGame");
  if (service == nullptr) return nullptr;
  // Unlike getPlayedGamesForUser, this path carries the local player's real id and not "me".
  const std::string user = userId ? *userId : ZuraDuzav::lastLoggedInUserId();
  return service->getAction("client_applications/" + gameOrThisGame(gameId) + "/users/" + user + ".xml",
                            Parameters(), onSuccess, onFailure, 2, notice("Downloading"));
}

// Either answers from the stored profile info or sends a request. The stored answer runs onSuccess
// before this method returns, so a caller must be ready for its delegate to run inside the call. A
// null result therefore has two meanings: already answered, or refused because the service is not
// running.
ns::Ref<ZDRequestHandle> ZDClientApplicationService::getGameProfilePageComparisonInfo(
    const std::optional<std::string>& gameId, const std::optional<std::string>& comparedToUserId,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDClientApplicationService* service = clientApplicationServiceFor("getGameProfilePageComparisonInfo");
  if (service == nullptr) return nullptr;
  // An empty user id counts as no comparison, the same as an absent one.
  const bool comparing = comparedToUserId && !comparedToUserId->empty();
  // The stored info is the page of one game alone, so a comparison has to go to the server even
  // for the running game.
  if (!comparing) {
    const ns::Ref<ZDGameProfilePageInfo> localInfo = ZuraDuzav::localGameProfileInfo();
    // The comparison with resourceId matters when a caller passes the running game's id
    // explicitly. With stored info for game "10", the ids nil, "" and "10" all match, and "11"
    // goes to the server.
    const bool isRunningGame = !gameId || gameId->empty() || (localInfo && localInfo->resourceId() == gameId);
    if (isRunningGame && localInfo) {
      // The info is wrapped in a series so that the delegate gets the same kind of value as from a
      // server reply.
      onSuccess.invoke(ns::Value(ZDPaginatedSeries::paginatedSeriesWithObject(localInfo)));
      return nullptr;
    }
  }
  Parameters parameters = ZDService::newParameters();
  bool pageInfo = true;
  parameters->io("game_profile_page_info", pageInfo);
  // The user is added only when comparing; without it the request asks for the game's page alone.
  if (comparing) {
    std::string compared = *comparedToUserId;
    parameters->io("compared_user_id", compared);
  }
  return service->getAction("apps/" + gameOrThisGame(gameId) + ".xml", parameters, onSuccess, onFailure, 2,
                            notice("Downloading Game Information"));
}

ns::Ref<ZDRequestHandle> ZDClientApplicationService::getGameProfilePageInfo(
    const std::optional<std::string>& gameId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return getGameProfilePageComparisonInfo(gameId, std::nullopt, onSuccess, onFailure);
}

// Shared by makeGameFavorite and unfavoriteGame, which differ only in the flag and the review. It
// passes no notice, unlike the download calls above.
ns::Ref<ZDRequestHandle> ZDClientApplicationService::setGameIsFavorite(
    const std::optional<std::string>& gameId, bool favorite, const std::optional<std::string>& review,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDClientApplicationService* service = clientApplicationServiceFor("setGameIsFavorite");
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  {
    // The inner block ends the scope's life before postAction, so the group is closed by the time
    // the parameters are sent and holds just the review and the flag.
    ZDISerializer::Scope scope(parameters.get(), "client_application_user", false);
    // The test is for presence, not for content: an empty review is still sent, while an absent
    // one adds no field.
    if (review) {
      std::string text = *review;
      parameters->io("review", text);
    }
    parameters->io("favorite", favorite);
  }
  return service->postAction("client_applications/" + gameOrThisGame(gameId) + "/users/review.xml",
                             parameters, onSuccess, onFailure, 2, nullptr);
}

ns::Ref<ZDRequestHandle> ZDClientApplicationService::makeGameFavorite(
    const std::optional<std::string>& gameId, const std::optional<std::string>& reviewText,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return setGameIsFavorite(gameId, true, reviewText, onSuccess, onFailure);
}

// Passes no review, so the request carries the flag alone.
ns::Ref<ZDRequestHandle> ZDClientApplicationService::unfavoriteGame(const std::optional<std::string>& gameId,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure) {
  return setGameIsFavorite(gameId, false, std::nullopt, onSuccess, onFailure);
}

void ZDClientApplicationService::viewedFanClub(const std::optional<std::string>& gameId) {
  ZDClientApplicationService* service = clientApplicationServiceFor("viewedFanClub");
  if (service == nullptr) return;
  Parameters parameters = ZDService::newParameters();
  std::string game = gameOrThisGame(gameId);
  parameters->io("client_application_id", game);
  // Both delegates are empty and the handle is dropped, so the caller can neither learn the result
  // nor cancel the visit note through a handle.
  service->getAction("client_application_users/fan_club", parameters, ZDDelegate(), ZDDelegate(), 3, nullptr);
}
