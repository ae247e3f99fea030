// ZDChallengeService: the server calls of challenges (send, list, fetch, reject, report a result),
// the challenge-data download over its own plain HTTP service, the file form of a challenge-to-user,
// the send and result pages, and what a challenge push does (fetch, then a notice or the detail
// page).
//
// Sent data is packed into the compressed container when that saves more than its header and goes
// as the multipart file part "challenge_user_data"; downloaded bodies are unpacked, so packed and
// raw bodies both arrive as the game's bytes. At most one data download runs: a new one cancels the
// one before. Ids from outside (a push, a reply) enter paths as one escaped segment.
//
// One shared instance; the calls are class-level and need it (null without it). Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/challenges/ZDChallengeResult.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDChallengeToUser;

class ZDChallengeService : public ZDService {
 public:
  // Notice category of every challenge notice, and its types.
  static constexpr int kNoticeCategory = 3;
  static constexpr int kSentNoticeType = 1;
  static constexpr int kErrorNoticeType = 3;

  static void initializeService();
  static void shutdownService();
  static ZDChallengeService* sharedInstance();

  // --- Server calls (ZDChallengeService.cpp) ---

  // POST "challenges.xml" under the notice "Challenge Sent". A missing or empty definition id
  // fails at once (onFailure with nil, null returned). A nil hidden text is sent empty; the user
  // message and the in-response-to id only when given.
  static ns::Ref<ZDRequestHandle> sendChallenge(const std::optional<std::string>& challengeDefinitionId,
                                                const std::string& challengeText, const ns::Data& challengeData,
                                                const std::optional<std::string>& userMessage,
                                                const std::optional<std::string>& hiddenText,
                                                const std::vector<std::string>& userIds,
                                                const std::optional<std::string>& inResponseToChallengeId,
                                                const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // GET "users.xml": the people of interest who play this game; the challenger only when given.
  static ns::Ref<ZDRequestHandle> getUsersToChallenge(const std::optional<std::string>& challengerUserId, int page,
                                                      const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // GET "challenges_users.xml": who received a challenge (the game's own application when none).
  static ns::Ref<ZDRequestHandle> getUsersWhoReceivedChallengeWithId(
      const std::string& challengeId, const std::optional<std::string>& clientApplicationId, int page,
      const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // GET "challenges_users.xml": the local player's pending challenges, marked viewed on the server.
  static ns::Ref<ZDRequestHandle> getPendingChallengesForLocalUserAndApplication(
      const std::optional<std::string>& clientApplicationId, int page,
      const std::optional<std::string>& comparedToUserId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getPendingChallengesForLocalUserAndLocalApplication(int page,
                                                                                      const ZDDelegate& onSuccess,
                                                                                      const ZDDelegate& onFailure) {
    return getPendingChallengesForLocalUserAndApplication(std::nullopt, page, std::nullopt, onSuccess, onFailure);
  }
  static ns::Ref<ZDRequestHandle> getCompletedChallengesForLocalUserAndLocalApplication(int page,
                                                                                        const ZDDelegate& onSuccess,
                                                                                        const ZDDelegate& onFailure);
  // GET "challenges.xml": what the local player sent.
  static ns::Ref<ZDRequestHandle> getSentChallengesForLocalUserAndLocalApplication(int page,
                                                                                   const ZDDelegate& onSuccess,
                                                                                   const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getChallengeHistoryForType(const std::string& challengeDefinitionId,
                                                             const std::optional<std::string>& clientApplicationId,
                                                             int page,
                                                             const std::optional<std::string>& comparedToUserId,
                                                             const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getChallengeHistoryAcrossAllTypes(int page, const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure);
  // GET "challenges_users/<id>.xml".
  static ns::Ref<ZDRequestHandle> getChallengeToUserWithId(const std::string& challengeToUserId,
                                                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // POST "challenges_users/<id>/update.xml" with challenges_user[ignored] = 1.
  static ns::Ref<ZDRequestHandle> rejectChallenge(const std::string& challengeToUserId, const ZDDelegate& onSuccess,
                                                  const ZDDelegate& onFailure);
  // POST "challenges_users/<id>/update.xml" with the result text and, for 1 to 3, the result word. A
  // missing or empty id fails at once (onFailure with nil, null returned).
  static ns::Ref<ZDRequestHandle> submitChallengeResult(const std::optional<std::string>& challengeToUserId,
                                                        int result, const std::string& resultDescription,
                                                        const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

  // --- Challenge data ---

  // A plain GET of the URL; onSuccess gets the unpacked body for a status from 200 to 299, onFailure
  // nil otherwise. Cancels a download still running. No URL: null, and no delegate runs.
  static ns::Ref<ZDRequestHandle> downloadChallengeData(const std::optional<std::string>& url,
                                                        const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Cancels the requests of the current data service and replaces it with a new one.
  ZDHttpService& createHttpService();

  // --- Files, pages and pushes (ZDChallengeService_pages.cpp) ---

  // The challenge's resource-array XML in UTF-8, written atomically; false (logged) on failure.
  static bool writeChallengeToUserToFile(const std::string& path, ZDChallengeToUser& challenge);
  // The first resource of such a file; null when the file is missing or holds none, and (logged)
  // when it is not a whole document.
  static ns::Ref<ZDChallengeToUser> readChallengeToUserFromFile(const std::string& path);
  // Opens "SendChallenge" titled "Challenge Friends" with the definition, text and data.
  static void displaySendChallengeModal(const std::string& challengeDefinitionId, const std::string& challengeText,
                                        const ns::Data& challengeData);
  // Marks the challenge completed (not for a multi-attempt challenge not won), takes the result
  // text, and opens "SendChallenge" titled "Challenge Result" (multi-attempt and won) or
  // "CompletedChallengeHeader".
  static void displayChallengeCompletedModal(const ns::Ref<ZDChallengeToUser>& challenge,
                                             const std::optional<ns::Data>& resultData,
                                             const std::string& resultDescription,
                                             const std::string& reChallengeDescription);
  // A pushed challenge: fetched, then shown as a notice; a failed fetch shows the error notice.
  static void getChallengeToUserAndShowNotification(const std::string& challengeToUserId);
  // A pushed challenge that launched the game: fetched at once when online, else once the next
  // login succeeds (a failed login shows the error notice); then the dashboard opens on
  // "GameProfile" with "ChallengeList" and "ChallengeDetail" for it. An empty reply opens nothing.
  static void getChallengeToUserAndShowDetailView(const std::string& challengeToUserId);

  // Push receipt steps.
  void _showFetchedChallengeNotice(const ns::Value& series, const ns::Value& unused);
  void _showFetchError(const ns::Value& loader, const ns::Value& unused);
  void _fetchForDetailView(const ns::Value& unused, const ns::Value& challengeToUserId);
  void _showFetchedChallengeDetail(const ns::Value& series, const ns::Value& unused);

  // The name map's entries: "challenge", "challenges_user" and "user".
  static void addChallengeResources(ZDResourceNameMap& map);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDChallengeService() = default;
  ~ZDChallengeService() override;

  ZDPointer<ZDHttpService> mHttpService;
};
