// ZuraDuzavSocialClient: each call handed to the client's facade or service of the same meaning.
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"

#include <algorithm>
#include <memory>

#include "game/bridge/zdclient/ServerSettingsAddOn.h"
#include "game/bridge/zdclient/Ulmar.h"
#include "game/bridge/zdclient/ZuraDuzavClientDelegate.h"
#include "social/core/database/ZDOfflineDatabaseFile.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/gametab/ZDAnnouncement.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "social/services/scores/ZDHighScoreService.h"

namespace {

// The challenge object as the client's class; null (logged) for an object of another class.
ZDChallengeToUser* AsChallenge(const ns::Object& object) {
  // Some interface calls pass the challenge as const, while the service calls and setResult need a
  // mutable object, hence the const_cast. The class is checked at run time, so callers must test
  // for null.
  auto* challenge = dynamic_cast<ZDChallengeToUser*>(const_cast<ns::Object*>(&object));
  if (challenge == nullptr) ZDLog("ZuraDuzavSocialClient: not a challenge object, ignored");
  return challenge;
}

}  // namespace

// Defined here and not in the header because destroying the ServerSettingsAddOn member needs its
// complete type, which the header only forward-declares.
ZuraDuzavSocialClient::ZuraDuzavSocialClient() = default;

ZuraDuzavSocialClient::~ZuraDuzavSocialClient() {
  // downloadAnnouncements gives ZDAnnouncement a raw pointer to the delegate. It is cleared in the
  // body, before the members are destroyed, so it cannot outlast our reference. A client that was
  // never initialized leaves the setting alone.
  if (delegate_) ZDAnnouncement::setDelegate(nullptr);
}

void ZuraDuzavSocialClient::shutdown() {
  if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::shutdown();
}

void ZuraDuzavSocialClient::useServer(const ServerSettings& settings) {
  // The old add-on must go before the new one is built. With a plain assignment the new
  // constructor would set its CA file first, and the old destructor would then clear it.
  server_settings_.reset();
  server_settings_ = std::make_unique<ServerSettingsAddOn>(settings);
}

SocialClient::SettingKeys ZuraDuzavSocialClient::settingKeys() const {
  // The values are matched by position, so their order must follow the fields of SettingKeys.
  return {ZuraDuzavSettingDashboardOrientation,    ZuraDuzavSettingShortDisplayName,
          ZuraDuzavSettingEnablePushNotifications, ZuraDuzavSettingPromptToPostAchievementUnlock,
          ZuraDuzavSettingNotificationPosition,    ZuraDuzavSettingGameCenterEnabled};
}

void ZuraDuzavSocialClient::initialize(std::string_view productKey, std::string_view productSecret,
                                       std::string_view displayName, const ns::Dictionary& settings,
                                       const Callbacks& callbacks) {
  // Made before the client starts because the container takes it, with the same object filling
  // three roles. The announcement role is added later, by downloadAnnouncements.
  delegate_ = ns::make<ZuraDuzavClientDelegate>(callbacks);
  ZuraDuzav::initializeWithProductKey(
      std::string(productKey), std::string(productSecret), std::string(displayName), settings,
      ZDDelegatesContainer::containerWithZuraDuzavDelegate(delegate_, delegate_, delegate_));
}

std::string ZuraDuzavSocialClient::gameCenterPlayerAuthenticatedNotification() const {
  return ZDNSNotificationGameCenterPlayerAuthenticated;
}

void ZuraDuzavSocialClient::applicationWillEnterForeground() { ZuraDuzav::applicationWillEnterForeground(); }
void ZuraDuzavSocialClient::applicationDidEnterBackground() { ZuraDuzav::applicationDidEnterBackground(); }
void ZuraDuzavSocialClient::applicationDidBecomeActive() { ZuraDuzav::applicationDidBecomeActive(); }
void ZuraDuzavSocialClient::applicationWillResignActive() { ZuraDuzav::applicationWillResignActive(); }

void ZuraDuzavSocialClient::respondToApplicationLaunchOptions(const ns::Dictionary& options) {
  ZuraDuzav::respondToApplicationLaunchOptions(options);
}

void ZuraDuzavSocialClient::applicationDidReceiveRemoteNotification(const ns::Dictionary& userInfo) {
  ZuraDuzav::applicationDidReceiveRemoteNotification(userInfo);
}

void ZuraDuzavSocialClient::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const ns::Data& token) {
  ZuraDuzav::applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
}

void ZuraDuzavSocialClient::applicationDidFailToRegisterForRemoteNotifications() {
  ZuraDuzav::applicationDidFailToRegisterForRemoteNotifications();
}

void ZuraDuzavSocialClient::launchDashboard(DashboardPage page) {
  // There is no default label: a page value without a case opens nothing, so a new DashboardPage
  // value needs its own case here.
  switch (page) {
    case DashboardPage::Start:
      ZuraDuzav::launchDashboard();
      break;
    case DashboardPage::Achievements:
      ZuraDuzav::launchDashboardWithAchievementsPage();
      break;
    case DashboardPage::Challenges:
      ZuraDuzav::launchDashboardWithChallengesPage();
      break;
    case DashboardPage::Leaderboards:
      ZuraDuzav::launchDashboardWithListLeaderboardsPage();
      break;
    case DashboardPage::Friends:
      ZuraDuzav::launchDashboardWithFindFriendsPage();
      break;
    case DashboardPage::Forums:
      ZuraDuzav::launchDashboardWithForumsPage();
      break;
    case DashboardPage::Chat:
      ZuraDuzav::launchDashboardWithListGlobalChatRoomsPage();
      break;
    case DashboardPage::Invitations:
      ZuraDuzav::launchDashboardWithInvitePage();
      break;
    case DashboardPage::SwitchUser:
      ZuraDuzav::launchDashboardWithSwitchUserPage();
      break;
  }
}

void ZuraDuzavSocialClient::launchDashboardOnHighScores(std::string_view leaderboardId) {
  ZuraDuzav::launchDashboardWithHighscorePage(std::string(leaderboardId));
}

void ZuraDuzavSocialClient::dismissDashboard() { ZuraDuzav::dismissDashboard(); }
bool ZuraDuzavSocialClient::isOnline() const { return ZuraDuzav::isOnline(); }
bool ZuraDuzavSocialClient::hasUserApprovedRivez() const { return ZuraDuzav::hasUserApprovedRivez(); }
bool ZuraDuzavSocialClient::isServerConfigured() const { return ZuraDuzav::isServerConfigured(); }
std::string ZuraDuzavSocialClient::lastLoggedInUserId() const { return ZuraDuzav::lastLoggedInUserId(); }

// The leaderboard name is copied into a string and the outcome into both lambdas, so nothing
// passed in has to outlive this call.
void ZuraDuzavSocialClient::setHighScore(long long score, std::string_view leaderboardId, Outcome outcome) {
  // The service answers every submission: kept in its table, or (when the table refused it) by the
  // server's answer.
  auto [onKept, onNotKept] = ZDCallOutcome::delegates([outcome](const auto&) { outcome(true); },
                                                      [outcome] { outcome(false); });
  ZDHighScoreService::setHighScore(score, std::string(leaderboardId), onKept, onNotKept);
}

// Three paths can lead to the outcome: the success delegate, the failure delegate after a look at
// the table, and the check at the end of this method. The outcome may therefore run before this
// method returns, and callers must be ready for that.
void ZuraDuzavSocialClient::updateAchievement(std::string_view achievementId, double percentComplete,
                                              Outcome outcome) {
  // The lambdas may run after this call has returned, when the caller's text may be gone, so they
  // capture an owned copy.
  const std::string id(achievementId);
  // Read once, up front, so that a late failure asks the table about the user this update was made
  // for, even if someone else has logged in meanwhile.
  const std::string userId = ZuraDuzav::lastLoggedInUserId();
  // Kept once the table holds the unlock (pending or synchronised): at once when the service wrote
  // it, whoever plays, else as the server answers. The service's failure means refused or not sent;
  // the table then tells. The first answer counts.
  auto answered = std::make_shared<bool>(false);
  // Both delegates hold copies of this lambda. The shared pointer gives the copies one flag; a
  // bool captured by value would let each of them answer once.
  auto answer = [outcome, answered](bool kept) {
    // The flag is set before the outcome runs, so an answer arriving from inside the outcome is
    // dropped too.
    if (*answered) return;
    *answered = true;
    outcome(kept);
  };
  auto inTable = [id, userId, percentComplete] {
    // The request is capped at 100, so asking for 120 is met by a stored 100. Asking for 50 is met
    // by a stored 80 but not by a stored 30.
    return ZDAchievementService::getPercentComplete(id, userId) >= std::min(percentComplete, 100.0);
  };
  // Success is taken at its word; failure reads the table again at that moment, so an unlock that
  // was stored still counts as kept.
  auto [onKept, onFailed] = ZDCallOutcome::delegates([answer](const auto&) { answer(true); },
                                                     [answer, inTable] { answer(inTable()); });
  // Only whether a request came back matters here. With 50 asked and 30 stored, a sent request
  // leaves the answer to the delegates, while an unsent one answers false below. If a delegate has
  // already answered during this call, the final answer has no effect.
  const bool sent = ZDAchievementService::updateAchievement(id, percentComplete, true, onKept, onFailed) != nullptr;
  // Without a request to the server the table has the last word now.
  if (inTable() || !sent) answer(inTable());
}

void ZuraDuzavSocialClient::getLinkedCredentials(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // A call the client refuses (not approved, no server) runs neither delegate: the game still hears
  // of the failure.
  if (!ZDUsersCredentialService::getIndexOnSuccess(onSuccess, onFailure, true)) onFailure.invoke();
}

// Unpacks the first section of the reply. A reply of another class, a first entry that is not a
// section and a section without a page all give an empty array, so the caller cannot tell them
// from having no linked credentials.
ns::Array ZuraDuzavSocialClient::linkedCredentialsOf(const ns::Value& reply) const {
  const ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  if (!series) return {};
  // Kept in a named reference because section is a plain pointer into this object and is used
  // until the return.
  const ns::Ref<ns::Object> first = series->objectAtIndex(0);
  const auto* section = dynamic_cast<const ZDTableSectionDescription*>(first.get());
  if (section == nullptr || section->page() == nullptr) return {};
  // The elements are copied into a new array, so the result does not depend on the series staying
  // alive.
  return ns::Array(section->page()->begin(), section->page()->end());
}

bool ZuraDuzavSocialClient::hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) const {
  return Ulmar::hasGlobalPermissionsOnLinkedCredentials(credentials);
}

ns::Ref<ns::Object> ZuraDuzavSocialClient::makeSocialNotification(std::string_view text,
                                                                  std::string_view imageName) {
  // The caller sees only an ns::Object and hands it back to
  // launchRequestUserPermissionForSocialNotification, which casts it down again.
  return ns::make<ZDSocialNotification>(std::string(text), std::string(imageName));
}

void ZuraDuzavSocialClient::launchRequestUserPermissionForSocialNotification(
    const ns::Ref<ns::Object>& notification, const ns::Array& credentials) {
  // The cast gives null for an empty reference as well as for another class; both end here without
  // a log line.
  auto* social = dynamic_cast<ZDSocialNotification*>(notification.get());
  if (social == nullptr) return;
  ZuraDuzav::launchRequestUserPermissionForSocialNotification(ns::Ref<ZDSocialNotification>(social),
                                                              credentials);
}

void ZuraDuzavSocialClient::downloadAnnouncements() {
  // Set before the download starts, so that even an immediate answer finds it. Before initialize
  // delegate_ is still null, so that call has to come first.
  ZDAnnouncement::setDelegate(delegate_.get());
  ZDAnnouncement::downloadAnnouncementsAndSortBy(0);
}

SocialClient::AnnouncementText ZuraDuzavSocialClient::announcementText(const ns::Object& announcement) const {
  const auto* item = dynamic_cast<const ZDAnnouncement*>(&announcement);
  // An object of another class gives a value-initialised text and no log line.
  if (item == nullptr) return {};
  return {item->title(), item->body(), item->isUnread()};
}

void ZuraDuzavSocialClient::markAnnouncementRead(ns::Object& announcement) {
  if (auto* item = dynamic_cast<ZDAnnouncement*>(&announcement)) item->markAsRead();
}

void ZuraDuzavSocialClient::displaySendChallengeModal(std::string_view definitionId, std::string_view text,
                                                      const ns::Data& data) {
  ZDChallengeService::displaySendChallengeModal(std::string(definitionId), std::string(text), data);
}

void ZuraDuzavSocialClient::displayChallengeCompletedModal(const ns::Object& challenge,
                                                           const ns::Data* resultData,
                                                           std::string_view resultDescription,
                                                           std::string_view reChallengeDescription) {
  ZDChallengeToUser* challengeToUser = AsChallenge(challenge);
  if (challengeToUser == nullptr) return;
  // A null resultData becomes an empty optional, which stays distinct from data of zero length.
  ZDChallengeService::displayChallengeCompletedModal(
      ns::Ref<ZDChallengeToUser>(challengeToUser),
      resultData != nullptr ? std::optional<ns::Data>(*resultData) : std::nullopt,
      std::string(resultDescription), std::string(reChallengeDescription));
}

void ZuraDuzavSocialClient::submitChallengeResult(const ns::Object& challenge, int result,
                                                  std::string_view description) {
  if (ZDChallengeToUser* challengeToUser = AsChallenge(challenge)) {
    // Only the challenge's resource id goes along, not the object. Both delegates are empty, so
    // the caller does not hear how the submission ended.
    ZDChallengeService::submitChallengeResult(challengeToUser->resourceId(), result, std::string(description),
                                              ZDDelegate(), ZDDelegate());
  }
}

void ZuraDuzavSocialClient::setChallengeResult(ns::Object& challenge, int result) {
  // Changes the caller's own object. submitChallengeResult takes its result as an argument and
  // does not read this one, so a caller wanting both has to make both calls.
  if (ZDChallengeToUser* challengeToUser = AsChallenge(challenge)) challengeToUser->setResult(result);
}

ns::Ref<ns::Object> ZuraDuzavSocialClient::readChallengeToUserFromFile(const std::string& path) {
  return ZDChallengeService::readChallengeToUserFromFile(path);
}

bool ZuraDuzavSocialClient::writeChallengeToUserToFile(const std::string& path, const ns::Object& challenge) {
  ZDChallengeToUser* challengeToUser = AsChallenge(challenge);
  // False covers both an object of another class and a failed write; the log line from AsChallenge
  // marks the first.
  return challengeToUser != nullptr && ZDChallengeService::writeChallengeToUserToFile(path, *challengeToUser);
}

std::vector<std::filesystem::path> ZuraDuzavSocialClient::filesWritten() const {
  return ZDOfflineDatabaseFile::files(ZDOfflineDatabaseFile::inDocuments());
}
