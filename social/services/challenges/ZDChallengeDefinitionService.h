// ZDChallengeDefinitionService: the server calls of challenge definitions: one definition, all of
// them, and the local player's win, loss and tie record per definition (20 to a page), optionally
// beside another player's. Replies hold ZDChallengeDefinition and ZDChallengeDefinitionStats. One
// shared instance; the calls are class-level and need it (null without it). Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDChallengeDefinitionService : public ZDService {
 public:
  // Definitions per page of the statistics list.
  static constexpr int kStatsPerPage = 20;

  static void initializeService();
  static void shutdownService();
  static ZDChallengeDefinitionService* sharedInstance();

  // GET "challenge_definitions.xml": every definition of the game.
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // GET "challenge_definitions/<id>.xml"; a missing or empty id fails at once (onFailure with nil,
  // null returned).
  static ns::Ref<ZDRequestHandle> getChallengeDefinitionWithId(const std::optional<std::string>& definitionId,
                                                               const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure);
  // The statistics page: the game's own client application when none is given; the compared
  // player only when one is given.
  static ns::Ref<ZDRequestHandle> getChallengeDefinitionStatsForLocalUser(
      int page, const std::optional<std::string>& clientApplicationId,
      const std::optional<std::string>& comparedToUserId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getChallengeDefinitionStatsForLocalUser(
      int page, const std::optional<std::string>& clientApplicationId, const ZDDelegate& onSuccess,
      const ZDDelegate& onFailure) {
    return getChallengeDefinitionStatsForLocalUser(page, clientApplicationId, std::nullopt, onSuccess, onFailure);
  }

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDChallengeDefinitionService() = default;
  ~ZDChallengeDefinitionService() override = default;
};
