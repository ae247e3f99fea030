// ZDLeaderboardService: the shared instance and the server calls.
#include "social/services/scores/ZDLeaderboardService.h"

#include "platform/ns/strings/Format.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/scores/ZDLeaderboard.h"

namespace {

// Holds the single service instance and turns requests for a leaderboard list into one GET or a
// local read. The shorter list calls end in the four-argument getLeaderboardsForApplication, which
// alone chooses between server and offline tables. initializeService hands the slot to the base
// class and shutdownService empties it. While the slot is empty sharedInstance returns null, and
// an online list call then returns null without invoking either delegate.
ns::Ref<ZDLeaderboardService>& leaderboardServiceSlot() {
  static ns::Ref<ZDLeaderboardService> slot;
  return slot;
}

constexpr int kDownloadNoticeCategory = 5;
constexpr int kDownloadNoticeType = 2;

}  // namespace

void ZDLeaderboardService::initializeService() { initializeServiceIn(leaderboardServiceSlot()); }

// Releases the slot's reference; once no other reference remains, the destructor finalises the
// offline statements.
void ZDLeaderboardService::shutdownService() { leaderboardServiceSlot() = nullptr; }

ZDLeaderboardService* ZDLeaderboardService::sharedInstance() { return leaderboardServiceSlot().get(); }

ZDLeaderboardService::~ZDLeaderboardService() { destroyOfflineStatements(); }

void ZDLeaderboardService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource(ZDLeaderboard::Class().getResourceName(), ZDLeaderboard::Class());
}

ns::Ref<ZDNotificationData> ZDLeaderboardService::getDownloadNotification() {
  return ZDNotificationData::dataWithText("Downloaded Leaderboards", kDownloadNoticeCategory, kDownloadNoticeType);
}

ns::Ref<ZDRequestHandle> ZDLeaderboardService::getLeaderboardsForApplication(const std::string& applicationId,
                                                                             const std::string& comparedToUserId,
                                                                             const ZDDelegate& onSuccess,
                                                                             const ZDDelegate& onFailure) {
  // Here onSuccess runs before the call returns. The null result therefore means that no request
  // exists, not that the list failed.
  if (!ZuraDuzav::isOnline()) {
    getLeaderboardsLocal(onSuccess, onFailure);
    return nullptr;
  }
  ZDLeaderboardService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  // Without a compared user the parameter is left out altogether instead of being sent empty.
  if (!comparedToUserId.empty()) {
    std::string compared = comparedToUserId;
    parameters->io("compared_user_id", compared);
  }
  // An application id of 42 gives "client_applications/42/leaderboards.xml", an empty one
  // "client_applications/@me/leaderboards.xml".
  const std::string path = ns::format("client_applications/%s/leaderboards.xml",
                                      applicationId.empty() ? "@me" : applicationId.c_str());
  return service->getAction(path, parameters, onSuccess, onFailure, kBackgroundRequestType,
                            getDownloadNotification());
}

ns::Ref<ZDRequestHandle> ZDLeaderboardService::getLeaderboardsForApplication(const std::string& applicationId,
                                                                             const ZDDelegate& onSuccess,
                                                                             const ZDDelegate& onFailure) {
  return getLeaderboardsForApplication(applicationId, "", onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDLeaderboardService::getLeaderboardsComparisonWithUser(const std::string& userId,
                                                                                 const ZDDelegate& onSuccess,
                                                                                 const ZDDelegate& onFailure) {
  // The empty application id selects "@me", so the comparison covers the current game's boards.
  return getLeaderboardsForApplication("", userId, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDLeaderboardService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure) {
  return getLeaderboardsForApplication("", onSuccess, onFailure);
}
