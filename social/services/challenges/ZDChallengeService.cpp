// ZDChallengeService: the challenge calls and the challenge-data download.
#include "social/services/challenges/ZDChallengeService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDBlobDownloadObserver.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/core/requests/ZDProvider.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Sends challenges, lists them by state, answers received ones and downloads their data. The
// class-level calls go through the shared instance, which exists between initializeService and
// shutdownService; without it they return null and invoke neither delegate. Most calls fill a
// parameter set and pass it to getAction or postAction with both delegates and, for some, a notice
// text. Challenge data takes another path: a separate HTTP service, kept in mHttpService, fetches
// it straight from its URL.
constexpr const char* kSentText = "Challenge Sent";
constexpr const char* kDownloadedFriendsText = "Downloaded Friends";
constexpr const char* kChallengeDownloadedText = "Downloaded Challenge Information";
constexpr const char* kChallengeDownloadingText = "Downloading Challenge Information";
constexpr const char* kRejectedText = "Rejected Challenge";
constexpr const char* kChallengeSubmittedText = "Submitted Challenge";
// Both updates of a received challenge, rejecting it and submitting a result, write their fields
// inside this scope.
constexpr const char* kResultScope = "challenges_user";

// The one owner of the shared instance in this file; it is returned by reference so that startup
// can fill it and shutdown can clear it.
ns::Ref<ZDChallengeService>& challengeServiceSlot() {
  static ns::Ref<ZDChallengeService> sInstance;
  return sInstance;
}

// Used for ids, optional texts and the data URL alike; a missing value and an empty one both give
// false.
bool isGivenId(const std::optional<std::string>& text) { return text && !text->empty(); }

void writeTrue(ZDService::Parameters& parameters, const char* name) {
  bool yes = true;
  parameters->io(name, yes);
}

// Leaves the parameter out altogether when the text is missing or empty, instead of sending an
// empty value.
void writeTextIfGiven(ZDService::Parameters& parameters, const char* name, const std::optional<std::string>& text) {
  if (isGivenId(text)) parameters->io(name, text->c_str());
}

// The suffix chooses the action on the same challenge: ".xml" reads it and "/update.xml" changes
// it.
std::string challengeToUserPath(const std::string& challengeToUserId, const char* suffix) {
  return "challenges_users/" + ZDPathSegment(challengeToUserId) + suffix;
}

}  // namespace

void ZDChallengeService::initializeService() { initializeServiceIn(challengeServiceSlot()); }

// Clears the slot, so later calls find no instance. If that was the last reference, the destructor
// also cancels running data downloads.
void ZDChallengeService::shutdownService() { challengeServiceSlot() = nullptr; }

ZDChallengeService* ZDChallengeService::sharedInstance() { return challengeServiceSlot().get(); }

ZDChallengeService::~ZDChallengeService() {
  // The HTTP service is created by the first data download, so it may still be null here.
  if (mHttpService) mHttpService->cancelAllRequests();
}

void ZDChallengeService::populateKnownResources(ZDResourceNameMap& map) { addChallengeResources(map); }

// Names the classes that replies may hold. ZDUser is among them because getUsersToChallenge
// requests a list of users, not challenges.
void ZDChallengeService::addChallengeResources(ZDResourceNameMap& map) {
  map.addResource(ZDChallenge::Class().getResourceName(), ZDChallenge::Class());
  map.addResource(ZDChallengeToUser::Class().getResourceName(), ZDChallengeToUser::Class());
  map.addResource(ZDUser::Class().getResourceName(), ZDUser::Class());
}

// Posts one challenge to all receivers in a single request. The definition id is the only argument
// checked here; an empty receiver list or empty data is still posted.
ns::Ref<ZDRequestHandle> ZDChallengeService::sendChallenge(
    const std::optional<std::string>& challengeDefinitionId, const std::string& challengeText,
    const ns::Data& challengeData, const std::optional<std::string>& userMessage,
    const std::optional<std::string>& hiddenText, const std::vector<std::string>& userIds,
    const std::optional<std::string>& inResponseToChallengeId, const ZDDelegate& onSuccess,
    const ZDDelegate& onFailure) {
  if (!isGivenId(challengeDefinitionId)) {
    // The failure is heard before this call returns null, and no parameters have been built yet.
    onFailure.invoke();
    return nullptr;
  }
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  // The hidden text is written even when there is none, as an empty string, whereas a missing user
  // message or response id leaves its parameter out.
  parameters->io("challenge_hidden_text", hiddenText.value_or("").c_str());
  parameters->io("challenger_id", "me");
  parameters->io("challenge_description", challengeText.c_str());
  parameters->io("challenge_definition_id", challengeDefinitionId->c_str());
  // Only presence is tested, so an empty id that is present would still be written.
  if (inResponseToChallengeId) parameters->io("challenge_response_to_challenge_id", inResponseToChallengeId->c_str());
  if (userMessage) parameters->io("challenge_user_message", userMessage->c_str());
  // The bytes are sent in the packed form made by ZDCompressableData, not as the game supplied
  // them; this step runs for empty data too.
  ns::Data packed = ZDCompressableData::serializedDataFromData(challengeData);
  parameters->io("challenge_user_data", packed);
  // Copies the ids in order into optional strings for the serializer; duplicates are kept, so two
  // equal ids give two entries.
  std::vector<std::optional<std::string>> receivers(userIds.begin(), userIds.end());
  parameters->serialize("challenge_user_ids", "user_ids", receivers);
  return service->postAction("challenges.xml", parameters, onSuccess, onFailure, kNoticedRequestType,
                             ZDNotificationData::dataWithText(kSentText, kNoticeCategory, kSentNoticeType));
}

// Asks for people of interest to the local player, passing the game's own application id as a
// parameter. The challenger's id is added only when the caller has one.
ns::Ref<ZDRequestHandle> ZDChallengeService::getUsersToChallenge(const std::optional<std::string>& challengerUserId,
                                                                 int page, const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("page", page);
  parameters->io("user_id", "me");
  parameters->io("scope", "people-of-interest");
  std::optional<std::string> applicationId = ZuraDuzav::clientApplicationId();
  parameters->io("with_client_application", applicationId);
  parameters->io("not_sectioned", "yes");
  if (challengerUserId) parameters->io("challenger_user_id", challengerUserId->c_str());
  return service->getAction("users.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kDownloadedFriendsText));
}

ns::Ref<ZDRequestHandle> ZDChallengeService::getUsersWhoReceivedChallengeWithId(
    const std::string& challengeId, const std::optional<std::string>& clientApplicationId, int page,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("challenge_id", challengeId.c_str());
  // Falls back to the game's own application only when the id is missing; an empty string is
  // passed on unchanged.
  std::optional<std::string> applicationId = clientApplicationId ? clientApplicationId : ZuraDuzav::clientApplicationId();
  parameters->io("client_application_id", applicationId);
  parameters->io("page", page);
  return service->getAction("challenges_users.xml", parameters, onSuccess, onFailure, kPlainRequestType, nullptr);
}

// Lists received challenges that are still open. The same path serves the completed and history
// lists, which differ by the flag they send: "incomplete", "complete" or "history".
ns::Ref<ZDRequestHandle> ZDChallengeService::getPendingChallengesForLocalUserAndApplication(
    const std::optional<std::string>& clientApplicationId, int page,
    const std::optional<std::string>& comparedToUserId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  writeTrue(parameters, "incomplete");
  parameters->io("page", page);
  // Sent with each page requested, so this call asks for more than a plain read.
  writeTrue(parameters, "mark_as_viewed");
  // Without an application id the parameter is left out, with no fallback to the game's own
  // application as in getUsersWhoReceivedChallengeWithId.
  writeTextIfGiven(parameters, "client_application_id", clientApplicationId);
  writeTextIfGiven(parameters, "compared_user_id", comparedToUserId);
  return service->getAction("challenges_users.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kChallengeDownloadedText));
}

ns::Ref<ZDRequestHandle> ZDChallengeService::getCompletedChallengesForLocalUserAndLocalApplication(
    int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  writeTrue(parameters, "complete");
  parameters->io("page", page);
  return service->getAction("challenges_users.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kChallengeDownloadedText));
}

// Reads "challenges.xml", the path sendChallenge posts to, because sent challenges are listed
// there and received ones under "challenges_users.xml".
ns::Ref<ZDRequestHandle> ZDChallengeService::getSentChallengesForLocalUserAndLocalApplication(
    int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("page", page);
  return service->getAction("challenges.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kChallengeDownloadedText));
}

// Narrows the history to one definition; getChallengeHistoryAcrossAllTypes sends the same flag and
// page without that id.
ns::Ref<ZDRequestHandle> ZDChallengeService::getChallengeHistoryForType(
    const std::string& challengeDefinitionId, const std::optional<std::string>& clientApplicationId, int page,
    const std::optional<std::string>& comparedToUserId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  writeTrue(parameters, "history");
  parameters->io("page", page);
  parameters->io("challenge_definition_id", challengeDefinitionId.c_str());
  // An empty application id is written here if present, while an empty compared user id on the
  // next line is dropped.
  if (clientApplicationId) parameters->io("client_application_id", clientApplicationId->c_str());
  writeTextIfGiven(parameters, "compared_user_id", comparedToUserId);
  return service->getAction("challenges_users.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kChallengeDownloadingText));
}

ns::Ref<ZDRequestHandle> ZDChallengeService::getChallengeHistoryAcrossAllTypes(int page, const ZDDelegate& onSuccess,
                                                                               const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  writeTrue(parameters, "history");
  parameters->io("page", page);
  return service->getAction("challenges_users.xml", parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kChallengeDownloadingText));
}

ns::Ref<ZDRequestHandle> ZDChallengeService::getChallengeToUserWithId(const std::string& challengeToUserId,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // The id in the path is the whole query, so a default-constructed Parameters is passed instead
  // of a filled one.
  return service->getAction(challengeToUserPath(challengeToUserId, ".xml"), Parameters(), onSuccess, onFailure,
                            kPlainRequestType, nullptr);
}

ns::Ref<ZDRequestHandle> ZDChallengeService::rejectChallenge(const std::string& challengeToUserId,
                                                             const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  {
    // The braces end the scope object's life before the parameters are handed to postAction.
    ZDISerializer::Scope scope(parameters.get(), kResultScope, false);
    writeTrue(parameters, "ignored");
  }
  return service->postAction(challengeToUserPath(challengeToUserId, "/update.xml"), parameters, onSuccess, onFailure,
                             kBackgroundRequestType, ZDNotificationData::foreGroundDataWithText(kRejectedText));
}

// Uses the same update path as rejectChallenge, but sends a result text and, for a finished
// attempt, a result word.
ns::Ref<ZDRequestHandle> ZDChallengeService::submitChallengeResult(const std::optional<std::string>& challengeToUserId,
                                                                   int result, const std::string& resultDescription,
                                                                   const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure) {
  // Checked before the path is built, since the id is dereferenced there; the failure is reported
  // before null is returned.
  if (!isGivenId(challengeToUserId)) {
    onFailure.invoke();
    return nullptr;
  }
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  {
    ZDISerializer::Scope scope(parameters.get(), kResultScope, false);
    parameters->io("result_text", resultDescription.c_str());
    const std::string word = ZDChallengeResultWireWord(result);
    // Result 1 sends "win"; 0 or a value outside the enumeration has no word, so only the result
    // text goes out.
    if (!word.empty()) parameters->io("result", word.c_str());
  }
  return service->postAction(challengeToUserPath(*challengeToUserId, "/update.xml"), parameters, onSuccess,
                             onFailure, kBackgroundRequestType,
                             ZDNotificationData::foreGroundDataWithText(kChallengeSubmittedText));
}

// Fetches the bytes from a full URL instead of a service path, and reports through a blob observer
// that holds both delegates. The returned handle stands for the HTTP request.
ns::Ref<ZDRequestHandle> ZDChallengeService::downloadChallengeData(const std::optional<std::string>& url,
                                                                   const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure) {
  // Unlike a missing id in the calls above, a missing or empty URL returns null without invoking
  // onFailure, so the caller must check the handle.
  if (!isGivenId(url)) return nullptr;
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // createHttpService cancels what the previous service was running, so starting a second download
  // ends one still in progress.
  ns::Ref<ZDHttpRequest> request = service->createHttpService().startRequest(
      *url, "GET", ns::Data(),
      ZDPointer<ZDHttpServiceObserver>(new ZDBlobDownloadObserver(onSuccess, onFailure, false)));
  return ZDRequestHandle::requestHandle(request.get());
}

// Replaces the HTTP service on each call. The returned reference is valid only until the next call
// or the destructor, since mHttpService holds the service.
ZDHttpService& ZDChallengeService::createHttpService() {
  // The old service must be cancelled before the assignment below, which drops this object's hold
  // on it.
  if (mHttpService) mHttpService->cancelAllRequests();
  mHttpService = ZDProvider::createHttpService();
  return *mHttpService;
}
