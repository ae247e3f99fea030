// ZDClientApplicationService: questions about games (client applications): which games a user or
// the user's friends play, a user's review of a game, a game's profile page alone or compared
// between two users; marking a game a favourite (with a review) and the silent note of a fan-club
// visit. Replies are series of played games, stats, users, profile pages and player reviews.
// A nil game id means the running game. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDClientApplicationService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDClientApplicationService* sharedInstance();

  // GET "apps.xml" with "page" and "scope"; notice "Downloaded Game Information".
  static ns::Ref<ZDRequestHandle> getPlayedGamesInScope(const std::string& scope, int page,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure);
  // The scope "people-of-interest".
  static ns::Ref<ZDRequestHandle> getPlayedGamesForLocalUsersFriends(int page, const ZDDelegate& onSuccess,
                                                                     const ZDDelegate& onFailure);
  // GET "profiles/<id>/list_games" with "page", "per_page"; "me" in the path for nil or the last
  // logged-in user, else the id and "compared_to_user_id" = "me"; "only_favorites" when asked.
  static ns::Ref<ZDRequestHandle> getPlayedGamesForUser(const std::optional<std::string>& userId,
                                                        bool favoriteGamesOnly, int page, int countPerPage,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getPlayedGamesForUserWithPage(const std::optional<std::string>& userId,
                                                                int page, int countPerPage,
                                                                const ZDDelegate& onSuccess,
                                                                const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getFavoriteGamesForUser(const std::optional<std::string>& userId, int page,
                                                          int countPerPage, const ZDDelegate& onSuccess,
                                                          const ZDDelegate& onFailure);
  // GET "client_applications/<game>/users/<user>.xml" (the last logged-in user for nil); notice
  // "Downloading".
  static ns::Ref<ZDRequestHandle> getPlayerReviewForGame(const std::optional<std::string>& gameId,
                                                         const std::optional<std::string>& userId,
                                                         const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure);
  // GET "apps/<game>.xml" with "game_profile_page_info" and, when comparing, "compared_user_id";
  // notice "Downloading Game Information". Without a compared user the running game's page (an
  // empty id or the local game profile info's) is answered at once from the stored info, and the
  // result is null.
  static ns::Ref<ZDRequestHandle> getGameProfilePageComparisonInfo(
      const std::optional<std::string>& gameId, const std::optional<std::string>& comparedToUserId,
      const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getGameProfilePageInfo(const std::optional<std::string>& gameId,
                                                         const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure);
  // POST "client_applications/<game>/users/review.xml" with the scope "client_application_user":
  // "review" (only when given), then "favorite".
  static ns::Ref<ZDRequestHandle> setGameIsFavorite(const std::optional<std::string>& gameId, bool favorite,
                                                    const std::optional<std::string>& review,
                                                    const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // No review text leaves the stored review as it is.
  static ns::Ref<ZDRequestHandle> makeGameFavorite(const std::optional<std::string>& gameId,
                                                   const std::optional<std::string>& reviewText,
                                                   const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> unfavoriteGame(const std::optional<std::string>& gameId,
                                                 const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // GET "client_application_users/fan_club" with "client_application_id", reporting nothing.
  static void viewedFanClub(const std::optional<std::string>& gameId);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDClientApplicationService() = default;
  ~ZDClientApplicationService() override = default;
};
