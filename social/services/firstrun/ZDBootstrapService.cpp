// ZDBootstrapService: the login call's parameters and the handling of its reply.
#include "social/services/firstrun/ZDBootstrapService.h"

#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/common/ZDPushNotificationService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/firstrun/ZDBootstrap.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/offline/ZDOffline.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

namespace {

// Builds the login request, sends it and turns the reply into logged-in state.
// doBootstrapWithDeviceToken packs the caller's two delegates into one object that travels with
// the request, and _onReceivedConfiguration unpacks it. That handler and handleReplyBody both end
// in handleConfiguration, which checks the whole reply before it stores anything. It then sets the
// token, the user options, presence and the offline data in a fixed order. This global holds the
// shared instance, so initializeService has to run before a login can be sent.
ns::Ref<ZDBootstrapService> gBootstrapService;

// The caller's two delegates, carried to the reply handler as its user parameter.
class BootstrapCallbacks final : public ns::Object {
 public:
  // Both delegates are copied, since the references passed in need not live until the reply is
  // handled.
  BootstrapCallbacks(const ZDDelegate& success, const ZDDelegate& failure) : onSuccess(success), onFailure(failure) {}
  ZDDelegate onSuccess;
  ZDDelegate onFailure;

 private:
  // Private, so the object cannot live on the stack or be deleted directly; its references decide
  // when it goes.
  ~BootstrapCallbacks() override = default;
};

// The stored options of the reply, in the order they are written.
void storeUserOptions(const ZDBootstrap& bootstrap) {
  ZuraDuzav::setLoggedInUserHasSetName(bootstrap.loggedInUserHasSetName);
  ZuraDuzav::setLoggedInUserHasChatEnabled(bootstrap.loggedInUserHasChatEnabled);
  ZuraDuzav::setLoggedInUserHadFriendsOnBootup(bootstrap.loggedInUserHadFriendsOnBootup);
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(bootstrap.loggedInUserHasHttpBasicCredential);
  ZuraDuzav::setLoggedInUserHasFbconnectCredential(bootstrap.loggedInUserHasFbconnectCredential);
  ZuraDuzav::setLoggedInUserHasTwitterCredential(bootstrap.loggedInUserHasTwitterCredential);
  // One credential is enough: with only the Twitter flag set the result is true. It is worked out
  // here because the bootstrap's own member for it stays at its default.
  ZuraDuzav::setLoggedInUserHasNonDeviceCredential(bootstrap.loggedInUserHasHttpBasicCredential ||
                                                   bootstrap.loggedInUserHasFbconnectCredential ||
                                                   bootstrap.loggedInUserHasTwitterCredential);
  ZuraDuzav::setLoggedInUserIsNewUser(bootstrap.loggedInUserIsNewUser);
  ZuraDuzav::setClientApplicationId(bootstrap.clientApplicationId);
  ZuraDuzav::setClientApplicationIconUrl(bootstrap.clientApplicationIconUrl);
  ZuraDuzav::setUnviewedChallengesCount(bootstrap.unviewedChallengesCount);
  ZuraDuzav::setPendingFriendsCount(bootstrap.pendingFriendsCount);
  // A reply without a profile leaves the stored one in place. The user on the next line needs no
  // such test, as handleConfiguration has already turned away a reply without one.
  if (ns::Ref<ZDGameProfilePageInfo> info = bootstrap.gameProfilePageInfo()) ZuraDuzav::setLocalGameProfileInfo(info);
  ZuraDuzav::setLocalUser(bootstrap.user());
  ZuraDuzav::setSuggestionsForumId(bootstrap.suggestionsForumId);
  ZuraDuzav::setInitialDashboardScreen(bootstrap.initialDashboardScreen);
  ZuraDuzav::setInitialDashboardModalContentURL(bootstrap.initialDashboardModalContentURL);
  ZuraDuzav::setLoggedInUserSharesOnlineStatus(bootstrap.initializePresenceService);
  ZuraDuzav::setUnreadIMCount(bootstrap.imsUnreadCount, bootstrap.subscribedThreadsUnreadCount,
                              bootstrap.invitesUnreadCount);
}

// The series' object at the index when it is of class T, else null.
template <typename T>
ns::Ref<T> objectOfClass(const ZDPaginatedSeries& series, size_t index) {
  // Asking a series of one object for index 1 gives null here, before objectAtIndex is reached. An
  // object of another class also ends as null, so callers need a single test.
  if (index >= series.count()) return nullptr;
  return ns::Ref<T>(dynamic_cast<T*>(series.objectAtIndex(index).get()));
}

}  // namespace

void ZDBootstrapService::initializeService() { initializeServiceIn(gBootstrapService); }
// Drops the reference held here; from then on sharedInstance returns null and a login call fails
// at once.
void ZDBootstrapService::shutdownService() { gBootstrapService = nullptr; }
ZDBootstrapService* ZDBootstrapService::sharedInstance() { return gBootstrapService.get(); }

// Lists the elements a login reply may hold. The offline service adds its own, so that the offline
// data following the bootstrap is recognised; handleReplyBody reads with the same map.
void ZDBootstrapService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("bootstrap", ZDBootstrap::Class());
  ZDOfflineService::shareKnownResources(map);
}

ZDService::Parameters ZDBootstrapService::bootstrapParameters(const std::optional<ns::Data>& deviceToken,
                                                              bool forceCreateNewAccount,
                                                              const std::optional<std::string>& userId) {
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  writer->io("udid", udid);
  // An absent id and "0" both give false, "42" gives true. The result governs the user_id
  // parameter as well as the id handed to the offline service, so the two agree.
  const bool hasUserId = userId && *userId != "0";
  if (hasUserId) {
    std::string id = *userId;
    writer->io("user_id", id);
  }
  // Left out altogether when false, not sent as a false value.
  if (forceCreateNewAccount) writer->io("create_new_account", forceCreateNewAccount);
  std::string hardware = getHardwareVersion();
  writer->io("device_hardware_version", hardware);
  // Stays empty when there is no settings instance; the parameter is still passed to the writer in
  // that case.
  std::optional<std::string> systemVersion;
  if (ZDSettings* settings = ZDSettings::Instance()) systemVersion = settings->getClientDeviceSystemVersion();
  writer->io("device_os_version", systemVersion);
  // An empty string tells the offline service that no user id was given; "0" is not passed on as
  // an id.
  ZDOfflineService::getBootstrapCallParams(*writer, hasUserId ? *userId : std::string());
  ZuraDuzav::getUserStatsParams(*writer);
  // The environment and the token go together, so a call without a device token carries neither.
  if (deviceToken) {
    std::string environment = "production";
    std::string token = ZDPushNotificationService::deviceTokenText(*deviceToken);
    writer->io("apns_environment", environment);
    writer->io("device_token", token);
  }
  return writer;
}

ns::Ref<ZDRequestHandle> ZDBootstrapService::doBootstrapWithDeviceToken(const std::optional<ns::Data>& deviceToken,
                                                                        bool forceCreateNewAccount,
                                                                        const ZDDelegate& onSucceededLoggingIn,
                                                                        const ZDDelegate& onFailedLoggingIn) {
  // Forwards to the longer overload, so both share the same handling of a refused call.
  return doBootstrapWithDeviceToken(deviceToken, forceCreateNewAccount, std::nullopt, onSucceededLoggingIn,
                                    onFailedLoggingIn);
}

ns::Ref<ZDRequestHandle> ZDBootstrapService::doBootstrapWithDeviceToken(const std::optional<ns::Data>& deviceToken,
                                                                        bool forceCreateNewAccount,
                                                                        const std::optional<std::string>& userId,
                                                                        const ZDDelegate& onSucceededLoggingIn,
                                                                        const ZDDelegate& onFailedLoggingIn) {
  ZDBootstrapService* service = sharedInstance();
  ns::Ref<ZDRequestHandle> handle;
  if (service != nullptr) {
    auto callbacks = ns::Ref<BootstrapCallbacks>::adopt(new BootstrapCallbacks(onSucceededLoggingIn, onFailedLoggingIn));
    // There are two routes to failure. A failed request runs onFailedLoggingIn directly, while a
    // reply that arrives but cannot be used runs the copy carried in callbacks.
    handle = service->_performAction(
        "bootstrap.xml", bootstrapParameters(deviceToken, forceCreateNewAccount, userId), "POST",
        ZDDelegate(service, &ZDBootstrapService::_onReceivedConfiguration, ns::Value(ns::Ref<ns::Object>(callbacks))),
        onFailedLoggingIn, 0, nullptr, false);
  }
  // A refused call would otherwise end nowhere, and the caller would wait for it for good.
  if (!handle) {
    ZDLog("The bootstrap request was not sent");
    onFailedLoggingIn.invoke();
  }
  return handle;
}

void ZDBootstrapService::_onReceivedConfiguration(const ns::Value& seriesValue, const ns::Value& callbacksValue) {
  // The user parameter is turned back into the pair of delegates. Without it there is nobody to
  // report to, so the reply is dropped.
  ns::Ref<BootstrapCallbacks> callbacks = callbacksValue.objectAs<BootstrapCallbacks>();
  if (!callbacks) return;
  ns::Ref<ZDPaginatedSeries> series = seriesValue.objectAs<ZDPaginatedSeries>();
  // The series is null when the value holds no series; handleConfiguration then reports a reply
  // without a bootstrap.
  handleConfiguration(series.get(), callbacks->onSuccess, callbacks->onFailure);
}

void ZDBootstrapService::handleReplyBody(const ns::Data& body, const ZDDelegate& onSuccess,
                                         const ZDDelegate& onFailure) {
  ZDBootstrapService* service = sharedInstance();
  if (service == nullptr) return;
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(body);
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, service->getKnownResources());
  handleConfiguration(series.get(), onSuccess, onFailure);
}

void ZDBootstrapService::handleConfiguration(const ZDPaginatedSeries* series, const ZDDelegate& onSuccess,
                                             const ZDDelegate& onFailure) {
  constexpr const char* kNoWholeUser = "the reply is cut short or holds no whole user (id and name)";
  // Tested before the bootstrap is looked for, so that a broken reply is reported as such even
  // when no bootstrap could be read from it.
  if (series != nullptr && series->isFromBrokenDocument()) {
    onFailure.invoke(ns::Value(kNoWholeUser));
    return;
  }
  // Only the first object counts; a bootstrap further down the series is not searched for.
  ns::Ref<ZDBootstrap> bootstrap = series != nullptr ? objectOfClass<ZDBootstrap>(*series, 0) : nullptr;
  if (!bootstrap) {
    onFailure.invoke(ns::Value("the reply holds no bootstrap"));
    return;
  }
  // A reply cut short or garbled keeps what was read before the fault: a user cut in its name, or
  // none at all. Nothing of such a login is kept: it would make an account of the fragments.
  const ns::Ref<ZDUser> user = bootstrap->user();
  // The series cannot be null here, since the bootstrap came out of it. A missing id is treated
  // like an empty one, and a user with id "17" but no name fails too.
  if (!series->isFromWholeDocument() || !user || user->resourceId().value_or("").empty() ||
      user->name().empty()) {
    onFailure.invoke(ns::Value(kNoWholeUser));
    return;
  }
  // Nothing below this point reports a failure, and each step changes stored state. A new check on
  // the reply belongs above this line, or a rejected login would leave traces.
  ZuraDuzav::storePollingFrequencyDefault(bootstrap->pollingFrequencyDefault);
  ZuraDuzav::storePollingFrequencyInChat(bootstrap->pollingFrequencyInChat);
  if (ZDProvider* provider = ZuraDuzav::provider()) {
    // Set before presence connects and before add-ons and the caller are told, so that requests
    // they make are signed with the new token.
    provider->setAccessToken(bootstrap->accessToken, bootstrap->accessTokenSecret);
  }
  storeUserOptions(*bootstrap);
  // The answer to a login names the user its token (or the sign-in before it) is the account of.
  ZuraDuzav::noteLocalUserAnsweredByLogin();
  ZuraDuzav::setUserDistanceUnit(bootstrap->loggedInUserHasShareLocationEnabled ? 2 : 1);
  if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) {
    // The queue and the pipe switch are set before connect, so that the connection starts with the
    // values of this login. Without a presence service the whole step is skipped and the login
    // still succeeds.
    presence->setPresenceQueue(bootstrap->presenceQueue);
    presence->setPipeHttpOverPresence(bootstrap->pipeHttpOverPresenceService);
    if (bootstrap->initializePresenceService) presence->connect();
  }
  // Add-ons hear of the login once the token and options are stored but before the offline data is
  // synchronised, so they cannot count on that data yet.
  ZuraDuzav::notifyAddOnsUserLoggedIn();
  // Offline data is looked for only in second place, at index 1. If the reply holds just the
  // bootstrap, or another kind of object there, the synchronisation is left out and the login
  // still succeeds.
  if (series->count() > 1) {
    ns::Ref<ZDOffline> offline = objectOfClass<ZDOffline>(*series, 1);
    if (offline) ZDOfflineService::syncOfflineData(*offline, *user);
  }
  onSuccess.invoke();
}
