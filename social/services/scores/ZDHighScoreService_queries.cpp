// ZDHighScoreService: the read side: pages of a board's scores, the download of a score's blob and
// the report of a blob the server has lost.
#include <cstdio>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/services/common/ZDS3Response.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

// The paged, near-user, map and all-boards queries share this one path. What sets them apart is
// the parameters each method adds, so a wrong or missing parameter changes which query is made
// rather than the address.
constexpr const char* kHighScoresQueryPath = "client_applications/@me/high_scores.xml";
constexpr const char* kHighScoresDownloadedText = "Downloaded High Scores";
constexpr int kDefaultPageSize = 25;
constexpr int kAllScoresNoticeCategory = 4;
constexpr int kAllScoresNoticeType = 2;
constexpr int kMissingStatus = 404;

using Parameters = ZDService::Parameters;

// The overloads let call sites pass plain literals. The const char* one must stay: without it a
// literal such as "me" would convert from pointer to bool and be sent through the bool overload as
// a flag, with no compile error. It also goes through addAsciiParameter, where the other four use
// io.
void add(Parameters& parameters, const char* name, bool value) { parameters->io(name, value); }
void add(Parameters& parameters, const char* name, int value) { parameters->io(name, value); }
void add(Parameters& parameters, const char* name, unsigned value) { parameters->io(name, value); }
void add(Parameters& parameters, const char* name, double value) { parameters->io(name, value); }
void add(Parameters& parameters, const char* name, const char* value) { parameters->addAsciiParameter(name, value); }

}  // namespace

// Builds the full page query; the shorter overload ends up here too. With no shared instance it
// returns null before any request is made, and neither delegate is invoked.
ns::Ref<ZDRequestHandle> ZDHighScoreService::getPage(int page, int pageSize, const std::string& leaderboardId,
                                                     const std::optional<std::string>& comparedToUserId,
                                                     bool friendsOnly, bool silently, unsigned timeScope,
                                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->addAsciiParameter("leaderboard_id", leaderboardId);
  add(parameters, "page", page);
  add(parameters, "page_size", pageSize);
  // Zero means no time limit was asked for, so the parameter is left out instead of being sent as
  // 0.
  if (timeScope != 0) add(parameters, "interval", timeScope);
  // A friends query needs both parameters: the flag asks for the friends' board and follower_id
  // says whose friends, here the logged-in user.
  if (friendsOnly) {
    add(parameters, "friends_leaderboard", true);
    add(parameters, "follower_id", "me");
  }
  // An absent id and an empty one are treated alike, and neither is sent.
  if (comparedToUserId && !comparedToUserId->empty()) parameters->addAsciiParameter("compared_user_id", *comparedToUserId);
  // Sent in both states, as the text 1 or 0 through the string overload, unlike
  // friends_leaderboard, which is added only when true.
  add(parameters, "uses_gc", ZuraDuzav::isLoggedIntoGameCenter() ? "1" : "0");
  // The silently flag changes only the request type. The notification data with its text is passed
  // either way.
  return service->getAction(kHighScoresQueryPath, parameters, onSuccess, onFailure,
                            silently ? kPlainRequestType : kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kHighScoresDownloadedText));
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::getPage(int page, const std::string& leaderboardId, bool friendsOnly,
                                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // Fixes the remaining choices: 25 scores a page, no user to compare with, not silent, and time
  // scope 0, which leaves the interval out.
  return getPage(page, kDefaultPageSize, leaderboardId, std::nullopt, friendsOnly, false, 0, onSuccess, onFailure);
}

// Asks for the page around the logged-in user. It takes no page number because near_user_id
// positions the result; only the page size is up to the caller.
ns::Ref<ZDRequestHandle> ZDHighScoreService::getPageWithLoggedInUserWithPageSize(int pageSize,
                                                                                const std::string& leaderboardId,
                                                                                bool silently,
                                                                                const ZDDelegate& onSuccess,
                                                                                const ZDDelegate& onFailure) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->addAsciiParameter("leaderboard_id", leaderboardId);
  add(parameters, "near_user_id", "me");
  add(parameters, "page_size", pageSize);
  return service->getAction(kHighScoresQueryPath, parameters, onSuccess, onFailure,
                            silently ? kPlainRequestType : kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText(kHighScoresDownloadedText));
}

// Map query. The geolocation flag is sent even when no location is given, while radius and
// coordinates are optional and independent of each other.
ns::Ref<ZDRequestHandle> ZDHighScoreService::getHighScoresFromLocation(const std::optional<plat::Location>& location,
                                                                       int radius, int pageIndex,
                                                                       const std::string& leaderboardId,
                                                                       const std::optional<std::string>& userMapMode,
                                                                       const ZDDelegate& onSuccess,
                                                                       const ZDDelegate& onFailure) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  add(parameters, "geolocation", true);
  add(parameters, "page", pageIndex);
  parameters->addAsciiParameter("leaderboard_id", leaderboardId);
  // A radius of 0 stands for none given and is not sent.
  if (radius != 0) add(parameters, "radius", radius);
  // Latitude and longitude come from the same optional, so they are sent as a pair or not at all.
  if (location) {
    add(parameters, "lat", location->latitude());
    add(parameters, "lng", location->longitude());
  }
  // Only an absent mode is skipped. An empty string is still sent, unlike compared_user_id in
  // getPage.
  if (userMapMode) parameters->addAsciiParameter("map_me", *userMapMode);
  return service->getAction(kHighScoresQueryPath, parameters, onSuccess, onFailure, kBackgroundRequestType,
                            nullptr);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::getAllHighScoresForLoggedInUser(
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure, const std::optional<std::string>& optionalMessage) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  add(parameters, "across_leaderboards", true);
  add(parameters, "user_id", "me");
  // The default text replaces only an absent message; an empty one passed by the caller is kept.
  return service->getAction(
      kHighScoresQueryPath, parameters, onSuccess, onFailure, kBackgroundRequestType,
      ZDNotificationData::dataWithText(optionalMessage.value_or(kHighScoresDownloadedText),
                                       kAllScoresNoticeCategory, kAllScoresNoticeType));
}

// Here the inputs travel in the path, not in a query string, and their order differs from the
// argument order. Page 2, page size 25, delta 100, start 5000 on board 77 gives
// leaderboards/77/high_scores/range/5000/100/2/25.xml.
ns::Ref<ZDRequestHandle> ZDHighScoreService::getDistributedHighScoresAtPage(int page, int pageSize, int scoreDelta,
                                                                            int startScore,
                                                                            const std::string& leaderboardId,
                                                                            const ZDDelegate& onSuccess,
                                                                            const ZDDelegate& onFailure) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // Holds the numeric part only. With 32-bit ints the worst case is 19 characters of prefix, four
  // numbers of 11, three slashes and .xml, so 70 plus the terminator. The board id has no fixed
  // length and is joined as a std::string instead.
  char range[96];
  std::snprintf(range, sizeof range, "/high_scores/range/%d/%d/%d/%d.xml", startScore, scoreDelta, page, pageSize);
  return service->getAction("leaderboards/" + leaderboardId + range, Parameters(), onSuccess, onFailure,
                            kPlainRequestType, nullptr);
}

// Sends the report without waiting for an outcome: both delegates are empty and no handle is
// returned. A null score is ignored, which lets onBlobFailedDownloading pass its cast result
// unchecked.
void ZDHighScoreService::reportMissingBlobForHighScore(const ns::Ref<ZDHighScore>& highScore) {
  ZDHighScoreService* service = sharedInstance();
  if (!highScore || service == nullptr) return;
  service->postAction("high_scores/" + highScore->resourceId().value_or("") + "/invalidate_blob.xml",
                      Parameters(), ZDDelegate(), ZDDelegate(), kPlainRequestType, nullptr);
}

// A null return does not mean failure. Only a started download gives a handle; a score without a
// blob invokes onFailure, and one already holding its data invokes onSuccess, both before this
// method returns. Callers must be ready for their delegate to run inside the call.
ns::Ref<ZDRequestHandle> ZDHighScoreService::downloadBlobForHighScore(const ns::Ref<ZDHighScore>& highScore,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  ZDHighScoreService* service = sharedInstance();
  if (!highScore || !highScore->hasBlob()) {
    onFailure.invoke();
    return nullptr;
  }
  if (highScore->blob()) {
    onSuccess.invoke(ns::Value(ns::Ref<ns::Object>(highScore)));
    return nullptr;
  }
  if (service == nullptr) return nullptr;
  // The score rides along as the user parameter and comes back in the response, so the service
  // keeps no table of pending downloads. The caller's delegates are chained behind the service's
  // own handlers and reach them as nextCall.
  return ZDCloudStorageService::downloadS3Blob(
      highScore->blobUrl().value_or(""), ns::Value(ns::Ref<ns::Object>(highScore)),
      ZDDelegate(service, &ZDHighScoreService::onBlobDownloaded, onSuccess),
      ZDDelegate(service, &ZDHighScoreService::onBlobFailedDownloading, onFailure));
}

// Sets the blob before invoking the caller's delegate, so that handler receives the score with its
// data. It passes the score rather than the response, matching what downloadBlobForHighScore
// passes when the blob is already there.
void ZDHighScoreService::onBlobDownloaded(const ns::Value& responseValue, const ns::Value& nextCall) {
  const auto response = responseValue.objectAs<ZDS3Response>();
  const auto highScore = response ? response->userParam().objectAs<ZDHighScore>() : nullptr;
  if (highScore) highScore->setBlob(response->data());
  if (const auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(ns::Value(ns::Ref<ns::Object>(highScore)));
}

// Only a 404 is reported to the server as a lost blob. Another status, such as 500, says nothing
// about whether the blob exists, so it is just passed on.
void ZDHighScoreService::onBlobFailedDownloading(const ns::Value& responseValue, const ns::Value& nextCall) {
  const auto response = responseValue.objectAs<ZDS3Response>();
  if (response && response->statusCode() == kMissingStatus) {
    reportMissingBlobForHighScore(response->userParam().objectAs<ZDHighScore>());
  }
  // Runs after a report as well, so the caller still learns of a 404. It gets the raw response
  // value, whereas the early failure in downloadBlobForHighScore invokes the delegate with no
  // argument.
  if (const auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(responseValue);
}
