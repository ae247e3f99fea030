// ZDAchievementService: the shared instance, the three progress roads, the two server calls and
// what follows an accepted submission.
#include "social/services/achievements/ZDAchievementService.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/strings/StringConversions.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDGameCenterAchievement.h"
#include "social/services/achievements/ZDSubmitAchievementToGameCenterOnly.h"
#include "social/services/achievements/ZDUnlockedAchievement.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

constexpr const char* kUnlockedAchievementsPath = "users/@me/unlocked_achievements.xml";
constexpr const char* kAchievementDefinitionsPath = "client_applications/@me/achievement_definitions.xml";
constexpr const char* kUnlocksSubmittedText = "Submitted Unlocked Achivements";
constexpr const char* kSubmittedToServerText = "Submitted Achievements To Server";
constexpr const char* kAchievementsDownloadedText = "Downloaded Achievement Information";
constexpr int kAchievementNoticeCategory = 6;
constexpr int kSubmittedNoticeType = 1;
constexpr int kSubmittedToServerNoticeType = 4;
constexpr int kPerPage = 25;

// The one reference that keeps the service alive sits in this function-local static, which is
// built on first use. sharedInstance hands out a raw, non-owning pointer from it, and that pointer
// is null before initializeService and after shutdownService, so callers here test it.
ns::Ref<ZDAchievementService>& achievementServiceSlot() {
  static ns::Ref<ZDAchievementService> sInstance;
  return sInstance;
}

// User "0", the player before any login, fails this test: progress can be stored for that id, but
// nothing is sent under it.
bool isSignedIn(const std::string& userId) { return ns::longLongValue(userId) > 0; }

void showNotice(ns::Ref<ZDNotificationData> notice) {
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->showBackgroundNotice(std::move(notice), std::nullopt);
}

void showAchievementNotice(ns::Ref<ZDAchievement> achievement, double percentComplete) {
  // Callers pass the result of a local table lookup straight in, and that is null for an id that
  // is not stored. The progress itself still counts; it just gets no notice.
  if (!achievement) return;
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) {
    centre->showAchievementNotice(std::move(achievement), percentComplete);
  }
}

// Writes progress that raises the user's stored percentage, whoever the local user is (the first
// login adopts what user "0" earned); whether it rose. Weighed at the precision the tables keep: the
// figure they hold already is no progress.
bool keepRaisedProgress(const std::string& achievementId, const std::string& userId, double percent) {
  // With 40 stored, a report of 40 or 30 returns false and writes nothing, while 55 passes and is
  // written. Rounding comes first, so 50.0000001 against a stored 50 is no rise either.
  if (ZDAchievementService::keptPercent(percent) <=
      ZDAchievementService::getPercentComplete(achievementId, userId))
    return false;
  // Without the facade there is no local user to keep it for.
  if (!userId.empty()) ZDAchievementService::localUpdateAchievement(achievementId, userId, percent);
  // True means the figure beat the stored one, not that a row was written: with an empty user id
  // the write is skipped and the result is still true.
  return true;
}

}  // namespace

void ZDAchievementService::initializeService() { initializeServiceIn(achievementServiceSlot()); }

// Queued Game Center progress lives in the instance's two lists, not in this slot, so it goes when
// the instance does. Rows already written to the tables do not depend on it.
void ZDAchievementService::shutdownService() { achievementServiceSlot() = nullptr; }

ZDAchievementService* ZDAchievementService::sharedInstance() { return achievementServiceSlot().get(); }

void ZDAchievementService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource(ZDAchievement::Class().getResourceName(), ZDAchievement::Class());
  map.addResource(ZDUnlockedAchievement::Class().getResourceName(), ZDUnlockedAchievement::Class());
}

double ZDAchievementService::clampPercentComplete(double percentComplete) {
  if (percentComplete < 0.0) return 0.0;
  if (percentComplete >= 100.0) return 100.0;
  // Not-a-number compares false with everything, so it falls through both range tests above and
  // needs a test of its own.
  if (std::isnan(percentComplete)) return 100.0;
  return percentComplete;
}

void ZDAchievementService::setAutomaticallyPromptToPostUnlocks(bool prompt) {
  // Without an instance the setting is dropped, not remembered, so it has to be made after
  // initializeService.
  if (ZDAchievementService* service = sharedInstance()) service->mAutomaticallyPromptToPostUnlocks = prompt;
}

ns::Ref<ZDRequestHandle> ZDAchievementService::updateAchievement(const std::string& achievementId,
                                                                 double percentComplete, bool showNotification) {
  return updateAchievement(achievementId, percentComplete, showNotification, ZDDelegate(), ZDDelegate());
}

ns::Ref<ZDRequestHandle> ZDAchievementService::updateAchievement(const std::string& achievementId,
                                                                 double percentComplete, bool showNotification,
                                                                 const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure) {
  const double percent = clampPercentComplete(percentComplete);
  const std::string userId = ZuraDuzav::lastLoggedInUserId();
  // The write comes before any branch on approval or sign-in, so progress is kept even when the
  // code below finds nobody to send it to.
  const bool raised = keepRaisedProgress(achievementId, userId, percent);
  if (ZuraDuzav::hasUserApprovedRivez()) {
    if (!raised) {
      // This delegate runs before the method returns, so the caller must be ready for its callback
      // while still inside the call.
      onFailure.invoke();
      return nullptr;
    }
    // Neither delegate runs here. The raised figure is already in the tables and waits there for a
    // login.
    if (!isSignedIn(userId)) return nullptr;
    // The percentage is narrowed to single precision, the same precision getPercentComplete gives
    // back, so the batch carries a figure comparable with the stored one: 33.3 travels as about
    // 33.2999992.
    ns::Ref<ZDGameCenterAchievement> batch =
        ZDGameCenterAchievement::withAchievements({achievementId}, {static_cast<double>(static_cast<float>(percent))},
                                                  userId);
    ns::Ref<ZDRequestHandle> handle = batch->submit(onSuccess, onFailure);
    // The lookup follows the table write, so the notice gets the achievement with its fresh unlock
    // information. It does not wait for the server's answer.
    if (showNotification) showAchievementNotice(getAchievementLocalWithUnlockInfo(achievementId), percent);
    return handle;
  }
  if (ZuraDuzav::isLoggedIntoGameCenter()) {
    // The delegates go along with this submission, yet the method still returns null below. A null
    // handle therefore does not tell the caller that nothing was started.
    ZDSubmitAchievementToGameCenterOnly::submission()->submitToGameCenterOnlyWithIds({achievementId}, {percent},
                                                                                     onSuccess, onFailure);
  }
  return nullptr;
}

void ZDAchievementService::queueUpdateAchievement(const std::string& achievementId, double percentComplete,
                                                  bool showNotification) {
  const double percent = clampPercentComplete(percentComplete);
  const std::string userId = ZuraDuzav::lastLoggedInUserId();
  const bool raised = keepRaisedProgress(achievementId, userId, percent);
  if (ZuraDuzav::hasUserApprovedRivez()) {
    // Nothing more is needed for an approved player: the row written by keepRaisedProgress is what
    // a later submitQueuedUpadteAchievements sends. Only the notice is left to show, here built
    // from the definition alone, without an unlock date.
    if (raised && isSignedIn(userId) && showNotification) {
      showAchievementNotice(getAchievement(achievementId), percent);
    }
    return;
  }
  ZDAchievementService* service = sharedInstance();
  if (ZuraDuzav::isLoggedIntoGameCenter() && service != nullptr) {
    // The two lists are matched by index, so both pushes must stay together. Reports of 20 and
    // then 60 for one achievement leave two entries in that order.
    service->mDeferredIds.push_back(achievementId);
    service->mDeferredPercents.push_back(percent);
  }
}

ns::Ref<ZDRequestHandle> ZDAchievementService::submitQueuedUpadteAchievements(const ZDDelegate& onSuccess,
                                                                             const ZDDelegate& onFailure) {
  ZDAchievementService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  const std::string userId = ZuraDuzav::lastLoggedInUserId();
  const bool approved = ZuraDuzav::hasUserApprovedRivez();
  // The lists fill only while the player has not approved, so entries found here were queued
  // before an approval that came since. They must become table rows before sendPendingAchievements
  // runs, because it reads the tables and not these lists.
  if (approved && isSignedIn(userId)) {
    const size_t count = std::min(service->mDeferredIds.size(), service->mDeferredPercents.size());
    for (size_t index = 0; index < count; ++index) {
      localUpdateAchievement(service->mDeferredIds[index], userId, service->mDeferredPercents[index]);
    }
  }
  ns::Ref<ZDRequestHandle> handle;
  if (approved) {
    handle = sendPendingAchievements(userId, false, onSuccess, onFailure);
  } else if (ZuraDuzav::isLoggedIntoGameCenter()) {
    ZDSubmitAchievementToGameCenterOnly::submission()->submitToGameCenterOnlyWithIds(
        service->mDeferredIds, service->mDeferredPercents, onSuccess, onFailure);
  }
  // Clearing has to follow the calls above, which read the lists. It does not wait for an outcome,
  // so a submission that fails later does not put the entries back here.
  service->mDeferredIds.clear();
  service->mDeferredPercents.clear();
  return handle;
}

ns::Ref<ZDRequestHandle> ZDAchievementService::updateAchievements(const std::vector<std::string>& achievementIds,
                                                                  const std::vector<double>& percentsComplete,
                                                                  const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure) {
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  // Tracks whether an entry was really written, since a list that is not empty may still hold
  // nothing but empty ids.
  bool wroteEntry = false;
  {
    // The extra braces end this scope, and with it the list, before the parameters are handed to
    // postAction.
    ZDISerializer::Scope list(parameters.get(), "achievement_list", true);
    // The shorter list sets the count, so an id without a percentage, or the reverse, is left out
    // instead of being read past the end.
    const size_t count = std::min(achievementIds.size(), percentsComplete.size());
    for (size_t index = 0; index < count; ++index) {
      std::string id = achievementIds[index];
      // Skipping by index keeps the pairs aligned: ids "a", "", "b" with 10, 20, 30 send "a" at 10
      // and "b" at 30.
      if (id.empty()) continue;
      double percent = percentsComplete[index];
      ZDISerializer::Scope entry(parameters.get(), "achievement", false);
      parameters->io("achievement_definition_id", id);
      parameters->io("percent_complete", percent);
      wroteEntry = true;
    }
  }
  ZDAchievementService* service = sharedInstance();
  if (!wroteEntry || service == nullptr) {
    // Runs before the method returns, and no request is made.
    onFailure.invoke();
    return nullptr;
  }
  return service->postAction(kUnlockedAchievementsPath, parameters, onSuccess, onFailure, kPlainRequestType,
                             ZDNotificationData::dataWithText(
                                 kUnlocksSubmittedText, kAchievementNoticeCategory, kSubmittedNoticeType));
}

void ZDAchievementService::finishAchievementsPage(const ZDPaginatedSeries* page, bool duringSync, bool) {
  ZDAchievementService* service = sharedInstance();
  if (page == nullptr || service == nullptr || page->count() == 0) return;
  // A page with one entry gets no text notice, only a possible social post naming that
  // achievement. Larger pages get the notice and a post that carries just a count.
  if (page->count() == 1) {
    auto* entry = dynamic_cast<ZDUnlockedAchievement*>(page->objects().front().get());
    if (duringSync || entry == nullptr) return;
    // The entry must stand at exactly 100, so one echoed at 99.5 posts nothing.
    if (!service->mAutomaticallyPromptToPostUnlocks || entry->percentComplete() != 100.0) return;
    ZDSocialNotificationService::sendWithAchievement(*entry, service->mCustomUrlWithSocialNotification);
    return;
  }
  // A page with entries at 100, 40 and 100 counts 2. Objects of another class fail the cast and
  // are not counted.
  const auto unlocked = std::count_if(page->begin(), page->end(), [](const ns::Ref<ns::Object>& object) {
    auto* entry = dynamic_cast<ZDUnlockedAchievement*>(object.get());
    return entry != nullptr && entry->percentComplete() == 100.0;
  });
  if (duringSync) return;
  // This notice depends neither on the prompt setting nor on the count, so it also appears when no
  // entry reached 100.
  showNotice(ZDNotificationData::dataWithText(kSubmittedToServerText, kAchievementNoticeCategory,
                                              kSubmittedToServerNoticeType));
  if (service->mAutomaticallyPromptToPostUnlocks && unlocked != 0) {
    ZDSocialNotificationService::sendWithAchievements(static_cast<int>(unlocked));
  }
}

void ZDAchievementService::getAchievementsForApplication(const std::string& applicationId,
                                                         const std::optional<std::string>& comparedToUserId,
                                                         unsigned page, const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure) {
  // The added false asks for the request that is not silent.
  getAchievementsForApplication(applicationId, comparedToUserId, page, false, onSuccess, onFailure);
}

void ZDAchievementService::getAchievementsForApplication(const std::string& applicationId,
                                                         const std::optional<std::string>& comparedToUserId,
                                                         unsigned page, bool silently, const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure) {
  ZDAchievementService* service = sharedInstance();
  if (!ZuraDuzav::isOnline() || service == nullptr) {
    // The local list takes no application, compared user or page, so those arguments have no
    // effect here. The delegate runs before this method returns.
    getAchievementsLocal(onSuccess, onFailure);
    return;
  }
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  // The request path already names "@me", so the filter is added only for another application.
  if (!applicationId.empty() && applicationId != "@me") {
    std::string byApp = applicationId;
    parameters->io("by_app", byApp);
  }
  // Only an absent value leaves the parameter out; a present but empty string is still written.
  if (comparedToUserId) {
    std::string compared = *comparedToUserId;
    parameters->io("compared_to_user_id", compared);
  }
  unsigned pageNumber = page;
  int perPage = kPerPage;
  bool unlockedInfo = true;
  parameters->io("page", pageNumber);
  parameters->io("per_page", perPage);
  parameters->io("get_unlocked_info", unlockedInfo);
  service->getAction(kAchievementDefinitionsPath, parameters, onSuccess, onFailure,
                     silently ? kPlainRequestType : kBackgroundRequestType,
                     ZDNotificationData::foreGroundDataWithText(kAchievementsDownloadedText));
}
