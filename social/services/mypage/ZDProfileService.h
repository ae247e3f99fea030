// ZDProfileService: a player's profile (the games played, each with its stats), a gamerscore, and
// the silent note that the player looked at the own profile. Replies are series of ZDPlayedGame,
// ZDGamerscore, ZDUserGameStat, ZDUser and ZDUsersCredential. No call shows a notice. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDProfileService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDProfileService* sharedInstance();

  // GET "profiles/<id>/": "me" for nil or the last logged-in user, with no compared user; any other
  // id adds "compared_to_user_id" = "me".
  static ns::Ref<ZDRequestHandle> getProfileForUser(const std::optional<std::string>& userId,
                                                    const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getLocalPlayerProfileOnSuccess(const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure);
  // GET "profiles/<id>/gamerscore" ("me" for nil).
  static ns::Ref<ZDRequestHandle> getGamerscoreForUser(const std::optional<std::string>& userId,
                                                       const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure);
  // GET "profiles/viewed_own", reporting nothing to the player whatever the outcome.
  static void viewedOwnProfilePage();

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDProfileService() = default;
  ~ZDProfileService() override = default;
};
