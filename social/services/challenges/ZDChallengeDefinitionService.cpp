// ZDChallengeDefinitionService: definitions and their statistics.
#include "social/services/challenges/ZDChallengeDefinitionService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/challenges/ZDChallengeDefinitionStats.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Builds the GET requests for challenge definitions and for the local player's statistics on them.
// The class-level calls go through one shared instance, held in a slot that initializeService
// fills and shutdownService clears. Before the first or after the second, a call that gets as far
// as the instance returns null and invokes neither delegate. Replies are turned into objects
// through the classes named in populateKnownResources.
constexpr const char* kDownloadingText = "Downloading Challenge Information";

// Returns the slot by reference so that startup and shutdown can assign to it; it is null until
// initializeService runs.
ns::Ref<ZDChallengeDefinitionService>& challengeDefinitionServiceSlot() {
  static ns::Ref<ZDChallengeDefinitionService> sInstance;
  return sInstance;
}

// A missing text and an empty one count the same: neither is given.
bool isGiven(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

void ZDChallengeDefinitionService::initializeService() {
  initializeServiceIn(challengeDefinitionServiceSlot());
}

void ZDChallengeDefinitionService::shutdownService() { challengeDefinitionServiceSlot() = nullptr; }

// The pointer is borrowed from the slot, so it must not be kept past shutdownService.
ZDChallengeDefinitionService* ZDChallengeDefinitionService::sharedInstance() {
  return challengeDefinitionServiceSlot().get();
}

void ZDChallengeDefinitionService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource(ZDChallengeDefinition::Class().getResourceName(), ZDChallengeDefinition::Class());
  map.addResource(ZDChallengeDefinitionStats::Class().getResourceName(), ZDChallengeDefinitionStats::Class());
}

ns::Ref<ZDRequestHandle> ZDChallengeDefinitionService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                         const ZDDelegate& onFailure) {
  ZDChallengeDefinitionService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return service->getAction("challenge_definitions.xml", Parameters(new ZDHttpNestedQueryStringWriter()),
                            onSuccess, onFailure, kPlainRequestType, nullptr);
}

ns::Ref<ZDRequestHandle> ZDChallengeDefinitionService::getChallengeDefinitionWithId(
    const std::optional<std::string>& definitionId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  if (!isGiven(definitionId)) {
    // The failure is reported synchronously, before the caller has a return value, and the id is
    // checked before the instance.
    onFailure.invoke();
    return nullptr;
  }
  ZDChallengeDefinitionService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // The id goes through ZDPathSegment before it joins the path; a segment of 12 gives
  // "challenge_definitions/12.xml".
  return service->getAction("challenge_definitions/" + ZDPathSegment(*definitionId) + ".xml",
                            Parameters(new ZDHttpNestedQueryStringWriter()), onSuccess, onFailure, kPlainRequestType,
                            nullptr);
}

ns::Ref<ZDRequestHandle> ZDChallengeDefinitionService::getChallengeDefinitionStatsForLocalUser(
    int page, const std::optional<std::string>& clientApplicationId,
    const std::optional<std::string>& comparedToUserId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeDefinitionService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  bool withStats = true;
  int perPage = kStatsPerPage;
  // This flag sets the request apart from getIndexOnSuccess, which asks for the same path without
  // parameters.
  parameters->io("challenge_definition_stats", withStats);
  parameters->io("per_page", perPage);
  parameters->io("page", page);
  // Only a missing id falls back to the game's own; an empty string counts as present and is sent
  // as it is.
  std::optional<std::string> applicationId = clientApplicationId ? clientApplicationId : ZuraDuzav::clientApplicationId();
  parameters->io("client_application_id", applicationId);
  // Here an empty id is treated like a missing one, and the parameter is left out.
  if (isGiven(comparedToUserId)) {
    std::string compared = *comparedToUserId;
    parameters->io("compared_user_id", compared);
  }
  return service->getAction("challenge_definitions.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kDownloadingText));
}
